/* The part of the SDL_mixer 1.2 interface the game uses. SDL2_mixer 2.6 keeps
 * the same functions, structure and numbers, so the calls go straight to it;
 * only loading from a stream goes through the door, because the game's
 * SDL_RWops is SDL 1.2's and SDL2_mixer reads SDL 2's. */
#ifndef DOOR_SDL_MIXER_H
#define DOOR_SDL_MIXER_H

#include "SDL.h"

#ifdef __cplusplus
extern "C" {
#endif

#define AUDIO_U8 0x0008
#define AUDIO_S8 0x8008
#define AUDIO_U16LSB 0x0010
#define AUDIO_S16LSB 0x8010
#define AUDIO_U16MSB 0x1010
#define AUDIO_S16MSB 0x9010
#define AUDIO_U16 AUDIO_U16LSB
#define AUDIO_S16 AUDIO_S16LSB
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
#define AUDIO_U16SYS AUDIO_U16LSB
#define AUDIO_S16SYS AUDIO_S16LSB
#else
#define AUDIO_U16SYS AUDIO_U16MSB
#define AUDIO_S16SYS AUDIO_S16MSB
#endif

#define MIX_CHANNELS 8
#define MIX_DEFAULT_FREQUENCY 22050
#define MIX_DEFAULT_FORMAT AUDIO_S16SYS
#define MIX_DEFAULT_CHANNELS 2
#define MIX_MAX_VOLUME 128

typedef struct Mix_Chunk {
  int allocated;
  Uint8* abuf;
  Uint32 alen;
  Uint8 volume;
} Mix_Chunk;

#define Mix_LoadWAV_RW Door_Mix_LoadWAV_RW
#define Mix_LoadWAV(file) Mix_LoadWAV_RW(SDL_RWFromFile(file, "rb"), 1)
#define Mix_SetError SDL_SetError
#define Mix_GetError SDL_GetError

int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize);
int Mix_QuerySpec(int* frequency, Uint16* format, int* channels);
void Mix_CloseAudio(void);
int Mix_AllocateChannels(int numchans);
Mix_Chunk* Mix_LoadWAV_RW(SDL_RWops* src, int freesrc);
void Mix_FreeChunk(Mix_Chunk* chunk);
int Mix_Volume(int channel, int volume);
int Mix_VolumeChunk(Mix_Chunk* chunk, int volume);
int Mix_PlayChannelTimed(int channel, Mix_Chunk* chunk, int loops, int ticks);
#define Mix_PlayChannel(channel, chunk, loops) Mix_PlayChannelTimed(channel, chunk, loops, -1)
int Mix_HaltChannel(int channel);
int Mix_FadeOutChannel(int which, int ms);
int Mix_Playing(int channel);
Mix_Chunk* Mix_GetChunk(int channel);

#ifdef __cplusplus
}
#endif

#endif
