// Writes the seeds of the scene fuzz target: whole archives in the game's entry order, as plain
// entry sequences. In seed-standins every entry is a tiny picture or sample of its own kind; in
// seed-real-1 to -4 some entries are also the real ones of a generated zandor.dat, as many
// small pictures, frames and samples as keep a seed small.
// Usage: scene_seeds ZANDOR_DAT FOLDER
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "assets/archive.h"

namespace {

typedef std::vector<unsigned char> Bytes;

struct Entry {
  std::string name;
  Bytes data;
};

const int realSeeds = 4;
const size_t largestRealEntry = 16000, realBytesPerSeed = 48000;

void put(Bytes& bytes, unsigned value, int size) {
  for (int i = 0; i < size; i++) bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// 2x2 pixels of 8 bits with a palette of four: the colour key, the sun mask's index 1 and two more.
Bytes tinyPicture() {
  const int paletteBytes = 4 * 4, rowBytes = 4, pixelsAt = 54 + paletteBytes;
  Bytes bytes = {'B', 'M'};
  put(bytes, pixelsAt + 2 * rowBytes, 4);
  put(bytes, 0, 4);
  put(bytes, pixelsAt, 4);
  for (unsigned field : {40u, 2u, 2u}) put(bytes, field, 4);
  put(bytes, 1, 2);  // planes
  put(bytes, 8, 2);  // bits a pixel
  for (unsigned field : {0u, 2u * rowBytes, 2835u, 2835u, 4u, 4u}) put(bytes, field, 4);
  const unsigned char palette[paletteBytes] = {252, 0, 252, 0, 0, 200, 255, 0, 40, 90, 140, 0, 250, 250, 250, 0};
  bytes.insert(bytes.end(), palette, palette + paletteBytes);
  const unsigned char rows[2 * rowBytes] = {0, 1, 0, 0, 2, 3, 0, 0};
  bytes.insert(bytes.end(), rows, rows + 2 * rowBytes);
  return bytes;
}

// Sixteen samples of 8-bit mono sound at 22050 Hz.
Bytes tinySample() {
  const unsigned samples = 16;
  Bytes bytes = {'R', 'I', 'F', 'F'};
  put(bytes, 36 + samples, 4);
  for (char c : std::string("WAVEfmt ")) bytes.push_back(static_cast<unsigned char>(c));
  put(bytes, 16, 4);
  put(bytes, 1, 2);  // PCM
  put(bytes, 1, 2);  // mono
  put(bytes, 22050, 4);
  put(bytes, 22050, 4);
  put(bytes, 1, 2);
  put(bytes, 8, 2);
  for (char c : std::string("data")) bytes.push_back(static_cast<unsigned char>(c));
  put(bytes, samples, 4);
  for (unsigned i = 0; i < samples; i++) bytes.push_back(static_cast<unsigned char>(128 + 8 * (i % 4)));
  return bytes;
}

bool isSample(const std::string& name) { return name.size() > 4 && name.compare(name.size() - 4, 4, ".wav") == 0; }

bool readArchive(const std::string& path, std::vector<Entry>* entries) {
  if (OpenArchive("", path.c_str()) != 0) return false;
  std::string name;
  int length;
  while ((length = ReadNextEntry(&name)) >= 0) entries->push_back({name, {archiveBuffer, archiveBuffer + length}});
  CloseArchive();
  return length == archiveAtEnd;
}

// Seed 0 takes no real entry; seed k the small real entries at every realSeeds-th place from k.
Bytes seedStream(const std::vector<Entry>& real, int seed) {
  Bytes stream, picture = tinyPicture(), sample = tinySample();
  size_t realBytes = 0;
  for (size_t i = 0; i < real.size(); i++) {
    const Entry& entry = real[i];
    bool takeReal = seed > 0 && static_cast<int>(i % realSeeds) == seed - 1 && entry.data.size() <= largestRealEntry &&
                    realBytes + entry.data.size() <= realBytesPerSeed;
    const Bytes& data = takeReal ? entry.data : isSample(entry.name) ? sample : picture;
    if (takeReal) realBytes += data.size();
    appendArchiveEntry(stream, entry.name, data.data(), data.size(), nullptr);
  }
  return stream;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Entry> real;
  if (argc != 3 || !readArchive(argv[1], &real)) {
    std::fprintf(stderr, "usage: scene_seeds ZANDOR_DAT FOLDER (a whole, readable archive)\n");
    return 2;
  }
  for (int seed = 0; seed <= realSeeds; seed++) {
    std::string name = seed == 0 ? "seed-standins" : "seed-real-" + std::to_string(seed);
    Bytes stream = seedStream(real, seed);
    std::ofstream out(std::string(argv[2]) + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(stream.data()), static_cast<std::streamsize>(stream.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", name.c_str());
      return 1;
    }
  }
  return 0;
}
