#include "support/testarchive.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include "assets/archive.h"
#include "assets/entrylist.h"

namespace {

// Upper bound for fills. testPictureFill gives 2 to 248, so even a right half's fill + 1 (at most
// 249) stays under it and never reaches index 0 or 1.
const int maxOpaqueIndex = 250;

struct Size {
  int width, height;
};

// Pictures with a fixed role get a size that fits it; frames and icons stay tiny.
const std::map<std::string, Size> pictureSizes = {
    {"himmel", {700, 300}},        {"mauer3", {700, 80}},       {"burginnen", {700, 150}},
    {"mauer2", {700, 60}},         {"mauer1", {700, 100}},      {"gebuesch", {700, 55}},
    {"fontbuntklein", {39 * 8, 33 * 12}}, {"fontbuntmini", {19 * 8, 16 * 12}},
    {"fontswmini", {19 * 8, 16 * 12}},    {"sonnenmaske", {60, 60}}, {"sonnenfarbe3", {60, 335}},
    {"geruest", {100, 20}},        {"leiterkleinrechts", {10, 12}}, {"leiterkleinlinks", {10, 12}},
    {"gerueststangen", {100, 20}}, {"baustelle", {100, 16}},    {"turm", {120, 200}},
    {"leiter", {20, 90}},          {"maschine", {80, 60}},      {"intro1", {640, 480}}};

const Size frameSize = {16, 24};

// Drops the last four characters, the extension: "gebuesch.bmp" gives "gebuesch".
std::string assetOf(const std::string& entryName) {
  return entryName.substr(0, entryName.size() - 4);
}

void fillRect(SDL_Surface* picture, int x, int y, int w, int h, Uint8 index) {
  SDL_Rect rect = {static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w),
                   static_cast<Uint16>(h)};
  SDL_FillRect(picture, &rect, index);
}

// A keyed square with a disc of radius 28 around (30, 30). The test is strict, so pixels exactly
// 28 away stay keyed.
SDL_Surface* sunMask() {
  SDL_Surface* mask = makeTestPicture(60, 60, testKeyIndex);
  Uint8* pixels = static_cast<Uint8*>(mask->pixels);
  for (int y = 0; y < 60; y++) {
    for (int x = 0; x < 60; x++) {
      int dx = x - 30, dy = y - 30;
      if (dx * dx + dy * dy < 28 * 28) pixels[y * mask->pitch + x] = testSunDiscIndex;
    }
  }
  return mask;
}

// One index per band of five rows, so the sun's colour tells its height.
SDL_Surface* sunGradient() {
  SDL_Surface* gradient = makeTestPicture(60, 335, 2);
  // Every row is overwritten, so the fill 2 never shows; the last row, 334, gets index 68.
  for (int y = 0; y < 335; y++) fillRect(gradient, 0, y, 60, 1, static_cast<Uint8>(2 + y / 5));
  return gradient;
}

// The ladder's left half is transparent, so the scaffold shows through there.
SDL_Surface* smallLadder(Uint8 fill) {
  SDL_Surface* ladder = makeTestPicture(10, 12, fill);
  fillRect(ladder, 0, 0, 5, 12, testKeyIndex);
  return ladder;
}

// Two posts at the left, the rest open, so the floors behind can be seen.
SDL_Surface* poles(Uint8 fill) {
  SDL_Surface* picture = makeTestPicture(100, 20, testKeyIndex);
  fillRect(picture, 0, 0, 10, 20, fill);
  return picture;
}

void appendEntry(std::vector<unsigned char>& stream, const std::string& name,
                 const std::vector<unsigned char>& data) {
  std::string error;
  appendArchiveEntry(stream, name, data.data(), data.size(), &error);
}

}  // namespace

// Index 0 is the key colour. Any other index i maps to (i, 255 - i, (7i) & 0x7f); for example,
// index 10 gives (10, 245, 70).
SDL_Color testPaletteColour(Uint8 index) {
  if (index == testKeyIndex) return SDL_Color{252, 0, 252, 0};
  return SDL_Color{static_cast<Uint8>(index), static_cast<Uint8>(255 - index),
                   static_cast<Uint8>((index * 7) & 0x7f), 0};
}

SDL_Surface* makeTestPicture(int width, int height, Uint8 fill) {
  SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 8, 0, 0, 0, 0);
  SDL_Color colours[256];
  for (int i = 0; i < 256; i++) colours[i] = testPaletteColour(static_cast<Uint8>(i));
  SDL_SetColors(picture, colours, 0, 256);
  SDL_FillRect(picture, nullptr, fill);
  return picture;
}

// Steps by two and wraps modulo 247. Entry 0 gives 2, entry 123 gives 248 and entry 124 gives 3,
// so fills are distinct only for entries 0 to 123.
Uint8 testPictureFill(int entryIndex) {
  return static_cast<Uint8>(2 + (entryIndex * 2) % (maxOpaqueIndex - 3));
}

