// The mixer for tests, opened on the audio driver SDL_AUDIODRIVER names, the dummy one by default.
#pragma once

// Opens the mixer with the game's twelve channels; false when no audio driver works.
bool openTestMixer();
void closeTestMixer();
