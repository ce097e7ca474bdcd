/*
 * Round-trips every kind of input reading through TapeWriter and TapeReader. The readings are
 * written, then read back from the writer's bytes, and each field is compared. The tests also
 * check the byte cost of repeated readings. Finally, malformed byte sequences must stop the reader
 * for good, with damaged() true and atEnd() false, unlike a clean end of tape.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <ostream>
#include <vector>

#include "platform/inputtape.h"

namespace {

// The whole union is zeroed so that unused fields and padding match in the memcmp of events read
// back.
SDL_Event blankEvent(Uint8 type) {
  SDL_Event event;
  std::memset(&event, 0, sizeof event);
  event.type = type;
  return event;
}

// Scancode, modifiers and character are all set to values other than zero, so each of them must
// survive the tape.
SDL_Event keyEvent(Uint8 type, SDLKey key, Uint16 unicode) {
  SDL_Event event = blankEvent(type);
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = 38;
  event.key.keysym.sym = key;
  event.key.keysym.mod = static_cast<SDLMod>(KMOD_LSHIFT | KMOD_NUM);
  event.key.keysym.unicode = unicode;
  return event;
}

// The position sits at the last pixel of a 640x480 field, with a large negative step, to test
// bounds and signs.
SDL_Event motionEvent() {
  SDL_Event event = blankEvent(SDL_MOUSEMOTION);
  event.motion.state = SDL_BUTTON(1);
  event.motion.x = 639;
  event.motion.y = 479;
  event.motion.xrel = -300;
  event.motion.yrel = 2;
  return event;
}

SDL_Event buttonEvent() {
  SDL_Event event = blankEvent(SDL_MOUSEBUTTONDOWN);
  event.button.button = SDL_BUTTON_RIGHT;
  event.button.state = SDL_PRESSED;
  event.button.x = 321;
  event.button.y = 12;
  return event;
}

SDL_Event activeEvent() {
  SDL_Event event = blankEvent(SDL_ACTIVEEVENT);
  event.active.gain = 1;
  event.active.state = SDL_APPINPUTFOCUS;
  return event;
}

SDL_Event resizeEvent() {
  SDL_Event event = blankEvent(SDL_VIDEORESIZE);
  event.resize.w = 800;
  event.resize.h = 600;
  return event;
}

// Readings as a game takes them: what the writer got and what the reader must give back.
struct Reading {
  TapeKind kind;
  Uint32 ticks;
  std::vector<SDLKey> held;  // heldKeys: the keys down
  int result;
  bool withEvent;
  SDL_Event event;
  int score, floors;
};

Reading ticks(Uint32 now) { return {TapeKind::ticks, now, {}, 0, false, {}, 0, 0}; }
Reading held(std::vector<SDLKey> keys) { return {TapeKind::heldKeys, 0, keys, 0, false, {}, 0, 0}; }
Reading polled(int result, bool withEvent, SDL_Event event = {}) {
  return {TapeKind::polled, 0, {}, result, withEvent, event, 0, 0};
}
// A waited reading always carries result 1 and an event.
Reading waited(SDL_Event event) { return {TapeKind::waited, 0, {}, 1, true, event, 0, 0}; }
Reading frame(int score, int floors) { return {TapeKind::frame, 0, {}, 0, false, {}, score, floors}; }

// The key array has SDLK_LAST entries, with 1 for each held key and 0 elsewhere, as the writer
// expects.
void write(TapeWriter& writer, const Reading& reading) {
  Uint8 keys[SDLK_LAST] = {};
  for (SDLKey key : reading.held) keys[key] = 1;
  switch (reading.kind) {
    case TapeKind::ticks: writer.ticks(reading.ticks); break;
    case TapeKind::heldKeys: writer.heldKeys(keys); break;
    // When withEvent is false, null is passed in place of an event.
    case TapeKind::polled: writer.polled(reading.result, reading.withEvent ? &reading.event : nullptr); break;
    case TapeKind::waited: writer.waited(reading.result, &reading.event); break;
    case TapeKind::frame: writer.frame(reading.score, reading.floors); break;
  }
}

TEST(InputTape, EveryKindOfReadingComesBackAsItWasTaken) {
  // The sequence includes repeats, a clock that goes back, extreme tick and score values, and the
  // highest key.
  const std::vector<Reading> readings = {
      ticks(1000),
      ticks(1000),
      ticks(1127),
      ticks(1128 + 127),
      ticks(900),  // a clock that went back: the difference wraps
      ticks(UINT_MAX),
      ticks(3),
      held({SDLK_LEFT}),
      held({SDLK_LEFT}),
      held({SDLK_RIGHT, SDLK_ESCAPE, static_cast<SDLKey>(SDLK_LAST - 1)}),
      held({}),
      polled(0, true),
      polled(1, true, keyEvent(SDL_KEYDOWN, SDLK_a, 'A')),
      polled(1, true, keyEvent(SDL_KEYUP, SDLK_F12, 0)),
      polled(1, false),
      polled(1, true, motionEvent()),
      polled(1, true, buttonEvent()),
      polled(1, true, activeEvent()),
      polled(1, true, resizeEvent()),
      polled(1, true, blankEvent(SDL_QUIT)),
      polled(1, true, blankEvent(SDL_USEREVENT)),
      waited(keyEvent(SDL_KEYUP, SDLK_SPACE, 0)),
      frame(0, 3),
      frame(0, 3),
      frame(12500, 4),
      frame(-250, 0),
      frame(INT_MAX, 10),
      frame(INT_MIN, 0),
  };
  TapeWriter writer;
  for (const Reading& reading : readings) write(writer, reading);

  // The reader works directly on the writer's buffer.
  TapeReader reader(writer.bytes().data(), writer.bytes().size());
  for (size_t i = 0; i < readings.size(); i++) {
    SCOPED_TRACE(i);
    const Reading& wanted = readings[i];
    TapeEntry entry;
    ASSERT_TRUE(reader.next(&entry));
    ASSERT_EQ(wanted.kind, entry.kind);
    switch (wanted.kind) {
      case TapeKind::ticks: EXPECT_EQ(wanted.ticks, entry.ticks); break;
      case TapeKind::heldKeys:
        for (int key = 0; key < SDLK_LAST; key++) {
          // A key must read as down only if it is in the held list. The state comes from
          // reader.heldKeys(), not from the entry.
          bool down = std::find(wanted.held.begin(), wanted.held.end(), key) != wanted.held.end();
          EXPECT_EQ(down ? 1 : 0, reader.heldKeys()[key]) << "key " << key;
        }
        break;
      case TapeKind::polled:
      case TapeKind::waited:
        EXPECT_EQ(wanted.result, entry.result);
        // An event is expected only when the result is nonzero and one was given, so polled(0,
        // true) comes back without one.
        EXPECT_EQ(wanted.result != 0 && wanted.withEvent, entry.hasEvent);
        if (entry.hasEvent) {
          // Comparing the raw bytes relies on blankEvent having zeroed the unused parts of the
          // event.
          EXPECT_EQ(0, std::memcmp(&wanted.event, &entry.event, sizeof entry.event));
        }
        break;
      case TapeKind::frame:
        EXPECT_EQ(wanted.score, entry.score);
        EXPECT_EQ(wanted.floors, entry.floors);
        break;
    }
  }
  // A clean end of tape: next fails, atEnd is true and damaged is false.
  TapeEntry beyond;
  EXPECT_FALSE(reader.next(&beyond));
  EXPECT_TRUE(reader.atEnd());
  EXPECT_FALSE(reader.damaged());
}

// A game reads the clock many times per picture: a repeated reading costs one byte, unchanged
// held keys two, a picture with the same score and floors three.
TEST(InputTape, RepeatedReadingsCostOneToThreeBytes) {
  TapeWriter writer;
  Uint8 keys[SDLK_LAST] = {};
  writer.ticks(70000);
  writer.heldKeys(keys);
  writer.frame(0, 3);
  // The baseline already holds one reading of each compared kind, so later growth counts only
  // repeats.
  size_t first = writer.bytes().size();
  writer.ticks(70000);
  EXPECT_EQ(first + 1, writer.bytes().size());
  // A clock one tick later also costs a single byte.
  writer.ticks(70001);
  EXPECT_EQ(first + 2, writer.bytes().size());
  writer.heldKeys(keys);
  EXPECT_EQ(first + 4, writer.bytes().size());
  writer.frame(0, 3);
  EXPECT_EQ(first + 7, writer.bytes().size());
}

// goodRecords is how many calls to next must succeed before the damage is reached.
struct MalformedCase {
  const char* name;
  std::vector<uint8_t> bytes;
  int goodRecords;  // read before the damage
};
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

class MalformedTape : public ::testing::TestWithParam<MalformedCase> {};

// The reader stops at the first record it cannot make sense of, and stays stopped.
TEST_P(MalformedTape, StopsTheReaderForGood) {
  const MalformedCase& c = GetParam();
  TapeReader reader(c.bytes.data(), c.bytes.size());
  TapeEntry entry;
  for (int i = 0; i < c.goodRecords; i++) ASSERT_TRUE(reader.next(&entry)) << "record " << i;

  // At damage, the reader fails, reports damaged and not atEnd, and a second next still fails.
  EXPECT_FALSE(reader.next(&entry));
  EXPECT_TRUE(reader.damaged());
  EXPECT_FALSE(reader.atEnd());
  EXPECT_FALSE(reader.next(&entry));
}

// Event types are named so the byte lists below show which event each case builds.
const uint8_t keyDown = SDL_KEYDOWN, motion = SDL_MOUSEMOTION;

// Each case gives raw tape bytes and how many records read fine before the flaw its name
// describes.
INSTANTIATE_TEST_SUITE_P(
    Records, MalformedTape,
    ::testing::Values(
        MalformedCase{"UnknownKind", {0x05, 0x85}, 1},
        MalformedCase{"NumberOfMoreThan32Bits", {0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0x10}, 0},
        MalformedCase{"CutInANumber", {0x80, 0x80}, 0},
        MalformedCase{"KeyBeyondTheLast", {0x81, 0x01, 0xC3, 0x02, 0x01}, 0},  // key 323
        MalformedCase{"CutInTheKeys", {0x81, 0x02, 0x10, 0x01}, 0},
        MalformedCase{"UnknownAnswer", {0x82, 0x03}, 0},
        MalformedCase{"EventOfNoType", {0x83, 0x01, 32}, 0},
        MalformedCase{"KeyEventBeyondTheLastKey", {0x82, 0x01, keyDown, 0, 1, 0, 0xC3, 0x02, 0, 0}, 0},
        MalformedCase{"KeyEventWithTooBigACharacter", {0x82, 0x01, keyDown, 0, 1, 0, 0x61, 0, 0x80, 0x80, 0x04}, 0},
        MalformedCase{"MotionBeyondTheScreenField", {0x82, 0x01, motion, 0, 0, 0x80, 0x80, 0x04, 0, 0, 0}, 0},
        MalformedCase{"MotionStepTooLong", {0x82, 0x01, motion, 0, 0, 1, 1, 0x80, 0x80, 0x04, 0}, 0},
        MalformedCase{"CutInAnEvent", {0x82, 0x00, 0x82, 0x01, keyDown, 0, 1}, 1},
        MalformedCase{"CutInAPicture", {0x00, 0x84, 0x02}, 1}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

}  // namespace
