// The mixer for tests, opened on whatever audio driver SDL_AUDIODRIVER names (dummy under CTest).
#pragma once

// Opens the mixer with the game's twelve channels; false when no audio driver works.
bool openTestMixer();
void closeTestMixer();
