// One whole load of an archive held in memory, the way the program goes through it: the scene
// set-up from the bytes and, when that loads without an error, one frame of the title menu,
// the set-up of a game and one frame of play with the HUD. The fuzz target and the test that
// replays its corpus share it.
#pragma once
#include <cstddef>

// Needs the 640x480x16 screen, the mixer and the fake platform (tests/support); leaves no
// game actor behind. True when the scene loaded and the frames were drawn.
bool loadAndPlayOneFrame(const unsigned char* bytes, size_t size);
