/*
 * Records a game by wrapping the platform hooks, and plays it again by answering those hooks from
 * the recorded tape. While recording, each wrapped hook calls the hook that was active before and
 * writes its answer to a TapeWriter; each presented picture also writes the score and floors.
 * While replaying, each hook takes the next TapeReader entry, which must be of the kind asked for.
 * Any mismatch, damage or running out ends the program through leaveTheRecording. The hooks are
 * plain function pointers, so they reach their state through the file-level recorder and player.
 * Start and stop or finish calls must bracket the game.
 */
#include "platform/replayhooks.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/display.h"
#include "platform/errorbox.h"
#include "platform/inputtape.h"
#include "platform/platform.h"
#include "state/gamestate.h"

namespace {

// A picture this late is drawn but not shown, so that a replay recorded on a faster machine
// keeps its pace on a slower one.
const Sint32 lateAfterMs = 40;

// Only ticks, keys, events, present and the seed are recorded; delay, the message box and exit
// stay the wrapped ones.
struct Recorder {
  PlatformHooks wrapped;
  TapeWriter tape;
  uint32_t seed = 0;
  uint32_t frames = 0;
};
std::unique_ptr<Recorder> recorder;

Uint32 recordTicks() {
  Uint32 now = recorder->wrapped.ticks();
  recorder->tape.ticks(now);
  return now;
}

Uint8* recordKeyState() {
  Uint8* keys = recorder->wrapped.keyState();
  recorder->tape.heldKeys(keys);
  return keys;
}

int recordPollEvent(SDL_Event* event) {
  int result = recorder->wrapped.pollEvent(event);
  recorder->tape.polled(result, event);
  return result;
}

int recordWaitEvent(SDL_Event* event) {
  int result = recorder->wrapped.waitEvent(event);
  recorder->tape.waited(result, event);
  return result;
}

void recordPresent(SDL_Surface* surface) {
  // The mark is written before the picture is shown and holds the global score and buildLevel as
  // they stand at that moment.
  recorder->tape.frame(score, buildLevel);
  recorder->frames++;
  recorder->wrapped.present(surface);
}

unsigned recordGameSeed() {
  // If the game draws a seed more than once, the last one drawn is what stopRecording hands over.
  recorder->seed = recorder->wrapped.gameSeed();
  return recorder->seed;
}

struct Player {
  // Members start in declaration order, so tape is a copy owned here before reader points into it.
  explicit Player(const std::vector<uint8_t>& recorded) : tape(recorded), reader(tape.data(), tape.size()) {}
  PlatformHooks wrapped;
  std::vector<uint8_t> tape;
  TapeReader reader;
  uint32_t seed = 0;
  ReplayViewing viewing;
  uint32_t frames = 0;
  // The held keys are copied into this array, so the pointer the game gets stays valid until the
  // next key reading.
  Uint8 keys[SDLK_LAST] = {};
  bool paceStarted = false;
  // With firstTicks and lastTicks, this maps recorded time onto the real clock for pacing.
  Uint32 paceOrigin = 0;  // the real clock at the first recorded tick reading
  Uint32 firstTicks = 0, lastTicks = 0;
};
std::unique_ptr<Player> player;

const char* readingName(TapeKind kind) {
  switch (kind) {
    case TapeKind::ticks: return "a tick reading";
    case TapeKind::heldKeys: return "the held keys";
    case TapeKind::polled: return "a look into the event queue";
    case TapeKind::waited: return "a wait for an event";
    case TapeKind::frame: return "a finished picture";
  }
  // Reached only for a value outside the listed kinds.
  return "something unknown";
}

void restoreWrappedHooks() {
  // The hooks are put back before player is reset; the code that follows then runs on the wrapped
  // hooks, and a null player tells passViewerEvents to stop.
  setPlatformHooks(player->wrapped);
  player.reset();
}

[[noreturn]] void leaveTheRecording(const std::string& what) {
  // frames counts the pictures already presented, so the failure is in the next one. The text is
  // built before restoreWrappedHooks resets player.
  std::string text = "The replay left the recorded game at frame " + std::to_string(player->frames + 1) + ": " +
                     what + ".\n";
  restoreWrappedHooks();
  showErrorBox(text.c_str());
  platformExit(1);
}

TapeEntry nextReading(TapeKind kind) {
  TapeEntry entry;
  if (!player->reader.next(&entry)) {
    // A damaged tape and a tape used up are told apart; both calls end the program.
    if (player->reader.damaged()) leaveTheRecording("the recording is damaged there");
    leaveTheRecording(std::string("the game asks for ") + readingName(kind) + " after the end of the recording");
  }
  if (entry.kind != kind) {
    leaveTheRecording(std::string("the game asks for ") + readingName(kind) + " where the recording has " +
                      readingName(entry.kind));
  }
  return entry;
}

Uint32 replayTicks() {
  TapeEntry entry = nextReading(TapeKind::ticks);
  // The first tick reading anchors the pacing. If the first recorded value is 1000 and the real
  // clock then reads 5000, a later recorded 1600 falls due at real 5600.
  if (!player->paceStarted) {
    player->paceStarted = true;
    player->paceOrigin = player->wrapped.ticks();
    player->firstTicks = entry.ticks;
  }
  player->lastTicks = entry.ticks;
  return entry.ticks;
}

Uint8* replayKeyState() {
  // The entry only confirms the kind; the key bytes come from the reader.
  nextReading(TapeKind::heldKeys);
  std::copy(player->reader.heldKeys(), player->reader.heldKeys() + SDLK_LAST, player->keys);
  return player->keys;
}

// In the window the pointer goes where the player moved and clicked it, so the viewer sees the aim.
void showRecordedPointer(const SDL_Event& event) {
  if (event.type == SDL_MOUSEMOTION) warpPointerToPicture(event.motion.x, event.motion.y);
  if (event.type == SDL_MOUSEBUTTONDOWN) warpPointerToPicture(event.button.x, event.button.y);
}

// The recording took an event off the queue exactly when the game asks with a place to put it.
int queueAnswer(TapeKind kind, SDL_Event* event) {
  TapeEntry entry = nextReading(kind);
  // With a result of 0 no event was taken, so a null or non-null pointer doesn't matter.
  // Otherwise, polling with a null pointer where the recording took an event, or the reverse,
  // leaves the recording.
  if (entry.result != 0 && entry.hasEvent != (event != nullptr)) {
    leaveTheRecording(entry.hasEvent ? "the game only asks whether an event is there where the recording took one"
                                     : "the game takes an event where the recording only asked whether one was there");
  }
  if (entry.hasEvent) {
    *event = entry.event;
    if (player->viewing.recordedPace) showRecordedPointer(entry.event);
  }
  return entry.result;
}

int replayPollEvent(SDL_Event* event) { return queueAnswer(TapeKind::polled, event); }
int replayWaitEvent(SDL_Event* event) { return queueAnswer(TapeKind::waited, event); }

void passViewerEvents() {
  if (!player->viewing.viewerEvent) return;
  // The handler may end the replay through abandonReplaying, which resets player, so the loop
  // checks player each time round.
  SDL_Event event;
  while (player && player->wrapped.pollEvent(&event)) player->viewing.viewerEvent(event);
}

// Waits for the picture's recorded moment; false when that moment is already well past. The
// viewer's keys wait until the picture is shown: full screen replaces the surface it goes to.
bool keepRecordedPace() {
  if (!player->paceStarted) return true;
  // Unsigned subtraction keeps the offset right even if the tick counter wraps.
  Uint32 due = player->paceOrigin + (player->lastTicks - player->firstTicks);
  for (;;) {
    // A negative late value means the moment is still ahead: the loop sleeps the difference and
    // measures again. At 55 ms late it returns false, and the picture is counted but not shown.
    Sint32 late = static_cast<Sint32>(player->wrapped.ticks() - due);
    if (late >= 0) return late <= lateAfterMs;
    player->wrapped.delay(static_cast<Uint32>(-late));
  }
}

void checkPicture(const char* what, int shown, int recorded) {
  if (shown == recorded) return;
  leaveTheRecording(std::string("the picture shows ") + what + " " + std::to_string(shown) +
                    " where the recording has " + std::to_string(recorded));
}

void replayPresent(SDL_Surface* surface) {
  TapeEntry entry = nextReading(TapeKind::frame);
  // Both checks run before pacing, so a differing picture ends the replay without waiting.
  checkPicture("score", score, entry.score);
  checkPicture("floors", buildLevel, entry.floors);
  bool onTime = !player->viewing.recordedPace || keepRecordedPace();
  // Counted whether or not it is shown, so the frame numbers in messages and finishReplaying's
  // count match the recording.
  player->frames++;
  if (onTime) player->wrapped.present(surface);
  if (player->viewing.recordedPace) passViewerEvents();
}

// The recorded game's time comes from the tape; waiting would only slow the replay down.
void replayDelay(Uint32) {}

// The seed comes from startReplaying, whatever the wrapped hook would give.
unsigned replayGameSeed() { return player->seed; }

}  // namespace

