#include "assets/archive.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

gzFile archiveStream = nullptr;
unsigned char* archiveBuffer = nullptr;

int Unscramble(unsigned char* bytes, int count) {
  for (int i = 0; i < count; i++) {
    bytes[i] = static_cast<unsigned char>(i - bytes[i] + archiveScrambleKey);
  }
  return count;
}

namespace {

// The archive's bytes when they come from memory rather than from a file.
struct MemorySource {
  const unsigned char* bytes = nullptr;
  size_t size = 0;
  size_t position = 0;
  bool open = false;
};

MemorySource memorySource;

bool archiveOpen() { return archiveStream || memorySource.open; }

int bufferSize = 0;  // bytes of archiveBuffer

// Counts a failed allocation. Unscrambling touches the first bytes of the buffer whatever the
// entry's length, so it never holds fewer than those.
int allocateBuffer(int size) {
  bufferSize = std::max(size, archiveScrambledDataBytes);
  archiveBuffer = static_cast<unsigned char*>(std::malloc(bufferSize));
  return archiveBuffer ? 0 : 1;
}

// Reads exactly count bytes from whichever source is open, false when it ends or fails first.
bool readExactly(void* target, int count) {
  if (count == 0) return true;
  if (archiveStream) return gzread(archiveStream, target, static_cast<unsigned>(count)) == count;
  size_t taken = std::min(memorySource.size - memorySource.position, static_cast<size_t>(count));
  if (taken > 0) std::memcpy(target, memorySource.bytes + memorySource.position, taken);
  memorySource.position += taken;
  return taken == static_cast<size_t>(count);
}

// Reads one scrambled little-endian length field.
bool readLength(int* value) {
  unsigned char bytes[4];
  if (!readExactly(bytes, 4)) return false;
  Unscramble(bytes, 4);
  *value = static_cast<int>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) |
                            (static_cast<unsigned>(bytes[3]) << 24));
  return true;
}

// Reads a name field into storedName; false when its length or terminator is damaged.
bool readEntryName(char (&storedName)[archiveNameLimit]) {
  int nameLength;
  if (!readLength(&nameLength)) return false;
  if (nameLength < 1 || nameLength > archiveNameLimit) return false;
  if (!readExactly(storedName, nameLength)) return false;
  Unscramble(reinterpret_cast<unsigned char*>(storedName), nameLength);
  return storedName[nameLength - 1] == '\0';
}

// Reads the data-length field and the data into archiveBuffer; -1 on damage.
int readEntryData() {
  int dataLength;
  if (!readLength(&dataLength)) return -1;
  if (dataLength < 0 || dataLength > archiveDataLimit || dataLength > bufferSize) return -1;
  if (!readExactly(archiveBuffer, dataLength)) return -1;
  Unscramble(archiveBuffer, archiveScrambledDataBytes);
  return dataLength;
}

// True when the stream has ended without error right where the next entry would start.
bool atCleanEnd() {
  if (!archiveStream) return memorySource.position == memorySource.size;
  int next = gzgetc(archiveStream);
  if (next != -1) {
    gzungetc(next, archiveStream);
    return false;
  }
  int status = Z_OK;
  gzerror(archiveStream, &status);
  return status == Z_OK || status == Z_STREAM_END;
}

}  // namespace

int OpenArchive(const char* directory, const char* fileName) {
  CloseArchive();  // one archive at a time: a second open starts afresh
  int failures = allocateBuffer(archiveDataLimit);
  char path[archivePathLimit + 1];
  int length = std::snprintf(path, sizeof path, "%s%s", directory, fileName);
  if (length >= 0 && length <= archivePathLimit) archiveStream = gzopen(path, "rb");
  if (!archiveStream) failures++;
  return failures;
}

// No entry can hold more data than the memory that holds it, so the buffer need not be larger.
int OpenArchiveFromMemory(const unsigned char* bytes, size_t size) {
  CloseArchive();
  memorySource = MemorySource{bytes, size, 0, true};
  return allocateBuffer(static_cast<int>(std::min(size, static_cast<size_t>(archiveDataLimit))));
}

