/*
 * Checks the generated sounds and the music sequencer. SoundArt registers the sound art once per
 * suite, makes every .wav named in archiveEntryOrder, and decodes each with decodeWave; the tests
 * then inspect duration, peak level, edges and loop seams. The Sequencer tests parse note strings
 * with music::notes and render a tune with music::renderLoop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "artgen/music/sequencer.h"
#include "artgen/rooms.h"
#include "assets/entrylist.h"

namespace {

// The upper bound, in bytes, on the size of one sound entry.
const size_t entryLimit = 1000000;
const int nearSilence = 1000;  // of 32767: where a sound may start, end or jump at a loop seam

struct Decoded {
  size_t bytes = 0;
  int rate = 0, channels = 0, bits = 0;
  std::vector<int16_t> samples;
};

uint32_t readLittle(const std::vector<uint8_t>& b, size_t at, int count) {
  uint32_t v = 0;
  // Assembles count little-endian bytes, starting from the most significant one. b.at throws
  // std::out_of_range on a short file instead of reading past its end.
  for (int i = count - 1; i >= 0; i--) v = v << 8 | b.at(at + i);
  return v;
}

Decoded decodeWave(const std::vector<uint8_t>& wave) {
  Decoded d;
  d.bytes = wave.size();
  // Accepts only the 44-byte canonical header: "RIFF" at offset 0 and a "data" chunk id at 36.
  // Channels are read from offset 22, rate from 24, bits from 34 and data size from 40.
  if (wave.size() < 44 || std::memcmp(wave.data(), "RIFF", 4) || std::memcmp(wave.data() + 36, "data", 4))
    throw std::runtime_error("not a plain WAVE");
  d.channels = int(readLittle(wave, 22, 2));
  d.rate = int(readLittle(wave, 24, 4));
  d.bits = int(readLittle(wave, 34, 2));
  // The data size is in bytes, so halving it gives the number of 16-bit samples, with channels
  // left interleaved.
  size_t count = readLittle(wave, 40, 4) / 2;
  for (size_t i = 0; i < count; i++) d.samples.push_back(int16_t(readLittle(wave, 44 + 2 * i, 2)));
  return d;
}

std::set<std::string> archiveSounds() {
  std::set<std::string> names;
  for (const std::string& entry : archiveEntryOrder())
    if (entry.size() > 4 && entry.compare(entry.size() - 4, 4, ".wav") == 0) names.insert(entry);
  return names;
}

class SoundArt : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    registerSoundArt(book());
    // Each sound is made and decoded once per suite; the tests only read from this map.
    for (const std::string& name : archiveSounds()) made()[name] = decodeWave(book().make(name));
  }
  static ArtBook& book() {
    static ArtBook b;
    return b;
  }
  static std::map<std::string, Decoded>& made() {
    static std::map<std::string, Decoded> m;
    return m;
  }
};

// The sample count includes every channel. Example: 44100 stereo samples at 22050 Hz last 1
// second.
double seconds(const Decoded& d) { return double(d.samples.size()) / d.channels / d.rate; }

int peakOf(const Decoded& d) {
  int peak = 0;
  for (int16_t s : d.samples) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

// Share of the loudest level reached within the first (or last) given seconds.
double levelNear(const Decoded& d, bool atStart, double window) {
  // The window is capped at the sound's length. The result is relative to the whole sound's peak,
  // so 1.0 means the window contains the loudest sample.
  size_t n = std::min(d.samples.size(), size_t(window * d.rate));
  int peak = 0;
  for (size_t i = 0; i < n; i++) peak = std::max(peak, std::abs(int(d.samples[atStart ? i : d.samples.size() - 1 - i])));
  return double(peak) / peakOf(d);
}

const char* const loops[] = {"LOOP1.wav", "Loop2.wav", "LOOP3.wav", "LOOP4.wav", "BGS1.wav", "BGS1A.wav", "TRAUER1.wav"};

}  // namespace

TEST_F(SoundArt, MakesExactlyTheArchivesSounds) {
  std::set<std::string> registered;
  for (const std::string& entry : book().entries())
    if (book().isSound(entry)) registered.insert(entry);
  EXPECT_EQ(archiveSounds(), registered);
  // The archive order names 71 sounds, and registration must produce exactly that set.
  EXPECT_EQ(71u, registered.size());
}

TEST_F(SoundArt, EverySoundFitsTheArchiveAndTheMixer) {
  for (const auto& [name, d] : made()) {
    SCOPED_TRACE(name);
    EXPECT_LE(d.bytes, entryLimit);
    EXPECT_EQ(16, d.bits);
    EXPECT_TRUE(d.channels == 1 || d.channels == 2);
    EXPECT_GE(d.rate, 11025);
    EXPECT_LE(d.rate, 44100);
    EXPECT_GT(seconds(d), 0.05);
    int peak = peakOf(d);
    EXPECT_GT(peak, 12000) << "too quiet";
    EXPECT_LT(peak, 32000) << "clipped";
    // The first and last samples must lie within nearSilence of zero.
    EXPECT_LE(std::abs(int(d.samples.front())), nearSilence) << "clicks when it starts";
    EXPECT_LE(std::abs(int(d.samples.back())), nearSilence) << "clicks when it stops";
  }
}

// A loop jumps from its last sample back to its first no further than the music moves anyway.
TEST_F(SoundArt, LoopsJoinWithoutAClick) {
  for (const char* name : loops) {
    SCOPED_TRACE(name);
    const Decoded& d = made().at(name);
    EXPECT_LE(std::abs(int(d.samples.back()) - int(d.samples.front())), nearSilence);
    EXPECT_GT(levelNear(d, true, 0.5), 0.2) << "a loop must not open with a pause";
  }
}

// The dirge is played four times in a row; the results screen fades it out after 33.6 s.
TEST_F(SoundArt, FourDirgesLastUntilTheFadeOut) {
  // Four plays must last between 33.6 and 34.6 seconds.
  double four = 4 * seconds(made().at("TRAUER1.wav"));
  EXPECT_GT(four, 33.6);
  EXPECT_LT(four, 34.6);
}

// Spoken lines are trimmed: the voice starts and stops at once, without espeak-ng's pauses.
TEST_F(SoundArt, VoiceLinesStartAndStopWithTheWords) {
  for (const auto& [name, d] : made()) {
    // rfind(prefix, 0) == 0 tests whether the name starts with that prefix.
    bool voice = name.rfind("Klatschentr", 0) == 0 || name.rfind("Puempeltr", 0) == 0 ||
                 name.rfind("MGschusstr", 0) == 0 || name.rfind("Hahnklatscher", 0) == 0;
    if (!voice) continue;
    SCOPED_TRACE(name);
    // Within 40 ms of each edge, the level must reach 5% of the peak at the start and 2% at the
    // end.
    EXPECT_GT(levelNear(d, true, 0.04), 0.05);
    EXPECT_GT(levelNear(d, false, 0.04), 0.02);
    EXPECT_LT(seconds(d), 2.0);
  }
}

// A line, an effect and a tune come out the same whatever was made before them.
TEST_F(SoundArt, MakingAgainGivesTheSameBytes) {
  const char* entries[] = {"Hahnklatscher_Wecker_2.wav", "EWEG2.wav", "TRAUER1.wav"};
  // This fresh book has made nothing yet, while book() has already made every sound in
  // SetUpTestSuite.
  ArtBook fresh;
  registerSoundArt(fresh);
  for (const char* entry : entries) {
    SCOPED_TRACE(entry);
    EXPECT_EQ(book().make(entry), fresh.make(entry));
  }
}

TEST(Sequencer, ReadsNotesRestsChordsAndAccents) {
  // The expected values show the start beat (8) and the default velocity (0.5). "|" adds no time,
  // a rest only moves the beat, a chord starts both notes together and "!" raises velocity to 1.0.
  // Trace: C4 at 8 for 1 beat, the rest moves to 9.5, the chord lasts 2 beats so Bb2 starts at
  // 11.5. Pitches follow MIDI numbering, with C4 = 60.
  std::vector<music::Note> n = music::notes("C4:1 | r:.5 A4+C#5:2! Bb2:.25", 8, 0.5);
  ASSERT_EQ(4u, n.size());
  struct Expect {
    double beat, beats;
    int pitch;
    double velocity;
  };
  const Expect expected[] = {{8, 1, 60, 0.5}, {9.5, 2, 69, 1.0}, {9.5, 2, 73, 1.0}, {11.5, .25, 46, 0.5}};
  for (size_t i = 0; i < 4; i++) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(expected[i].beat, n[i].beat);
    EXPECT_DOUBLE_EQ(expected[i].beats, n[i].beats);
    EXPECT_EQ(expected[i].pitch, n[i].pitch);
    EXPECT_DOUBLE_EQ(expected[i].velocity, n[i].velocity);
  }
  // Each of these must throw std::invalid_argument: the note letter H, a missing octave and a
  // missing duration.
  EXPECT_THROW(music::notes("H4:1"), std::invalid_argument);
  EXPECT_THROW(music::notes("C:1"), std::invalid_argument);
  EXPECT_THROW(music::notes("C4"), std::invalid_argument);
}

// A note held past the end of the loop sounds again at its start, and the loop keeps its
// exact length.
TEST(Sequencer, TailsWrapToTheStartOfTheLoop) {
  music::Instrument organ;
  organ.release = 0.3;
  // A4 follows a 3-beat rest as the last note, so its 0.3-second release runs past the loop's end.
  music::Tune tune = {120, 4, 1, {{organ, music::notes("r:3 A4:1")}}};
  Sound loop = music::renderLoop(tune);
  // The sample count must equal loopSeconds × 22050, rounded.
  ASSERT_EQ(size_t(std::lround(music::loopSeconds(tune) * 22050)), loop.samples.size());
  int early = 0;
  // The first tenth of a second must exceed 3000, which only the wrapped tail of A4 can supply
  // after the leading rest.
  for (size_t i = 0; i < 22050 / 10; i++) early = std::max(early, std::abs(int(loop.samples[i])));
  EXPECT_GT(early, 3000);
}
