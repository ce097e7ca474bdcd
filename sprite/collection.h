// The engine's one container: a growable list of pointers, optionally kept sorted on insertion.
// A Collection never owns what it holds.
#pragma once

typedef int (*CompareFunction)(const void* a, const void* b);

class Collection {
 public:
  explicit Collection(int growBy);
  Collection(CompareFunction compare, int growBy);
  virtual ~Collection();
  Collection(const Collection&) = delete;
  Collection& operator=(const Collection&) = delete;

  virtual int Add(void* item);
  virtual int InsertAt(void* item, int index);
  virtual int Remove(void* item);
  virtual int RemoveAt(int index);
  virtual int ClearAt(int index);
  virtual void RemoveAll();
  virtual int Count();
  virtual void* Get(int index);
  virtual void Compact();

  int count;         // entries in use, null holes included
  int capacity;      // slots allocated in items
  void** items;      // the entries; null until the first insertion
  int growBy;        // slots added whenever the array is full
  CompareFunction compare;  // sorting rule of Add, or null
};

// The draw list's order: layer ascending, and within a layer the actors behind the
// scenery (inFront 0) before those in front of it. Never negative.
int CompareDrawOrder(const void* a, const void* b);
