// Arbitrary bytes as zandor.dat, read plain or gzip-compressed, through several lookups.
#include <zlib.h>

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "assets/archive.h"

namespace {

std::string folder;
const char archiveName[] = "zandor.dat";
const char* const lookups[] = {"intro.bmp", "a", "zboese00.bmp", "Loop2.wav", ""};

void writePlain(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) std::abort();
  if (size) std::fwrite(data, 1, size, file);
  std::fclose(file);
}

void writeCompressed(const std::string& path, const uint8_t* data, size_t size) {
  gzFile file = gzopen(path.c_str(), "wb");
  if (!file) std::abort();
  if (size) gzwrite(file, data, static_cast<unsigned>(size));
  gzclose(file);
}

void removeScratch() {
  std::remove((folder + archiveName).c_str());
  rmdir(folder.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/archive-fuzz-XXXXXX";
  if (!mkdtemp(pattern)) std::abort();
  folder = std::string(pattern) + "/";
  std::atexit(removeScratch);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string path = folder + archiveName;
  if (data[0] & 1) {
    writeCompressed(path, data + 1, size - 1);
  } else {
    writePlain(path, data + 1, size - 1);
  }
  if (OpenArchive(folder.c_str(), archiveName) == 0) {
    unsigned sum = 0;
    for (const char* name : lookups) {
      int length = FindNextEntry(name);
      if (length > archiveDataLimit) std::abort();
      for (int i = 0; i < length; i++) sum += archiveBuffer[i];  // every byte reported is readable
    }
    if (sum == 0xFFFFFFFFu) std::fputc('\n', stderr);  // keeps the reads from being optimised away
  }
  CloseArchive();
  return 0;
}
