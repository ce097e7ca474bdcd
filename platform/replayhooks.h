// Recording a game through the platform hooks, and playing it again from its recording.
// A recording wraps the hooks active when it starts: the game goes on as before while every
// reading it takes goes onto an input tape, with a mark carrying the score and the floors for
// every picture. A replay answers the same readings from a tape in the same order. Where the
// game asks for another kind of reading or for more than was recorded, or a picture shows
// another score or floor count than the recorded one, the replay has left the recorded game:
// it reports the frame and what differed, and ends the program with code 1.
#pragma once
#include <SDL/SDL.h>

#include <cstdint>
#include <vector>

struct RecordedInputs {
  uint32_t seed = 0;          // the seed the game's set-up drew
  std::vector<uint8_t> tape;
  uint32_t frames = 0;        // pictures presented
};

void startRecording();
// Puts the wrapped hooks back (unless other hooks were put in since) and hands over what was
// recorded.
RecordedInputs stopRecording();

struct ReplayViewing {
  // Each picture waits for its recorded moment on the real clock (one already well past is not
  // shown), and the pointer follows the recorded mouse; otherwise as fast as possible.
  bool recordedPace = false;
  // The viewer's own events from the real queue, read at every picture while recordedPace holds
  // (the recorded game's events come from the tape); null reads none.
  void (*viewerEvent)(const SDL_Event& event) = nullptr;
};

void startReplaying(const std::vector<uint8_t>& tape, uint32_t seed, const ReplayViewing& viewing);
// The game is over: the tape must be used up (else the replay has left the recorded game).
// Puts the wrapped hooks back and returns the number of pictures shown.
uint32_t finishReplaying();
// Puts the wrapped hooks back at once (the viewer stopped the replay).
void abandonReplaying();
