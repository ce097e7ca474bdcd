// The keys that act on the window and the program around the game rather than on the screen
// shown: F11 sound, F12 full screen, Home iconify, Print screenshot. Every screen hands its
// events here first; one table says what each of these keys does on each screen.
#pragma once
#include <SDL/SDL.h>

// The screens, each with its own row of the table.
enum class WindowScreen { titleMenu, reveal, opening, play, fadeOut, results };

enum class WindowKeyResult {
  other,      // not a window key on this screen: the screen handles the event itself
  handled,    // a window key, done
  newScreen,  // a window key that replaced the display surface (full screen or back)
};

// Acts on a press or release of a window key of this screen. F11, F12 and Home act when
// released, Print (where it is an event key) when pressed.
WindowKeyResult handleWindowKey(const SDL_Event& event, WindowScreen where);
// The window keys that act for as long as they are held (during play, Print).
void handleHeldWindowKeys(const Uint8* keys, WindowScreen where);