void startRecording() {
  recorder = std::make_unique<Recorder>();
  recorder->wrapped = currentPlatformHooks();
  // Starts from a copy of the current hooks, so the unreplaced ones keep working as before.
  PlatformHooks hooks = recorder->wrapped;
  hooks.ticks = recordTicks;
  hooks.keyState = recordKeyState;
  hooks.pollEvent = recordPollEvent;
  hooks.waitEvent = recordWaitEvent;
  hooks.present = recordPresent;
  hooks.gameSeed = recordGameSeed;
  setPlatformHooks(hooks);
}

RecordedInputs stopRecording() {
  RecordedInputs inputs;
  if (!recorder) return inputs;
  // Hooks put in since (a test's fresh platform) stay; the recording's own go.
  if (currentPlatformHooks().present == recordPresent) setPlatformHooks(recorder->wrapped);
  inputs.seed = recorder->seed;
  inputs.tape = recorder->tape.bytes();
  inputs.frames = recorder->frames;
  recorder.reset();
  return inputs;
}

void startReplaying(const std::vector<uint8_t>& tape, uint32_t seed, const ReplayViewing& viewing) {
  player = std::make_unique<Player>(tape);
  player->wrapped = currentPlatformHooks();
  player->seed = seed;
  player->viewing = viewing;
  PlatformHooks hooks = player->wrapped;
  hooks.ticks = replayTicks;
  // Delay becomes a no-op; recorded pacing waits through the wrapped delay in keepRecordedPace
  // instead.
  hooks.delay = replayDelay;
  hooks.keyState = replayKeyState;
  hooks.pollEvent = replayPollEvent;
  hooks.waitEvent = replayWaitEvent;
  hooks.present = replayPresent;
  hooks.gameSeed = replayGameSeed;
  setPlatformHooks(hooks);
}

uint32_t finishReplaying() {
  if (!player) return 0;
  // Entries left on the tape mean the game ended earlier than recorded; the end of a damaged tape
  // is reported as damage.
  if (!player->reader.atEnd()) {
    leaveTheRecording(player->reader.damaged() ? "the recording is damaged there"
                                               : "the game is over where the recording goes on");
  }
  uint32_t frames = player->frames;
  restoreWrappedHooks();
  return frames;
}

void abandonReplaying() {
  // Puts the hooks back without checking that the tape was used up.
  if (player) restoreWrappedHooks();
}
