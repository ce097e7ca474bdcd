// Palette reduction for the archive's 8-bit pictures. SDL maps the colour key to the nearest
// palette entry, so the key must be entry 0 and no other entry may come near it.
#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "artgen/core/art.h"

namespace {

// Entry 0 is reserved for the key colour; the reduced colours fill entries 1 to 255.
const int keyIndex = 0;
const int paletteColours = 255;       // entries 1..255
// Coverage alone decides transparency: alpha 127 or less becomes the key, and alpha 128 or more
// becomes a fully opaque colour.
const int opaqueThreshold = 128;      // alpha below this is transparent
// This is a straight-line RGB distance, compared squared (2304) in awayFromKey.
const int keyClearance = 48;          // minimum distance of any colour from the key

struct Rgb {
  int r, g, b;
};

// Packs a colour as 0xRRGGBB, so sorting packed values orders colours by red, then green, then
// blue.
uint32_t pack(const Rgb& c) { return (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | uint32_t(c.b); }
Rgb unpack(uint32_t v) { return {int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)}; }

int distanceSquared(const Rgb& a, const Rgb& b) {
  int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

// Raising green moves a colour straight away from the key, whose green is 0.
Rgb awayFromKey(Rgb c) {
  const Rgb key{artKeyRed, artKeyGreen, artKeyBlue};
  while (distanceSquared(c, key) < keyClearance * keyClearance) c.g++;
  return c;
}

// Cairo stores premultiplied channels; dividing by alpha with rounding restores them, capped at
// 255. For example, channel 64 at alpha 128 gives (16320 + 64) / 128 = 128. readPixels only calls
// this for alpha of 128 or more, so it never divides by zero.
int unpremultiply(int channel, int alpha) { return std::min(255, (channel * 255 + alpha / 2) / alpha); }

// One colour and how many pixels carry it.
struct Swatch {
  Rgb colour;
  int64_t count;
};

// One region of the median cut; the weighted average of its swatches becomes one palette colour.
struct Box {
  std::vector<Swatch> swatches;
  int64_t weight() const {
    int64_t total = 0;
    for (const auto& s : swatches) total += s.count;
    return total;
  }
  // The widest channel and its extent.
  int widestChannel(int* extent) const {
    int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
    for (const auto& s : swatches) {
      int v[3] = {s.colour.r, s.colour.g, s.colour.b};
      for (int k = 0; k < 3; k++) lo[k] = std::min(lo[k], v[k]), hi[k] = std::max(hi[k], v[k]);
    }
    // On equal extents the earlier channel wins: red before green before blue.
    int best = 0;
    for (int k = 1; k < 3; k++)
      if (hi[k] - lo[k] > hi[best] - lo[best]) best = k;
    *extent = hi[best] - lo[best];
    return best;
  }
  Rgb average() const {
    int64_t sum[3] = {0, 0, 0}, total = 0;
    for (const auto& s : swatches) {
      sum[0] += s.colour.r * s.count, sum[1] += s.colour.g * s.count, sum[2] += s.colour.b * s.count;
      total += s.count;
    }
    // Each channel is rounded to the nearest value by adding half the total before dividing. Boxes
    // are never empty, because a split keeps at least one swatch on each side and every count is
    // at least 1.
    return {int((sum[0] + total / 2) / total), int((sum[1] + total / 2) / total), int((sum[2] + total / 2) / total)};
  }
};

int channelOf(const Rgb& c, int k) { return k == 0 ? c.r : k == 1 ? c.g : c.b; }

int nearestEntry(const std::vector<Rgb>& palette, const Rgb& c) {
  // On equal distances the lower index wins.
  int best = 0, bestDistance = distanceSquared(palette[0], c);
  for (size_t i = 1; i < palette.size(); i++) {
    int d = distanceSquared(palette[i], c);
    if (d < bestDistance) best = int(i), bestDistance = d;
  }
  return best;
}

// A few rounds of moving each palette colour to the mean of the pixels nearest to it: smoother
// gradients than the median cut's boxes alone.
void refine(std::vector<Rgb>& palette, const std::vector<Swatch>& swatches) {
  // Each round assigns every swatch to its nearest colour, then moves each colour to the
  // count-weighted mean of its swatches.
  const int rounds = 3;
  for (int round = 0; round < rounds; round++) {
    std::vector<int64_t> sums(palette.size() * 4, 0);
    for (const Swatch& s : swatches) {
      int64_t* sum = &sums[size_t(nearestEntry(palette, s.colour)) * 4];
      sum[0] += s.colour.r * s.count, sum[1] += s.colour.g * s.count, sum[2] += s.colour.b * s.count;
      sum[3] += s.count;
    }
    for (size_t i = 0; i < palette.size(); i++) {
      const int64_t* sum = &sums[i * 4];
      // A colour that no swatch is nearest to keeps its previous value.
      if (sum[3] == 0) continue;
      palette[i] = {int((sum[0] + sum[3] / 2) / sum[3]), int((sum[1] + sum[3] / 2) / sum[3]),
                    int((sum[2] + sum[3] / 2) / sum[3])};
    }
  }
}

// Splits the box with the most spread (extent weighted by pixel count) at its weighted median.
std::vector<Rgb> medianCut(std::vector<Swatch> swatches, int colours) {
  // Starts with one box holding every swatch and splits until there are colours boxes or no box
  // has two swatches left.
  std::vector<Box> boxes(1);
  boxes[0].swatches = std::move(swatches);
  while (static_cast<int>(boxes.size()) < colours) {
    int chosen = -1;
    double bestScore = 0;
    for (size_t i = 0; i < boxes.size(); i++) {
      if (boxes[i].swatches.size() < 2) continue;
      int extent;
      boxes[i].widestChannel(&extent);
      // The score is extent squared times pixel count. A box spanning 100 with 10 pixels scores
      // 100000 and beats a box spanning 10 with 500 pixels, which scores 50000.
      double score = double(extent) * double(extent) * double(boxes[i].weight());
      // The strict comparison keeps the earliest box on equal scores, so the choice is the same on
      // every run.
      if (chosen < 0 || score > bestScore) chosen = int(i), bestScore = score;
    }
    if (chosen < 0) break;
    Box& box = boxes[chosen];
    int extent;
    int k = box.widestChannel(&extent);
    std::stable_sort(box.swatches.begin(), box.swatches.end(), [k](const Swatch& a, const Swatch& b) {
      int va = channelOf(a.colour, k), vb = channelOf(b.colour, k);
      // Equal channel values fall back to the packed colour, giving a total order that does not
      // depend on how the swatches arrived.
      return va != vb ? va < vb : pack(a.colour) < pack(b.colour);
    });
    // Walks until the running weight reaches half. Counts 5, 1, 1, 1 give half 4, so the walk
    // stops at cut 1 and the first swatch alone forms the lower box.
    int64_t half = box.weight() / 2, running = 0;
    size_t cut = 1;
    for (; cut < box.swatches.size(); cut++) {
      running += box.swatches[cut - 1].count;
      if (running >= half) break;
    }
    // Keeps at least one swatch in the upper box.
    cut = std::min(cut, box.swatches.size() - 1);
    Box upper;
    upper.swatches.assign(box.swatches.begin() + cut, box.swatches.end());
    box.swatches.resize(cut);
    boxes.push_back(std::move(upper));
  }
  std::vector<Rgb> palette;
  for (const auto& box : boxes) palette.push_back(box.average());
  return palette;
}


// Opaque pixels as packed colours (already moved away from the key); transparent ones as -1.
// An RGB24 surface (a backdrop drawn without alpha) is opaque everywhere.
std::vector<int64_t> readPixels(cairo_surface_t* surface, int width, int height) {
  // Any other surface format throws.
  cairo_format_t format = cairo_image_surface_get_format(surface);
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)
    throw std::invalid_argument("pictures must be ARGB32 (or RGB24) image surfaces");
  const bool opaque = format == CAIRO_FORMAT_RGB24;
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  std::vector<int64_t> pixels(size_t(width) * height);
  for (int y = 0; y < height; y++) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < width; x++) {
      // The top byte of an RGB24 pixel is unused, so it is forced to 0xff to read as opaque.
      uint32_t p = opaque ? (row[x] | 0xff000000u) : row[x];
      int a = int(p >> 24);
      int64_t& out = pixels[size_t(y) * width + x];
      if (a < opaqueThreshold) {
        out = -1;
        continue;
      }
      Rgb c{unpremultiply((p >> 16) & 255, a), unpremultiply((p >> 8) & 255, a), unpremultiply(p & 255, a)};
      // Colours are moved away from the key before they are counted, so two source colours near
      // the key can merge into one swatch.
      out = pack(awayFromKey(c));
    }
  }
  return pixels;
}

}  // namespace

