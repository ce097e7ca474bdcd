// The archive's pictures as 8-bit uncompressed Windows bitmaps: SDL 1.2 loads no RLE.
#include <stdexcept>
#include <string>

#include "artgen/core/art.h"
#include "artgen/core/bytewriter.h"

namespace {
// These sizes fix where the pixel data begins: 14 + 40 + 256 * 4 = 1078 bytes into the file.
const uint32_t fileHeaderSize = 14;
const uint32_t infoHeaderSize = 40;
const uint32_t paletteEntries = 256;
const uint32_t uncompressed = 0;   // BI_RGB
const int32_t pixelsPerMetre = 2835;  // 72 dpi
}  // namespace

// Throws before any byte is written when the size, the palette length or the pixel count disagree.
std::vector<uint8_t> encodeBmp(const IndexedImage& image) {
  if (image.width <= 0 || image.height <= 0 || image.palette.size() != paletteEntries * 3 ||
      image.pixels.size() != size_t(image.width) * size_t(image.height))
    throw std::invalid_argument("an 8-bit picture of " + std::to_string(image.width) + "x" +
                                std::to_string(image.height) + " needs that many pixels and 256 palette colours");
  // Each row is padded to a multiple of four bytes: width 13 gives 16 bytes per row, three of them
  // zero.
  const uint32_t rowBytes = (uint32_t(image.width) + 3u) & ~3u;
  const uint32_t pixelOffset = fileHeaderSize + infoHeaderSize + paletteEntries * 4;
  const uint32_t pixelBytes = rowBytes * uint32_t(image.height);

  ByteWriter out;
  out.text("BM");
  // The total file size; the zero after it fills the two reserved words.
  out.u32(pixelOffset + pixelBytes);
  out.u32(0);
  out.u32(pixelOffset);

  out.u32(infoHeaderSize);
  out.u32(uint32_t(image.width));
  out.u32(uint32_t(image.height));  // positive: rows bottom-up
  out.u16(1);
  out.u16(8);
  out.u32(uncompressed);
  out.u32(pixelBytes);
  out.u32(uint32_t(pixelsPerMetre));
  out.u32(uint32_t(pixelsPerMetre));
  out.u32(paletteEntries);
  out.u32(0);

  // Palette entries go out as blue, green, red and a zero byte, the reverse of IndexedImage's r,
  // g, b order.
  for (uint32_t i = 0; i < paletteEntries; i++) {
    out.u8(image.palette[i * 3 + 2]);
    out.u8(image.palette[i * 3 + 1]);
    out.u8(image.palette[i * 3 + 0]);
    out.u8(0);
  }
  // Rows are written from the bottom up to match the positive height in the header, each followed
  // by its zero padding.
  for (int y = image.height - 1; y >= 0; y--) {
    const uint8_t* row = image.pixels.data() + size_t(y) * image.width;
    out.bytes.insert(out.bytes.end(), row, row + image.width);
    out.bytes.resize(out.bytes.size() + (rowBytes - uint32_t(image.width)), 0);
  }
  return out.bytes;
}
