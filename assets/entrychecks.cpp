#include "assets/entrychecks.h"

#include <SDL/SDL.h>

#include <cstring>

namespace {

// Little-endian fields of an entry at byte offsets; callers ask has() before they read.
class EntryView {
 public:
  EntryView(const unsigned char* bytes, int length) : bytes(bytes), length(length) {}

  bool has(long long offset, long long count) const {
    return offset >= 0 && count >= 0 && offset + count <= length;
  }
  bool tagAt(long long offset, const char* tag) const {
    size_t size = std::strlen(tag);
    return has(offset, size) && std::memcmp(bytes + offset, tag, size) == 0;
  }
  Uint16 u16(long long offset) const { return static_cast<Uint16>(bytes[offset] | (bytes[offset + 1] << 8)); }
  Uint32 u32(long long offset) const { return u16(offset) | (static_cast<Uint32>(u16(offset + 2)) << 16); }

  const unsigned char* const bytes;
  const int length;
};

bool refuse(const char* reason) {
  SDL_SetError("%s", reason);
  return false;
}

// BMP layout: a 14-byte file header, then an info header of 12 bytes (the old core form) or of
// 40 and more, of which SDL reads 40.
const int fileHeaderBytes = 14;
const Uint32 coreInfoBytes = 12, infoBytesRead = 40;
const Uint32 plainRows = 0, rowsWithMasks = 3;

struct PictureHeader {
  Uint32 infoSize;
  long long pixelsAt;  // where the pixel rows start
  long long width, height;
  int bits;
  Uint32 compression;
  long long infoEnd;   // where SDL stands after the info header: the masks, when it reads any
};

long long infoHeaderEnd(Uint32 infoSize) {
  return fileHeaderBytes + (infoSize == coreInfoBytes ? coreInfoBytes : infoBytesRead);
}

// The entry holds the header up to infoEnd.
PictureHeader readPictureHeader(const EntryView& view, Uint32 infoSize) {
  PictureHeader header;
  header.infoSize = infoSize;
  header.pixelsAt = view.u32(10);
  if (header.infoSize == coreInfoBytes) {
    header.width = view.u16(18);
    header.height = view.u16(20);
    header.bits = view.u16(24);
    header.compression = plainRows;
  } else {
    header.width = static_cast<Sint32>(view.u32(18));
    header.height = static_cast<Sint32>(view.u32(22));  // negative: rows stored top down
    header.bits = view.u16(28);
    header.compression = view.u32(30);
  }
  if (header.height < 0) header.height = -header.height;
  header.infoEnd = infoHeaderEnd(infoSize);
  return header;
}

bool depthDecodable(int bits) {
  switch (bits) {
    case 1: case 4: case 8: case 15: case 16: case 24: case 32: return true;
    default: return false;
  }
}

// SDL takes masks from the file for 15, 16 and 32 bits unless the rows follow the header at once.
bool readsMasks(const PictureHeader& header) {
  bool maskedDepth = header.bits == 15 || header.bits == 16 || header.bits == 32;
  bool defaults = header.compression == plainRows && header.pixelsAt == fileHeaderBytes + header.infoSize;
  return maskedDepth && !defaults;
}

// One run of set bits, no wider than a colour channel of SDL (8 bits), or no bits at all.
bool channelMaskUsable(Uint32 mask) {
  if (mask == 0) return true;
  while (!(mask & 1)) mask >>= 1;
  return (mask & (mask + 1)) == 0 && mask <= 0xFF;
}

bool masksUsable(const EntryView& view, const PictureHeader& header) {
  if (!view.has(header.infoEnd, 12)) return false;
  Uint32 masks[3] = {view.u32(header.infoEnd), view.u32(header.infoEnd + 4), view.u32(header.infoEnd + 8)};
  Uint32 pixelBits = header.bits == 32 ? 0xFFFFFFFFu : 0xFFFFu;
  Uint32 seen = 0;
  for (Uint32 mask : masks) {
    if (!channelMaskUsable(mask) || (mask & ~pixelBits) || (mask & seen)) return false;
    seen |= mask;
  }
  return true;
}

// Rows are padded to whole 32-bit words; 15-bit pixels take 16 bits.
long long rowBytes(const PictureHeader& header) {
  int bits = header.bits == 15 ? 16 : header.bits;
  return (header.width * bits + 31) / 32 * 4;
}

const int riffHeaderBytes = 12, chunkHeaderBytes = 8;
const int pcmFormatBytes = 16;
const Uint16 pcmEncoding = 1;

bool pcmFormatUsable(const EntryView& view, long long at, Uint32 size) {
  if (size < pcmFormatBytes) return refuse("WAVE format chunk too short");
  if (view.u16(at) != pcmEncoding) return refuse("WAVE sound is not uncompressed PCM");
  Uint16 channels = view.u16(at + 2), bits = view.u16(at + 14);
  Uint32 rate = view.u32(at + 4);
  if (channels < 1 || channels > 2) return refuse("WAVE sound is neither mono nor stereo");
  if (bits != 8 && bits != 16) return refuse("WAVE samples are neither 8 nor 16 bits");
  if (rate < static_cast<Uint32>(minSampleRate) || rate > static_cast<Uint32>(maxSampleRate)) {
    return refuse("WAVE sample rate out of range");
  }
  return true;
}

}  // namespace

bool pictureEntryFits(const unsigned char* bytes, int length) {
  EntryView view(bytes, length);
  if (!view.tagAt(0, "BM") || !view.has(0, fileHeaderBytes + 4)) return refuse("not a BMP file");
  Uint32 infoSize = view.u32(fileHeaderBytes);
  if (!view.has(0, infoHeaderEnd(infoSize))) return refuse("BMP header cut short");
  PictureHeader header = readPictureHeader(view, infoSize);
  if (header.width < 1 || header.width > maxPictureSide || header.height < 1 ||
      header.height > maxPictureSide) {
    return refuse("BMP picture size out of range");
  }
  if (!depthDecodable(header.bits)) return refuse("BMP bit depth not supported");
  if (header.compression != plainRows && header.compression != rowsWithMasks) {
    return refuse("compressed BMP not supported");
  }
  if (readsMasks(header) && !masksUsable(view, header)) return refuse("BMP colour masks not usable");
  if (!view.has(header.pixelsAt, rowBytes(header) * header.height)) {
    return refuse("BMP pixel rows reach past the entry");
  }
  return true;
}

// SDL reads every chunk up to the sound data into memory of the size the chunk claims.
bool sampleEntryFits(const unsigned char* bytes, int length) {
  EntryView view(bytes, length);
  if (!view.tagAt(0, "RIFF") || !view.tagAt(8, "WAVE")) return refuse("not a RIFF WAVE file");
  bool formatSeen = false;
  for (long long at = riffHeaderBytes; view.has(at, chunkHeaderBytes);) {
    Uint32 size = view.u32(at + 4);
    long long body = at + chunkHeaderBytes;
    if (!view.has(body, size)) return refuse("WAVE chunk reaches past the entry");
    if (view.tagAt(at, "fmt ")) {
      if (!pcmFormatUsable(view, body, size)) return false;
      formatSeen = true;
    } else if (view.tagAt(at, "data")) {
      return formatSeen || refuse("WAVE sound data before its format");
    }
    at = body + size;
  }
  return refuse("WAVE file without sound data");
}
