/*
 * Encodes and decodes the input tape as a byte stream. TapeWriter appends each reading as a kind
 * byte followed by numbers stored seven bits at a time, and keeps the last ticks, held keys, score
 * and floors so that only differences are written. TapeReader walks the same bytes with the same
 * running state, so records must be read in the order they were written, since each value depends
 * on those before it. Signed differences use a zigzag form so that small negative values stay as
 * short as small positive ones. Every read goes through byte(), which marks the reader broken at
 * the first short or impossible field.
 */
#include "platform/inputtape.h"

#include <cstring>

namespace {

// Kind bytes. Below ticksFar the byte itself is a tick reading that many milliseconds after the
// one before: a game reads the clock many times per picture, nearly always the same value.
const uint8_t ticksFar = 0x80;
// Every kind byte must stay at or above ticksFar, or it would be read back as a tick difference.
const uint8_t heldKeysKind = 0x81;
const uint8_t polledKind = 0x82;
const uint8_t waitedKind = 0x83;
const uint8_t frameKind = 0x84;

// How the queue answered.
const uint8_t answerNone = 0;      // nothing there (or a failed wait)
const uint8_t answerEvent = 1;     // an event, taken off the queue
const uint8_t answerPending = 2;   // something there; the caller only asked whether

// Four bytes carry only 28 bits, so the top four bits of a 32-bit number need a fifth byte;
// 0xFFFFFFFF takes all five.
const int numberBytesMost = 5;     // a 32-bit number in seven-bit groups
// The upper bound for decoded values that SDL_Event keeps in 16-bit fields (mod, unicode, mouse
// coordinates).
const uint32_t largestField16 = 0xFFFF;

// Gives small magnitudes of either sign small unsigned codes (0→0, -1→1, 1→2, -2→3); value >> 31
// spreads the sign bit over the whole word.
uint32_t zigzag(int32_t value) {
  return (static_cast<uint32_t>(value) << 1) ^ static_cast<uint32_t>(value >> 31);
}

// The low bit picks the sign and 0u - 1 gives all ones to flip the rest: 3 → 1 ^ 0xFFFFFFFF = -2.
int32_t unzigzag(uint32_t value) { return static_cast<int32_t>((value >> 1) ^ (0u - (value & 1))); }

// Differences of two ints wrap like the 32-bit numbers they are stored as.
int32_t difference(int now, int before) {
  // Unsigned subtraction makes the wrap defined: now = INT_MIN and before = INT_MAX give 1.
  return static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(before));
}

// Undoes difference, so plus(before, difference(now, before)) == now for any two ints.
int plus(int before, int32_t delta) {
  return static_cast<int>(static_cast<uint32_t>(before) + static_cast<uint32_t>(delta));
}

bool isKeyEvent(Uint8 type) { return type == SDL_KEYDOWN || type == SDL_KEYUP; }
bool isButtonEvent(Uint8 type) { return type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP; }

}  // namespace

// Writer and reader both start with every key released, so the first heldKeys record lists only
// the keys held at that moment.
TapeWriter::TapeWriter() { std::memset(lastKeys, 0, sizeof lastKeys); }

// Unsigned subtraction keeps the difference small across a wrapped counter. Readings 1000 then
// 1016 write the single byte 0x10; a gap of 300 writes ticksFar, then 0xAC 0x02.
void TapeWriter::ticks(Uint32 now) {
  Uint32 delta = now - lastTicks;
  lastTicks = now;
  if (delta < ticksFar) {
    tape.push_back(static_cast<uint8_t>(delta));
    return;
  }
  tape.push_back(ticksFar);
  number(delta);
}

// The count goes first because the reader needs it before the pairs; each changed key then writes
// its index and new state and updates lastKeys.
void TapeWriter::heldKeys(const Uint8* keys) {
  uint32_t changes = 0;
  for (int key = 0; key < SDLK_LAST; key++) changes += keys[key] != lastKeys[key];
  tape.push_back(heldKeysKind);
  number(changes);
  for (int key = 0; key < SDLK_LAST; key++) {
    if (keys[key] == lastKeys[key]) continue;
    number(static_cast<uint32_t>(key));
    tape.push_back(keys[key]);
    lastKeys[key] = keys[key];
  }
}

void TapeWriter::polled(int result, const SDL_Event* event) { queueAnswer(polledKind, result, event); }
void TapeWriter::waited(int result, const SDL_Event* event) { queueAnswer(waitedKind, result, event); }

