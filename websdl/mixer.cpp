// The bridge to the sound: SDL_mixer 1.2's Mix_LoadWAV_RW reads the game's SDL 1.2 stream through
// SDL 2's, and SDL2_mixer (whose Mix_Chunk is laid out as SDL_mixer 1.2's) plays it.
#include <SDL/SDL_mixer.h>

#include "door.h"

extern "C" {

static int streamRead(void* stream, void* ptr, int size, int maxnum) {
  SDL_RWops* rw = static_cast<SDL_RWops*>(stream);
  return SDL_RWread(rw, ptr, size, maxnum);
}

static int streamSeek(void* stream, int offset, int whence) {
  SDL_RWops* rw = static_cast<SDL_RWops*>(stream);
  return SDL_RWseek(rw, offset, whence);
}

static int streamClose(void* stream) {
  SDL_RWops* rw = static_cast<SDL_RWops*>(stream);
  return SDL_RWclose(rw);
}

Mix_Chunk* Door_Mix_LoadWAV_RW(SDL_RWops* src, int freesrc) {
  if (!src) {
    Door_SetError("Mix_LoadWAV_RW with NULL src");
    return nullptr;
  }
  return static_cast<Mix_Chunk*>(door2_load_wav(src, streamRead, streamSeek, streamClose, freesrc));
}

}  // extern "C"
