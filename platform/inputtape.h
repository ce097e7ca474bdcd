// The input tape of a recorded game: every reading the game took of the outside world (the
// tick count, the held keys, the event queue) and a mark for every picture it presented, in
// the order it took them. A record is a kind byte and a few small numbers; a tick reading
// close to the one before is a single byte and unchanged held keys cost two.
#pragma once
#include <SDL/SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

enum class TapeKind {
  ticks,     // a tick count reading
  heldKeys,  // a reading of the held-key array
  polled,    // a look into the event queue that does not wait
  waited,    // a wait for the next event
  frame,     // a picture presented, with the score and floors it showed
};

// One record as read back. Only the fields of its kind are meaningful.
struct TapeEntry {
  TapeKind kind = TapeKind::ticks;
  Uint32 ticks = 0;
  int result = 0;            // polled, waited: what the queue answered
  bool hasEvent = false;     // polled, waited: an event was taken off the queue
  SDL_Event event = {};
  int score = 0, floors = 0;  // frame
};

class TapeWriter {
 public:
  TapeWriter();
  void ticks(Uint32 now);
  void heldKeys(const Uint8* keys);  // an array of SDLK_LAST entries
  // The queue's answer; event is where the caller asked for the event (null: only whether one is there).
  void polled(int result, const SDL_Event* event);
  void waited(int result, const SDL_Event* event);
  void frame(int score, int floors);
  const std::vector<uint8_t>& bytes() const { return tape; }

 private:
  void queueAnswer(uint8_t kind, int result, const SDL_Event* event);
  void number(uint32_t value);
  void signedNumber(int32_t value);
  void event(const SDL_Event& event);

  std::vector<uint8_t> tape;
  Uint32 lastTicks = 0;
  Uint8 lastKeys[SDLK_LAST];
  int lastScore = 0, lastFloors = 0;
};

// Reads a tape record by record. Any malformed record stops it for good: every later read
// fails and damaged() says why it stopped.
class TapeReader {
 public:
  TapeReader(const uint8_t* bytes, size_t size);
  // The next record; false at the end of the tape or at a malformed record.
  bool next(TapeEntry* entry);
  bool atEnd() const { return position == size && !broken; }
  bool damaged() const { return broken; }
  // The held keys as of the last heldKeys record (all released before the first).
  const Uint8* heldKeys() const { return keys; }

 private:
  bool byte(uint8_t* value);
  bool number(uint32_t* value);
  bool signedNumber(int32_t* value);
  bool keyChanges();
  bool queueAnswer(TapeEntry* entry);
  bool event(SDL_Event* event);
  bool keyEvent(SDL_KeyboardEvent* key);
  bool motionEvent(SDL_MouseMotionEvent* motion);
  bool buttonEvent(SDL_MouseButtonEvent* button);
  bool fail();

  const uint8_t* bytes;
  size_t size;
  size_t position = 0;
  bool broken = false;
  Uint32 lastTicks = 0;
  Uint8 keys[SDLK_LAST];
  int lastScore = 0, lastFloors = 0;
};