// An unchanged score or floor count costs one byte, its zigzagged difference of zero.
void TapeWriter::frame(int score, int floors) {
  tape.push_back(frameKind);
  signedNumber(difference(score, lastScore));
  signedNumber(difference(floors, lastFloors));
  lastScore = score;
  lastFloors = floors;
}

// A zero result records answerNone even when an event pointer was passed; a nonzero result with a
// null pointer means the caller only asked whether something is waiting.
void TapeWriter::queueAnswer(uint8_t kind, int result, const SDL_Event* event) {
  tape.push_back(kind);
  if (result == 0) {
    tape.push_back(answerNone);
  } else if (!event) {
    tape.push_back(answerPending);
  } else {
    tape.push_back(answerEvent);
    this->event(*event);
  }
}

// Little-endian seven-bit groups, with the high bit set on every byte but the last: 200 becomes
// 0xC8 0x01.
void TapeWriter::number(uint32_t value) {
  while (value >= 0x80) {
    tape.push_back(static_cast<uint8_t>(value | 0x80));
    value >>= 7;
  }
  tape.push_back(static_cast<uint8_t>(value));
}

void TapeWriter::signedNumber(int32_t value) { number(zigzag(value)); }

// Only the fields the event's type uses are kept; the rest comes back as zero.
void TapeWriter::event(const SDL_Event& event) {
  // The type byte comes first so the reader knows which fields follow; each branch must match
  // TapeReader::event field for field and in the same order.
  tape.push_back(event.type);
  if (isKeyEvent(event.type)) {
    tape.insert(tape.end(), {event.key.which, event.key.state, event.key.keysym.scancode});
    number(event.key.keysym.sym);
    number(event.key.keysym.mod);
    number(event.key.keysym.unicode);
  } else if (event.type == SDL_MOUSEMOTION) {
    tape.insert(tape.end(), {event.motion.which, event.motion.state});
    number(event.motion.x);
    number(event.motion.y);
    signedNumber(event.motion.xrel);
    signedNumber(event.motion.yrel);
  } else if (isButtonEvent(event.type)) {
    tape.insert(tape.end(), {event.button.which, event.button.button, event.button.state});
    number(event.button.x);
    number(event.button.y);
  } else if (event.type == SDL_ACTIVEEVENT) {
    tape.insert(tape.end(), {event.active.gain, event.active.state});
  } else if (event.type == SDL_VIDEORESIZE) {
    signedNumber(event.resize.w);
    signedNumber(event.resize.h);
  }
}

// Only the pointer is kept, so the bytes must stay valid for as long as the reader is used.
TapeReader::TapeReader(const uint8_t* bytes, size_t size) : bytes(bytes), size(size) {
  std::memset(keys, 0, sizeof keys);
}

bool TapeReader::next(TapeEntry* entry) {
  uint8_t kind;
  // End of tape and a broken reader both return false here; atEnd() and damaged() tell the two
  // apart. The entry is reset so that fields of other kinds read as defaults.
  if (broken || position == size || !byte(&kind)) return false;
  *entry = TapeEntry();
  // The running lastTicks rebuilds absolute readings: after 1000, the bytes 0x10 and 0x05 give
  // 1016 and then 1021.
  if (kind < ticksFar) {
    entry->kind = TapeKind::ticks;
    entry->ticks = lastTicks += kind;
    return true;
  }
  switch (kind) {
    case ticksFar: {
      uint32_t delta;
      if (!number(&delta)) return false;
      entry->kind = TapeKind::ticks;
      entry->ticks = lastTicks += delta;
      return true;
    }
    case heldKeysKind:
      entry->kind = TapeKind::heldKeys;
      return keyChanges();
    case polledKind:
      entry->kind = TapeKind::polled;
      return queueAnswer(entry);
    case waitedKind:
      entry->kind = TapeKind::waited;
      return queueAnswer(entry);
    case frameKind: {
      int32_t scoreDelta, floorsDelta;
      if (!signedNumber(&scoreDelta) || !signedNumber(&floorsDelta)) return false;
      entry->kind = TapeKind::frame;
      entry->score = lastScore = plus(lastScore, scoreDelta);
      entry->floors = lastFloors = plus(lastFloors, floorsDelta);
      return true;
    }
    // Kind bytes above frameKind mean nothing and break the reader.
    default: return fail();
  }
}

bool TapeReader::byte(uint8_t* value) {
  if (broken || position >= size) return fail();
  *value = bytes[position++];
  return true;
}