int FindNextEntry(const char* name) {
  if (!archiveOpen() || !archiveBuffer) return -1;
  char storedName[archiveNameLimit];
  if (!readEntryName(storedName)) return -1;
  if (std::strcmp(storedName, name) != 0) return -1;
  return readEntryData();
}

int ReadNextEntry(std::string* name) {
  if (!archiveOpen() || !archiveBuffer) return -1;
  if (atCleanEnd()) return archiveAtEnd;
  char storedName[archiveNameLimit];
  if (!readEntryName(storedName)) return -1;
  *name = storedName;
  return readEntryData();
}

void CloseArchive() {
  if (archiveStream) gzclose(archiveStream);
  archiveStream = nullptr;
  memorySource = MemorySource();
  std::free(archiveBuffer);
  archiveBuffer = nullptr;
  bufferSize = 0;
}

bool archiveContentsChecksum(const std::string& path, unsigned long* checksum) {
  gzFile stream = gzopen(path.c_str(), "rb");
  if (!stream) return false;
  std::vector<unsigned char> chunk(1 << 16);
  uLong crc = crc32(0, Z_NULL, 0);
  int got;
  while ((got = gzread(stream, chunk.data(), static_cast<unsigned>(chunk.size()))) > 0)
    crc = crc32(crc, chunk.data(), static_cast<uInt>(got));
  int status = Z_OK;
  gzerror(stream, &status);  // a stream cut short ends like a whole one but leaves an error
  gzclose(stream);
  *checksum = crc;
  return got == 0 && status == Z_OK;
}

namespace {

void appendLength(std::vector<unsigned char>& stream, unsigned value) {
  unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                            static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
  Unscramble(bytes, 4);
  stream.insert(stream.end(), bytes, bytes + 4);
}

}  // namespace

bool appendArchiveEntry(std::vector<unsigned char>& stream, const std::string& name,
                        const unsigned char* data, size_t size, std::string* error) {
  size_t nameField = name.size() + 1;
  if (name.empty() || name.find('\0') != std::string::npos || nameField > archiveNameLimit) {
    if (error) *error = "entry name '" + name + "' is empty or longer than the archive allows";
    return false;
  }
  if (size > static_cast<size_t>(archiveDataLimit)) {
    if (error) *error = "entry '" + name + "' holds " + std::to_string(size) +
                        " bytes, more than the archive's limit of " + std::to_string(archiveDataLimit);
    return false;
  }

  appendLength(stream, static_cast<unsigned>(nameField));
  std::vector<unsigned char> field(name.begin(), name.end());
  field.push_back(0);
  Unscramble(field.data(), static_cast<int>(field.size()));
  stream.insert(stream.end(), field.begin(), field.end());

  appendLength(stream, static_cast<unsigned>(size));
  std::vector<unsigned char> body(data, data + size);
  int scrambled = size < archiveScrambledDataBytes ? static_cast<int>(size) : archiveScrambledDataBytes;
  Unscramble(body.data(), scrambled);
  stream.insert(stream.end(), body.begin(), body.end());
  return true;
}

bool writeArchiveFile(const std::string& path, const std::vector<unsigned char>& stream,
                      std::string* error) {
  std::string temporary = path + ".partial";
  gzFile out = gzopen(temporary.c_str(), "wb9");
  if (!out) {
    if (error) *error = "cannot create '" + temporary + "'";
    return false;
  }
  size_t written = 0;
  bool ok = true;
  while (ok && written < stream.size()) {
    unsigned chunk = static_cast<unsigned>(std::min<size_t>(stream.size() - written, 1u << 20));
    ok = gzwrite(out, stream.data() + written, chunk) == static_cast<int>(chunk);
    written += chunk;
  }
  ok = (gzclose(out) == Z_OK) && ok;
  if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) {
    std::remove(temporary.c_str());
    if (error) *error = "cannot write '" + path + "'";
  }
  return ok;
}
