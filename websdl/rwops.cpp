// Streams (SDL_rwops.c): files and memory read and written through SDL_RWops, and the
// little-endian numbers of the file formats.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "door.h"

namespace door {

namespace {

// The new place is clamped into the buffer and returned as an offset from its start. In 100 bytes,
// a seek of +20 from 90 stops at 100, and a seek of -5 from the start stops at 0.
int memSeek(SDL_RWops* ctx, int offset, int whence) {
  Uint8* base;
  switch (whence) {
    case RW_SEEK_SET:
      base = ctx->hidden.mem.base;
      break;
    case RW_SEEK_CUR:
      base = ctx->hidden.mem.here;
      break;
    case RW_SEEK_END:
      base = ctx->hidden.mem.stop;
      break;
    default:
      Door_SetError("Unknown value for 'whence'");
      return -1;
  }
  Uint8* to = base + offset;
  if (to < ctx->hidden.mem.base) to = ctx->hidden.mem.base;
  if (to > ctx->hidden.mem.stop) to = ctx->hidden.mem.stop;
  ctx->hidden.mem.here = to;
  return int(to - ctx->hidden.mem.base);
}

// Bytes are copied up to the end even when they stop part-way through an item, but only whole
// items are counted. With 10 bytes left, size 4 and maxnum 3, all 10 bytes are read and 2 is
// returned.
int memRead(SDL_RWops* ctx, void* ptr, int size, int maxnum) {
  if (size <= 0 || maxnum <= 0) return 0;
  size_t total = size_t(maxnum) * size;
  size_t left = size_t(ctx->hidden.mem.stop - ctx->hidden.mem.here);
  if (total > left) total = left;
  std::memcpy(ptr, ctx->hidden.mem.here, total);
  ctx->hidden.mem.here += total;
  return int(total / size);
}

int memWrite(SDL_RWops* ctx, const void* ptr, int size, int num) {
  if (size <= 0 || num <= 0) return 0;
  // Only whole items are written: with 10 bytes left, size 4 and num 3, num becomes 2 and 8 bytes
  // go in.
  if (ctx->hidden.mem.here + size_t(num) * size > ctx->hidden.mem.stop)
    num = int((ctx->hidden.mem.stop - ctx->hidden.mem.here) / size);
  std::memcpy(ctx->hidden.mem.here, ptr, size_t(num) * size);
  ctx->hidden.mem.here += size_t(num) * size;
  return num;
}

int constMemWrite(SDL_RWops*, const void*, int, int) {
  Door_SetError("Can't write to read-only memory");
  return -1;
}

// A memory stream doesn't own its buffer, so closing it frees only the stream.
int freeStream(SDL_RWops* ctx) {
  std::free(ctx);
  return 0;
}

int fileSeek(SDL_RWops* ctx, int offset, int whence) {
  FILE* fp = static_cast<FILE*>(ctx->hidden.stdio.fp);
  if (std::fseek(fp, offset, whence) == 0) return int(std::ftell(fp));
  Door_SetError("Error seeking in datastream");
  return -1;
}

int fileRead(SDL_RWops* ctx, void* ptr, int size, int maxnum) {
  FILE* fp = static_cast<FILE*>(ctx->hidden.stdio.fp);
  size_t got = std::fread(ptr, size_t(size), size_t(maxnum), fp);
  // End of file gives a short count with no error set. The error is set only when nothing was read
  // and the stream's error flag is up.
  if (got == 0 && std::ferror(fp)) Door_SetError("Error reading from datastream");
  return int(got);
}

int fileWrite(SDL_RWops* ctx, const void* ptr, int size, int num) {
  FILE* fp = static_cast<FILE*>(ctx->hidden.stdio.fp);
  size_t put = std::fwrite(ptr, size_t(size), size_t(num), fp);
  if (put == 0 && std::ferror(fp)) Door_SetError("Error writing to datastream");
  return int(put);
}

int fileClose(SDL_RWops* ctx) {
  int result = 0;
  // The FILE is closed only when the stream owns it, but the stream itself is freed either way; an
  // fclose failure is reported as a write error.
  if (ctx->hidden.stdio.autoclose && std::fclose(static_cast<FILE*>(ctx->hidden.stdio.fp)) != 0) {
    Door_SetError("Error writing to datastream");
    result = -1;
  }
  std::free(ctx);
  return result;
}

// The stream is zeroed, so any field a constructor doesn't set starts at 0.
SDL_RWops* newStream() { return static_cast<SDL_RWops*>(std::calloc(1, sizeof(SDL_RWops))); }

}  // namespace

// The low byte comes first, so 0x34 then 0x12 reads as 0x1234. The buffer starts zeroed and the
// read's result isn't checked, so bytes past the end read as 0.
Uint16 readLE16(SDL_RWops* src) {
  Uint8 b[2] = {0, 0};
  SDL_RWread(src, b, 1, 2);
  return Uint16(b[0] | b[1] << 8);
}

Uint32 readLE32(SDL_RWops* src) {
  Uint8 b[4] = {0, 0, 0, 0};
  SDL_RWread(src, b, 1, 4);
  return Uint32(b[0]) | Uint32(b[1]) << 8 | Uint32(b[2]) << 16 | Uint32(b[3]) << 24;
}

// The low byte is written first, mirroring readLE16.
void writeLE16(SDL_RWops* dst, Uint16 v) {
  Uint8 b[2] = {Uint8(v), Uint8(v >> 8)};
  SDL_RWwrite(dst, b, 1, 2);
}

void writeLE32(SDL_RWops* dst, Uint32 v) {
  Uint8 b[4] = {Uint8(v), Uint8(v >> 8), Uint8(v >> 16), Uint8(v >> 24)};
  SDL_RWwrite(dst, b, 1, 4);
}

}  // namespace door

