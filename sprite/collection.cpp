/*
 * Implements Collection as a pointer array that grows by growBy slots whenever it is full. Removal
 * does not shift entries one at a time: it nulls the slot, and Compact closes all null holes in
 * one pass while keeping their order. ClearAt leaves its hole for a later Compact.
 * CompareDrawOrder supplies the sort rule for draw lists.
 */
#include "sprite/collection.h"

#include <cstdlib>
#include <cstring>

#include "sprite/bob.h"

Collection::Collection(int growBy) : Collection(nullptr, growBy) {}

Collection::Collection(CompareFunction compare, int growBy)
    : count(0), capacity(0), items(nullptr), growBy(growBy > 0 ? growBy : 1), compare(compare) {}

Collection::~Collection() {
  RemoveAll();
  std::free(items);
}

int Collection::Add(void* item) {
  int position = 0;
  if (compare) {
    while (position < count && compare(item, items[position]) > 0) position++;
  } else {
    position = count;
  }
  return InsertAt(item, position);
}

int Collection::InsertAt(void* item, int index) {
  if (index < 0 || index > count) return -1;
  if (count == capacity) {
    void** grown = static_cast<void**>(std::realloc(items, sizeof(void*) * (capacity + growBy)));
    // On a failed realloc the old array, capacity and count are left as they were.
    if (!grown) return -1;
    items = grown;
    capacity += growBy;
  }
  if (index < count) std::memmove(items + index + 1, items + index, sizeof(void*) * (count - index));
  items[index] = item;
  count++;
  return 0;
}

int Collection::Remove(void* item) {
  int result = -1;
  for (int i = 0; i < count; i++) {
    // Every occurrence of the pointer is removed, not just the first.
    if (items[i] == item) {
      items[i] = nullptr;
      result = 0;
    }
  }
  Compact();
  return result;
}

int Collection::RemoveAt(int index) {
  if (index < 0 || index >= count) return -1;
  items[index] = nullptr;
  Compact();
  return 0;
}

int Collection::ClearAt(int index) {
  if (index < 0 || index >= count) return -1;
  items[index] = nullptr;
  return 0;
}

void Collection::RemoveAll() {
  for (int i = 0; i < count; i++) items[i] = nullptr;
  Compact();
}

int Collection::Count() { return count; }

void* Collection::Get(int index) {
  if (index < 0 || index >= count) return nullptr;
  return items[index];
}

void Collection::Compact() {
  int kept = 0;
  for (int i = 0; i < count; i++) {
    if (items[i]) items[kept++] = items[i];
  }
  count = kept;
}

int CompareDrawOrder(const void* a, const void* b) {
  const BOB* first = static_cast<const BOB*>(a);
  const BOB* second = static_cast<const BOB*>(b);
  // Only 1 or 0 is returned, which is all that Add's greater-than test uses.
  if (first->layer != second->layer) return first->layer > second->layer ? 1 : 0;
  return (first->inFront != 0 && second->inFront == 0) ? 1 : 0;
}
