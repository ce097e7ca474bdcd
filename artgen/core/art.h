// The asset generator's shared vocabulary. Every picture and sound of zandor.dat is made by
// a function registered under its archive entry name; the generator walks the game's fixed
// entry order, calls the makers and writes the archive.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The colour every picture treats as transparent.
const uint8_t artKeyRed = 252, artKeyGreen = 0, artKeyBlue = 252;

// An 8-bit picture as it goes into the archive: 256 palette entries (r, g, b) and one index per
// pixel, rows top to bottom.
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> palette = std::vector<uint8_t>(768, 0);
  std::vector<uint8_t> pixels;
};

// A sound as it goes into the archive: 16-bit PCM, interleaved when stereo.
struct Sound {
  int sampleRate = 22050;
  int channels = 1;
  std::vector<int16_t> samples;
};

// Draws a picture into a new ARGB32 surface (the generator destroys it). Pixels with less than
// half coverage become transparent; the rest become opaque, so sprites get a hard rim.
using PictureMaker = std::function<cairo_surface_t*()>;
// Makes a picture whose palette indexes matter (for example the sun's mask).
using IndexedMaker = std::function<IndexedImage()>;
using SoundMaker = std::function<Sound()>;

class ArtBook {
 public:
  // entry is the archive entry name with its extension, e.g. "gsg9alauf01.bmp".
  void picture(const std::string& entry, PictureMaker make);
  // Registers "<series>NN.bmp" for frames first..first+count-1, each made by make(frame).
  void pictureSeries(const std::string& series, int first, int count,
                     const std::function<cairo_surface_t*(int)>& make);
  void indexedPicture(const std::string& entry, IndexedMaker make);
  void sound(const std::string& entry, SoundMaker make);

  bool has(const std::string& entry) const;
  // The entry's file bytes (BMP or WAVE); throws std::runtime_error when it has no maker.
  std::vector<uint8_t> make(const std::string& entry) const;
  // Every registered entry name, sorted (for previews and checks).
  std::vector<std::string> entries() const;
  bool isSound(const std::string& entry) const;
  // A picture entry after palette reduction, before it is encoded.
  IndexedImage makeIndexed(const std::string& entry) const;

 private:
  std::map<std::string, PictureMaker> pictures;
  std::map<std::string, IndexedMaker> indexedPictures;
  std::map<std::string, SoundMaker> sounds;
};

// Palette reduction: at most 255 colours plus the key colour, which is palette entry 0 and
// the only entry near (252, 0, 252). Deterministic.
IndexedImage quantize(cairo_surface_t* surface);
// 8-bit uncompressed BI_RGB Windows bitmap.
std::vector<uint8_t> encodeBmp(const IndexedImage& image);
// RIFF WAVE, PCM 16 bit.
std::vector<uint8_t> encodeWave(const Sound& sound);