using namespace door;

extern "C" {

// Both names must be non-empty. The file is closed again if the stream can't be allocated, and
// autoclose makes closing the stream close the file.
SDL_RWops* Door_RWFromFile(const char* file, const char* mode) {
  if (!file || !*file || !mode || !*mode) {
    Door_SetError("SDL_RWFromFile(): No file or no mode specified");
    return nullptr;
  }
  FILE* fp = std::fopen(file, mode);
  if (!fp) {
    Door_SetError("Couldn't open %s", file);
    return nullptr;
  }
  SDL_RWops* ctx = newStream();
  if (!ctx) {
    std::fclose(fp);
    Door_SetError("Out of memory");
    return nullptr;
  }
  ctx->seek = fileSeek;
  ctx->read = fileRead;
  ctx->write = fileWrite;
  ctx->close = fileClose;
  ctx->hidden.stdio.fp = fp;
  ctx->hidden.stdio.autoclose = 1;
  return ctx;
}

// The caller keeps the buffer alive until the stream is closed; reads and writes move here between
// base and stop.
SDL_RWops* Door_RWFromMem(void* mem, int size) {
  SDL_RWops* ctx = newStream();
  if (!ctx) return nullptr;
  ctx->seek = memSeek;
  ctx->read = memRead;
  ctx->write = memWrite;
  ctx->close = freeStream;
  ctx->hidden.mem.base = static_cast<Uint8*>(mem);
  ctx->hidden.mem.here = ctx->hidden.mem.base;
  ctx->hidden.mem.stop = ctx->hidden.mem.base + size;
  return ctx;
}

SDL_RWops* Door_RWFromConstMem(const void* mem, int size) {
  SDL_RWops* ctx = Door_RWFromMem(const_cast<void*>(mem), size);
  // Reads and seeks work as on writable memory; only writing is refused, with -1.
  if (ctx) ctx->write = constMemWrite;
  return ctx;
}

}  // extern "C"
