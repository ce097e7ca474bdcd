// The keys that act on the window and the program around the game rather than on the screen
// shown: F11 sound, F12 (or Alt+Enter) full screen, Page Up and Page Down the window's size,
// Home iconify, Print screenshot. Every screen hands its events here first; one table says what
// each of these keys does on each screen. Only the window's size chosen here is kept in the
// settings file; sound and full screen are switched for the run.
#pragma once
#include <SDL/SDL.h>

// The screens, each with its own row of the table; `viewer` is the person watching a recorded
// game, whose own keys work beside the recorded ones.
enum class WindowScreen { titleMenu, reveal, opening, play, fadeOut, results, viewer };

enum class WindowKeyResult {
  other,         // not a window key on this screen: the screen handles the event itself
  handled,       // a window key, done
  newScreen,     // a window key that changed the output (full screen or back, the window's size)
  heldBackPress, // an Alt let go alone on the results screen: its press, held back in case Enter
                 // joined it, counts now as the screen's key press
};

// Acts on a press or release of a window key of this screen. F11, F12, Home and the size keys
// act when released, Print (where it is an event key) when pressed. Alt+Enter switches once
// for each press of Enter, however long it is held: on the press where presses arrive, else
// (during play) when Enter is let go, whichever of the two keys goes first.
WindowKeyResult handleWindowKey(const SDL_Event& event, WindowScreen where);
// The window keys that act for as long as they are held (during play, Print), and the held keys
// that tell an Alt+Enter during play whose Alt is let go before Enter.
void handleHeldWindowKeys(const Uint8* keys, WindowScreen where);

// Switches the delivery of key presses on or off (play has none). SDL empties its event queue
// when it does, so the window keys then look at the keyboard for the keys they wait on.
void deliverKeyPresses(bool on);
// Events were taken off the queue without passing through handleWindowKey: a release among
// them must not leave Alt+Enter waiting for it, so the window keys look at the keyboard.
void windowKeyEventsDropped();

// While a recorded game is shown its keys come from the recording: they still do to the game
// what they did (F11 its sound, Home mutes it and ends the game) but leave the viewer's window,
// display, files and settings alone. The viewer's own keys (WindowScreen::viewer) work as in play.
void setWindowKeysFromRecording(bool fromRecording);