bool TapeReader::number(uint32_t* value) {
  *value = 0;
  for (int i = 0; i < numberBytesMost; i++) {
    uint8_t part;
    if (!byte(&part)) return false;
    // A fifth byte may carry only the top four bits (28 + 4 = 32), so anything above 0x0F fails,
    // including a set continuation bit.
    if (i == numberBytesMost - 1 && part > 0x0F) return fail();  // more than 32 bits
    *value |= static_cast<uint32_t>(part & 0x7F) << (7 * i);
    if (!(part & 0x80)) return true;
  }
  return fail();
}

bool TapeReader::signedNumber(int32_t* value) {
  uint32_t stored;
  if (!number(&stored)) return false;
  *value = unzigzag(stored);
  return true;
}

bool TapeReader::keyChanges() {
  uint32_t changes;
  if (!number(&changes)) return false;
  for (uint32_t i = 0; i < changes; i++) {
    uint32_t key;
    uint8_t value;
    if (!number(&key) || !byte(&value)) return false;
    // The key index comes from the tape, so it is checked before it indexes keys.
    if (key >= SDLK_LAST) return fail();
    keys[key] = value;
  }
  return true;
}

bool TapeReader::queueAnswer(TapeEntry* entry) {
  uint8_t answer;
  if (!byte(&answer)) return false;
  // Pending and event answers both come back as result 1, whatever nonzero value the game got when
  // recording.
  switch (answer) {
    case answerNone: entry->result = 0; return true;
    case answerPending: entry->result = 1; return true;
    case answerEvent:
      entry->result = 1;
      entry->hasEvent = true;
      return event(&entry->event);
    default: return fail();
  }
}

bool TapeReader::event(SDL_Event* event) {
  uint8_t type;
  if (!byte(&type)) return false;
  // Checked before it is stored, so no out-of-range type reaches the caller.
  if (type >= SDL_NUMEVENTS) return fail();
  event->type = type;
  if (isKeyEvent(type)) return keyEvent(&event->key);
  if (type == SDL_MOUSEMOTION) return motionEvent(&event->motion);
  if (isButtonEvent(type)) return buttonEvent(&event->button);
  if (type == SDL_ACTIVEEVENT) return byte(&event->active.gain) && byte(&event->active.state);
  if (type == SDL_VIDEORESIZE) return signedNumber(&event->resize.w) && signedNumber(&event->resize.h);
  return true;  // the other kinds carry nothing the game reads
}

bool TapeReader::keyEvent(SDL_KeyboardEvent* key) {
  uint32_t sym, mod, unicode;
  if (!byte(&key->which) || !byte(&key->state) || !byte(&key->keysym.scancode)) return false;
  if (!number(&sym) || !number(&mod) || !number(&unicode)) return false;
  // sym must be a valid SDLKey; mod and unicode must fit their 16-bit fields.
  if (sym >= SDLK_LAST || mod > largestField16 || unicode > largestField16) return fail();
  key->keysym.sym = static_cast<SDLKey>(sym);
  key->keysym.mod = static_cast<SDLMod>(mod);
  key->keysym.unicode = static_cast<Uint16>(unicode);
  return true;
}

bool TapeReader::motionEvent(SDL_MouseMotionEvent* motion) {
  uint32_t x, y;
  int32_t stepX, stepY;
  if (!byte(&motion->which) || !byte(&motion->state)) return false;
  if (!number(&x) || !number(&y) || !signedNumber(&stepX) || !signedNumber(&stepY)) return false;
  // The steps must survive narrowing to Sint16: a recorded 40000 would change, so it breaks the
  // tape.
  if (x > largestField16 || y > largestField16 || stepX != static_cast<Sint16>(stepX) ||
      stepY != static_cast<Sint16>(stepY))
    return fail();
  motion->x = static_cast<Uint16>(x);
  motion->y = static_cast<Uint16>(y);
  motion->xrel = static_cast<Sint16>(stepX);
  motion->yrel = static_cast<Sint16>(stepY);
  return true;
}

bool TapeReader::buttonEvent(SDL_MouseButtonEvent* button) {
  uint32_t x, y;
  if (!byte(&button->which) || !byte(&button->button) || !byte(&button->state)) return false;
  if (!number(&x) || !number(&y)) return false;
  if (x > largestField16 || y > largestField16) return fail();
  button->x = static_cast<Uint16>(x);
  button->y = static_cast<Uint16>(y);
  return true;
}

// Once broken is set, every later byte() call fails at once, so one malformed field stops the
// whole reader.
bool TapeReader::fail() {
  broken = true;
  return false;
}