IndexedImage quantize(cairo_surface_t* surface) {
  IndexedImage image;
  image.width = cairo_image_surface_get_width(surface);
  image.height = cairo_image_surface_get_height(surface);
  std::vector<int64_t> pixels = readPixels(surface, image.width, image.height);

  std::map<uint32_t, int64_t> histogram;
  // The ordered map keeps colours sorted by packed value, so the swatch order, and with it the
  // whole result, is the same on every run.
  for (int64_t p : pixels)
    if (p >= 0) histogram[uint32_t(p)]++;
  std::vector<Swatch> swatches;
  for (const auto& item : histogram) swatches.push_back({unpack(item.first), item.second});

  std::vector<Rgb> colours;
  // With 255 or fewer distinct colours, each gets its own entry exactly; only larger sets go
  // through the median cut and refinement. A fully transparent picture has no swatches and maps
  // every pixel to the key.
  if (static_cast<int>(swatches.size()) <= paletteColours) {
    for (const auto& s : swatches) colours.push_back(s.colour);
  } else {
    colours = medianCut(swatches, paletteColours);
    refine(colours, swatches);
    // Averaging in the median cut and in refinement can land near the key again, so the colours
    // are pushed away once more.
    for (auto& c : colours) c = awayFromKey(c);
  }

  // Entries after the last colour stay black.
  image.palette.assign(768, 0);
  image.palette[keyIndex * 3 + 0] = artKeyRed;
  image.palette[keyIndex * 3 + 1] = artKeyGreen;
  image.palette[keyIndex * 3 + 2] = artKeyBlue;
  for (size_t i = 0; i < colours.size(); i++) {
    image.palette[(i + 1) * 3 + 0] = uint8_t(colours[i].r);
    image.palette[(i + 1) * 3 + 1] = uint8_t(colours[i].g);
    image.palette[(i + 1) * 3 + 2] = uint8_t(colours[i].b);
  }

  std::unordered_map<uint32_t, uint8_t> entryOf;
  // Each distinct colour maps to 1 plus the index of its nearest palette colour, which skips the
  // key entry; when colours were not reduced, that is the colour's own entry.
  for (const auto& s : swatches) entryOf[pack(s.colour)] = uint8_t(1 + nearestEntry(colours, s.colour));
  image.pixels.resize(pixels.size());
  for (size_t i = 0; i < pixels.size(); i++)
    image.pixels[i] = pixels[i] < 0 ? uint8_t(keyIndex) : entryOf[uint32_t(pixels[i])];
  return image;
}
