// One sequence of sprite frames with the play mode that tells an actor how to step through it.
// Shared between actors; the current frame lives in the actor.
#pragma once
#include <SDL/SDL.h>

const int maxAnimationFrames = 40;

// Play modes.
const int playStill = 0;
const int playLoop = 1;
const int playPingPong = 2;
const int playOnce = 3;
const int playHold = 4;
const int playLoopRange = 5;
const int playPingPongRange = 6;

class Animation {
 public:
  explicit Animation(int playMode);
  ~Animation();
  Animation(const Animation&) = delete;
  Animation& operator=(const Animation&) = delete;

  int LoadBMP(const char* path);
  int AddFrame(SDL_Surface* surface);
  int LoadBMPFromMemory(const void* data, int size);
  void SetColorKey(Uint32 flags, Uint8 r, Uint8 g, Uint8 b);

  // Frame at index, or null outside 0..frameCount-1.
  SDL_Surface* FrameAt(int index) const;

  int frameCount;
  SDL_Surface* frames[maxAnimationFrames];
  int playMode;
  int width;           // size of the frame added last
  int height;
  int firstLoopFrame;  // sub-range of play modes 5 and 6; -1 when unset
  int lastLoopFrame;
  int ownsFrames;      // the destructor frees the frames
};
