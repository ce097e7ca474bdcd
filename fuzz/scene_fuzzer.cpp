// Arbitrary bytes as the whole of zandor.dat: every picture, frame series and sample through
// SDL's and SDL_mixer's decoders, the build of templates, layers, fonts, scenery and derived
// pictures, one frame of the title menu and one frame of play with the HUD. Its own mutator
// changes an entry's plain data and writes the archive back with its fields scrambled, so that
// mutations reach the pictures and samples instead of only breaking the entry fields.
#include <SDL/SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "assets/archive.h"
#include "fuzz/sceneload.h"
#include "platform/window.h"
#include "support/fakeplatform.h"
#include "support/testaudio.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

struct Entry {
  std::string name;
  std::vector<unsigned char> data;
};
typedef std::vector<Entry> Entries;

// The entries of an archive that reads cleanly to its end, through the game's own reader.
bool readEntries(const uint8_t* data, size_t size, Entries* entries) {
  if (OpenArchiveFromMemory(data, size) != 0) return false;
  std::string name;
  int length;
  while ((length = ReadNextEntry(&name)) >= 0) entries->push_back({name, {archiveBuffer, archiveBuffer + length}});
  CloseArchive();
  return length == archiveAtEnd && !entries->empty();
}

// The archive's bytes, or 0 when they do not fit into maxSize.
size_t writeEntries(const Entries& entries, uint8_t* data, size_t maxSize) {
  std::vector<unsigned char> stream;
  for (const Entry& entry : entries) {
    if (!appendArchiveEntry(stream, entry.name, entry.data.data(), entry.data.size(), nullptr)) return 0;
  }
  if (stream.size() > maxSize) return 0;
  std::copy(stream.begin(), stream.end(), data);
  return stream.size();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || !openTestMixer()) std::abort();
  screen = SDL_SetVideoMode(screenWidth, screenHeight, screenDepth, SDL_HWPALETTE);
  if (!screen) std::abort();
  audioPresent = soundOn = 1;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  installFakePlatform();
  loadAndPlayOneFrame(data, size);
  return 0;
}

// One entry's data mutated, everything else as it was; input that is no clean archive is
// mutated as plain bytes.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  Entries entries;
  if (!readEntries(data, size, &entries)) return LLVMFuzzerMutate(data, size, maxSize);
  std::minstd_rand random(seed);
  Entry& entry = entries[random() % entries.size()];
  size_t rest = size - entry.data.size();
  if (rest >= maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  size_t room = std::min(maxSize - rest, static_cast<size_t>(archiveDataLimit));
  size_t length = entry.data.size();
  entry.data.resize(room);
  entry.data.resize(LLVMFuzzerMutate(entry.data.data(), length, room));
  size_t written = writeEntries(entries, data, maxSize);
  return written ? written : LLVMFuzzerMutate(data, size, maxSize);
}

// One entry of the first archive takes the data of an entry of the second.
extern "C" size_t LLVMFuzzerCustomCrossOver(const uint8_t* first, size_t firstSize, const uint8_t* second,
                                            size_t secondSize, uint8_t* out, size_t maxOutSize,
                                            unsigned int seed) {
  Entries into, from;
  if (!readEntries(first, firstSize, &into) || !readEntries(second, secondSize, &from)) return 0;
  std::minstd_rand random(seed);
  into[random() % into.size()].data = from[random() % from.size()].data;
  return writeEntries(into, out, maxOutSize);
}
