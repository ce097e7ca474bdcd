// BMP files read and written by SDL 1.2's rules (SDL_bmp.c).
#include <cstring>
#include <limits>

#include "door.h"

using namespace door;

namespace {

// A channel's mask of at most 8 bits, as every pixel format takes them apart.
bool fitsInAByte(Uint32 mask) {
  Uint8 shift, loss;
  maskShiftLoss(mask, &shift, &loss);
  return loss <= 8;
}

}  // namespace

extern "C" {

// Reads the header, makes a surface of the file's depth, fills any palette, then reads the rows;
// each failed check sets the error and breaks out of the do-while(false) to one cleanup that
// rewinds the stream and frees the surface, so a failure returns null. The stream is closed when
// freesrc is set, even after a failure.
SDL_Surface* Door_LoadBMP_RW(SDL_RWops* src, int freesrc) {
  SDL_Surface* surface = nullptr;
  bool failed = false;
  if (!src) {
    Door_SetError("Couldn't read from datastream");
    return nullptr;
  }
  // File offsets count from here, so a BMP that begins further into a stream still loads.
  int start = SDL_RWtell(src);
  char magic[2];
  Uint32 offBits = 0, infoSize = 0, compression = 0, colorsUsed = 0;
  Sint32 width = 0, height = 0;
  Uint16 bitCount = 0;
  Uint32 Rmask = 0, Gmask = 0, Bmask = 0;
  int expand = 0;
  bool topDown = false;
  do {
    if (SDL_RWread(src, magic, 1, 2) != 2) {
      Door_SetError("Error reading from datastream");
      failed = true;
      break;
    }
    if (std::strncmp(magic, "BM", 2) != 0) {
      Door_SetError("File is not a Windows BMP file");
      failed = true;
      break;
    }
    readLE32(src);  // file size
    readLE16(src);
    readLE16(src);
    offBits = readLE32(src);
    infoSize = readLE32(src);
    // A 12-byte info header carries a 16-bit width and height and no compression or colour count,
    // so those stay uncompressed and zero.
    if (infoSize == 12) {
      width = readLE16(src);
      height = readLE16(src);
      readLE16(src);  // planes
      bitCount = readLE16(src);
      compression = 0;
    } else {
      // Read as signed so that a negative height, meaning rows stored top first, survives.
      width = Sint32(readLE32(src));
      height = Sint32(readLE32(src));
      readLE16(src);
      bitCount = readLE16(src);
      compression = readLE32(src);
      readLE32(src);  // image size
      readLE32(src);
      readLE32(src);
      colorsUsed = readLE32(src);
      readLE32(src);
    }
    // A top-down picture gives its height negative; the most negative number has no positive
    // twin, and a crafted header must not wrap it round.
    if (width <= 0 || height == 0 || height == std::numeric_limits<Sint32>::min()) {
      Door_SetError("BMP file with bad dimensions (%dx%d)", int(width), int(height));
      failed = true;
      break;
    }
    if (height < 0) {
      topDown = true;
      height = -height;
    }
    // Files of 1 and 4 bits a pixel become 8-bit surfaces holding one palette index a byte; expand
    // keeps the file's depth so each row's bytes can be split later.
    switch (bitCount) {
      case 1:
      case 4:
        expand = bitCount;
        bitCount = 8;
        break;
      case 8: case 15: case 16: case 24: case 32:
        break;
      default:
        // Other depths have no pixel format a surface can hold.
        Door_SetError("%d-bpp BMP images are not supported", bitCount);
        failed = true;
        break;
    }
    if (failed) break;
    bool readMasks = false;
    // Pixels that start right after the headers leave no room for masks, so fixed ones apply:
    // 5-5-5 for 15 and 16 bits, 8-8-8 for 24 and 32.
    if (compression == 0 && offBits == 14 + infoSize) {
      switch (bitCount) {
        case 15:
        case 16:
          Rmask = 0x7C00, Gmask = 0x03E0, Bmask = 0x001F;
          break;
        case 24:
        case 32:
          Rmask = 0x00FF0000, Gmask = 0x0000FF00, Bmask = 0x000000FF;
          break;
        default:
          break;
      }
    } else if (compression == 0 || compression == 3) {
      // Otherwise the masks follow the info header, but only 15, 16 and 32-bit files read them; 8
      // and 24-bit files keep zero masks.
      readMasks = bitCount == 15 || bitCount == 16 || bitCount == 32;
    } else {
      Door_SetError("Compressed BMP files not supported");
      failed = true;
      break;
    }
    if (readMasks) {
      Rmask = readLE32(src);
      Gmask = readLE32(src);
      Bmask = readLE32(src);
      if (!fitsInAByte(Rmask) || !fitsInAByte(Gmask) || !fitsInAByte(Bmask)) {
        Door_SetError("BMP file with colour masks wider than 8 bits");
        failed = true;
        break;
      }
    }
    surface = Door_CreateRGBSurface(SDL_SWSURFACE, width, height, bitCount, Rmask, Gmask, Bmask, 0);
    if (!surface) {
      failed = true;
      break;
    }
    SDL_Palette* palette = surface->format->palette;
    if (palette) {
      if (colorsUsed == 0) {
        // bitCount is already 8 here for 1 and 4-bit files, so a zero count means 256 entries, and
        // any count above 256 is rejected.
        colorsUsed = 1u << bitCount;
      } else if (colorsUsed > (1u << bitCount)) {
        Door_SetError("BMP file has an invalid number of colors");
        failed = true;
        break;
      }
      // Each entry is stored blue, green, red, then a fourth byte unless the header is the 12-byte
      // one.
      for (Uint32 i = 0; i < colorsUsed; ++i) {
        SDL_RWread(src, &palette->colors[i].b, 1, 1);
        SDL_RWread(src, &palette->colors[i].g, 1, 1);
        SDL_RWread(src, &palette->colors[i].r, 1, 1);
        if (infoSize == 12)
          palette->colors[i].unused = 0;
        else
          SDL_RWread(src, &palette->colors[i].unused, 1, 1);
      }
      palette->ncolors = int(colorsUsed);
    }
    // Streams count in int: an offset beyond that is beyond every stream's end.
    Sint64 pixelsAt = Sint64(start) + offBits;
    if (pixelsAt > std::numeric_limits<int>::max() || SDL_RWseek(src, int(pixelsAt), RW_SEEK_SET) < 0) {
      Door_SetError("Error seeking in datastream");
      failed = true;
      break;
    }
    Uint8* top = static_cast<Uint8*>(surface->pixels);
    Uint8* end = top + size_t(surface->h) * surface->pitch;
    int pad;
    if (expand) {
      // File rows pack 8 pixels a byte at 1 bit and 2 at 4 bits, padded to 4 bytes: 10 pixels take
      // 2 bytes plus 2 pad at 1 bit, and 5 bytes plus 3 pad at 4 bits.
      int bmpPitch = expand == 1 ? (width + 7) >> 3 : (width + 1) >> 1;
      pad = bmpPitch % 4 ? 4 - bmpPitch % 4 : 0;
    } else {
      pad = surface->pitch % 4 ? 4 - surface->pitch % 4 : 0;
    }
    // Bottom-up files fill the last surface row first and step upwards; the loop ends once bits
    // leaves the range from top to end.
    Uint8* bits = topDown ? top : end - surface->pitch;
    while (!failed && bits >= top && bits < end) {
      if (expand) {
        Uint8 pixel = 0;
        // Pixels come from the high bits first: at 4 bits a byte gives its upper nibble, then its
        // lower one after the shift left.
        int shift = 8 - expand;
        for (int i = 0; i < surface->w; ++i) {
          if (i % (8 / expand) == 0 && !SDL_RWread(src, &pixel, 1, 1)) {
            Door_SetError("Error reading from BMP");
            failed = true;
            break;
          }
          bits[i] = Uint8(pixel >> shift);
          pixel = Uint8(pixel << expand);
          // With a 2-colour table, for example, any index of 2 or more fails the load.
          if (bits[i] >= colorsUsed) {
            Door_SetError("A BMP image contains a pixel with a color out of the palette");
            failed = true;
            break;
          }
        }
      } else {
        if (SDL_RWread(src, bits, 1, surface->pitch) != surface->pitch) {
          Door_SetError("Error reading from datastream");
          failed = true;
          break;
        }
        // A full 256-entry table makes every byte a valid index, so only smaller tables are
        // checked.
        if (bitCount == 8 && palette && colorsUsed < 256u) {
          for (int i = 0; i < surface->w; ++i) {
            if (bits[i] >= colorsUsed) {
              Door_SetError("A BMP image contains a pixel with a color out of the palette");
              failed = true;
              break;
            }
          }
        }
      }
      if (failed) break;
      Uint8 padByte;
      for (int i = 0; i < pad; ++i) SDL_RWread(src, &padByte, 1, 1);
      bits = topDown ? bits + surface->pitch : bits - surface->pitch;
    }
  } while (false);
  if (failed) {
    if (src) SDL_RWseek(src, start, RW_SEEK_SET);
    if (surface) Door_FreeSurface(surface);
    surface = nullptr;
  }
  if (freesrc && src) SDL_RWclose(src);
  return surface;
}

// Writes 8-bit paletted surfaces, and 24-bit ones with red in the high byte, as they are; anything
// else is blitted into a temporary 24-bit copy first. Returns 0 when the error string is empty at
// the end, otherwise -1, and closes dst when freedst is set.
int Door_SaveBMP_RW(SDL_Surface* saveme, SDL_RWops* dst, int freedst) {
  SDL_Surface* surface = nullptr;
  Door_ClearError();
  if (dst) {
    const SDL_PixelFormat* f = saveme->format;
    if (f->palette) {
      if (f->BitsPerPixel == 8)
        surface = saveme;
      else
        Door_SetError("%d bpp BMP files not supported", f->BitsPerPixel);
    } else if (f->BitsPerPixel == 24 && f->Rmask == 0x00FF0000 && f->Gmask == 0x0000FF00 &&
               f->Bmask == 0x000000FF) {
      surface = saveme;
    } else {
      surface = Door_CreateRGBSurface(SDL_SWSURFACE, saveme->w, saveme->h, 24, 0x00FF0000,
                                      0x0000FF00, 0x000000FF, 0);
      if (surface) {
        SDL_Rect bounds = {0, 0, Uint16(saveme->w), Uint16(saveme->h)};
        if (softBlit(saveme, &bounds, surface, &bounds) < 0) {
          Door_FreeSurface(surface);
          Door_SetError("Couldn't convert image to 24 bpp");
          surface = nullptr;
        }
      }
    }
  }
  if (surface) {
    // bw counts only a row's pixel bytes, without the surface's own padding; the file pads each
    // row to 4 bytes, so 10 pixels at 3 bytes give bw 30 and 2 zero bytes.
    const int bw = surface->w * surface->format->BytesPerPixel;
    int start = SDL_RWtell(dst);
    Door_ClearError();
    SDL_RWwrite(dst, "BM", 2, 1);
    // The file size and the pixel offset go out as zero and are patched once their values are
    // known.
    writeLE32(dst, 0);
    writeLE16(dst, 0);
    writeLE16(dst, 0);
    writeLE32(dst, 0);
    writeLE32(dst, 40);
    writeLE32(dst, Uint32(surface->w));
    // A positive height declares the rows bottom first, the order in which the loop below writes
    // them.
    writeLE32(dst, Uint32(surface->h));
    writeLE16(dst, 1);
    writeLE16(dst, surface->format->BitsPerPixel);
    writeLE32(dst, 0);
    writeLE32(dst, Uint32(surface->h * surface->pitch));
    writeLE32(dst, 0);
    writeLE32(dst, 0);
    writeLE32(dst, surface->format->palette ? Uint32(surface->format->palette->ncolors) : 0);
    writeLE32(dst, 0);
    if (surface->format->palette) {
      const SDL_Palette* palette = surface->format->palette;
      for (int i = 0; i < palette->ncolors; ++i) {
        const SDL_Color& c = palette->colors[i];
        Uint8 bgra[4] = {c.b, c.g, c.r, c.unused};
        SDL_RWwrite(dst, bgra, 1, 4);
      }
    }
    // The offset is the header bytes plus the palette: 54 for 24 bits, and 54 + 256 * 4 = 1078 for
    // a full 8-bit table.
    int offBits = SDL_RWtell(dst) - start;
    SDL_RWseek(dst, start + 10, RW_SEEK_SET);
    writeLE32(dst, Uint32(offBits));
    SDL_RWseek(dst, start + offBits, RW_SEEK_SET);
    const Uint8* pixels = static_cast<const Uint8*>(pixelMemory(surface));
    // Starting past the last row and stepping back one pitch before each write puts the bottom row
    // out first.
    const Uint8* bits = pixels + surface->h * surface->pitch;
    int pad = bw % 4 ? 4 - bw % 4 : 0;
    const Uint8 zeros[4] = {0, 0, 0, 0};
    while (bits > pixels) {
      bits -= surface->pitch;
      // A short write sets the error and stops, but the size fields are still patched.
      if (SDL_RWwrite(dst, bits, 1, bw) != bw) {
        Door_SetError("Error writing to datastream");
        break;
      }
      if (pad) SDL_RWwrite(dst, zeros, 1, pad);
    }
    // The size goes to byte 2 of the file, then the stream returns to the file's end.
    int size = SDL_RWtell(dst) - start;
    SDL_RWseek(dst, start + 2, RW_SEEK_SET);
    writeLE32(dst, Uint32(size));
    SDL_RWseek(dst, start + size, RW_SEEK_SET);
    // Only the temporary copy is freed; the caller's surface is left alone.
    if (surface != saveme) Door_FreeSurface(surface);
  }
  if (freedst && dst) SDL_RWclose(dst);
  return Door_GetError()[0] == '\0' ? 0 : -1;
}

}  // extern "C"
