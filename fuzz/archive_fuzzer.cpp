// Arbitrary bytes as the entries of zandor.dat, read from memory: a few lookups by name as the
// scene set-up makes them, then every remaining entry as the archive tool reads them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "assets/archive.h"

namespace {

const char* const lookups[] = {"intro.bmp", "a", "zboese00.bmp", "Loop2.wav", ""};

// Every byte the reader reports must be readable; the sum keeps the reads from being dropped.
unsigned sumOfEntry(int length) {
  if (length > archiveDataLimit) std::abort();
  unsigned sum = 0;
  for (int i = 0; i < length; i++) sum += archiveBuffer[i];
  return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (OpenArchiveFromMemory(data, size) != 0) std::abort();
  volatile unsigned sum = 0;
  for (const char* name : lookups) sum = sum + sumOfEntry(FindNextEntry(name));
  std::string name;
  for (int length; (length = ReadNextEntry(&name)) >= 0;) {
    if (name.size() >= static_cast<size_t>(archiveNameLimit)) std::abort();
    sum = sum + sumOfEntry(length);
  }
  CloseArchive();
  return 0;
}