SDL_Surface* defaultTestPicture(int entryIndex, const std::string& entryName) {
  std::string asset = assetOf(entryName);
  Uint8 fill = testPictureFill(entryIndex);
  if (asset == "sonnenmaske") return sunMask();
  if (asset == "sonnenfarbe3") return sunGradient();
  if (asset == "leiterkleinrechts" || asset == "leiterkleinlinks") return smallLadder(fill);
  if (asset == "gerueststangen") return poles(fill);
  auto sized = pictureSizes.find(asset);
  Size size = sized != pictureSizes.end() ? sized->second : frameSize;
  SDL_Surface* picture = makeTestPicture(size.width, size.height, fill);
  // The right half starts at width / 2 and takes the rest, so an odd width gives it the extra
  // column: 7 wide splits into 3 and 4.
  fillRect(picture, size.width / 2, 0, size.width - size.width / 2, size.height,
           static_cast<Uint8>(fill + 1));
  return picture;
}

std::vector<unsigned char> bmpFileBytes(SDL_Surface* picture) {
  // Expected size: 54 header bytes, a 256-entry palette of 4 bytes each, and rows padded to four
  // bytes, plus 64 spare bytes. The buffer is then cut to the stream position that SDL_SaveBMP_RW
  // reached.
  int size = 54 + 256 * 4 + ((picture->w * picture->format->BytesPerPixel + 3) & ~3) * picture->h;
  std::vector<unsigned char> bytes(size + 64);
  SDL_RWops* stream = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_SaveBMP_RW(picture, stream, 0);
  bytes.resize(SDL_RWtell(stream));
  SDL_RWclose(stream);
  return bytes;
}

// One second of 8-bit mono silence at 22050 Hz: long enough to still be playing when a test looks.
std::vector<unsigned char> testWaveBytes() {
  const unsigned samples = 22050, rate = 22050;
  std::vector<unsigned char> wave;
  auto text = [&](const char* s) { wave.insert(wave.end(), s, s + 4); };
  auto u32 = [&](unsigned v) {
    for (int i = 0; i < 4; i++) wave.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto u16 = [&](unsigned v) {
    wave.push_back(static_cast<unsigned char>(v));
    wave.push_back(static_cast<unsigned char>(v >> 8));
  };
  // Little-endian RIFF layout. The RIFF size 36 + samples counts everything after that field. The
  // 16-byte fmt chunk gives PCM (1), one channel, the rate, a byte rate equal to the rate, 1-byte
  // blocks and 8 bits. The data chunk follows.
  text("RIFF");
  u32(36 + samples);
  text("WAVE");
  text("fmt ");
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate);
  u16(1);
  u16(8);
  text("data");
  u32(samples);
  // 128 is the midpoint of unsigned 8-bit samples.
  wave.insert(wave.end(), samples, 128);
  return wave;
}

bool writeTestArchive(const std::string& folder, const TestArchive& archive) {
  // Indices follow archiveEntryOrder even past a skipped entry, so an entry's fill does not change
  // when another entry is left out.
  const std::vector<std::string>& order = archiveEntryOrder();
  std::vector<unsigned char> stream;
  std::vector<unsigned char> wave = testWaveBytes();
  for (int i = 0; i < static_cast<int>(order.size()); i++) {
    if (i == archive.missingEntry) continue;
    const std::string& name = order[i];
    std::vector<unsigned char> replaced = archive.bytes ? archive.bytes(i, name) : std::vector<unsigned char>();
    // An empty vector, which is also what you get when no bytes function is set, means the entry
    // is made as usual.
    if (!replaced.empty()) {
      appendEntry(stream, name, replaced);
      continue;
    }
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".wav") == 0) {
      appendEntry(stream, name, wave);
      continue;
    }
    // The picture callback must return a new surface, because it is encoded and then freed here.
    SDL_Surface* picture = archive.picture(i, name);
    appendEntry(stream, name, bmpFileBytes(picture));
    SDL_FreeSurface(picture);
  }
  std::string error;
  return writeArchiveFile(folder + "zandor.dat", stream, &error);
}

namespace {

// Built on first use and kept for the program's lifetime, so the exit handler sees every folder
// that was recorded.
std::vector<std::string>& foldersMade() {
  static std::vector<std::string> folders;
  return folders;
}

void removeFoldersMade() {
  for (const std::string& folder : foldersMade()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
}

}  // namespace

std::string newTestFolder() {
  // The exit handler is registered while no folder has been recorded yet.
  if (foldersMade().empty()) std::atexit(removeFoldersMade);
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/feierabend-XXXXXX";
  // mkdtemp replaces the XXXXXX in place, so it needs a writable, NUL-terminated buffer.
  std::vector<char> path(pattern.begin(), pattern.end());
  path.push_back('\0');
  // On failure the current folder is returned and nothing is recorded for removal.
  if (!mkdtemp(path.data())) return "./";
  foldersMade().push_back(path.data());
  return std::string(path.data()) + "/";
}

int entryIndexOf(const std::string& entryName, int from) {
  const std::vector<std::string>& order = archiveEntryOrder();
  // Linear scan starting at from. Callers pass one past a previous hit to reach later occurrences
  // of a repeated name.
  for (int i = from; i < static_cast<int>(order.size()); i++) {
    if (order[i] == entryName) return i;
  }
  return -1;
}
