// A building site in the middle of a working day, for looking at it and for timing it:
// a set-up game with the camera, clock and floors chosen, and, when asked, two buses' worth
// of visitors on the scaffold and in the building, a balloon and the rooster.
#pragma once

struct SiteView {
  int camera = 440;       // viewScroll
  float clock = 330;      // game minutes since 07:00
  int floors = 6;         // buildLevel
  bool visitors = false;  // visitors, a balloon and the rooster in view
};

// Opens the 640x480x16 screen (the dummy video driver unless another is chosen) and reads
// folder/zandor.dat; returns false with a message on standard error when it cannot.
bool openSite(const char* folder);
// Sets up a fresh game and arranges it as described.
void arrangeSite(const SiteView& view);
