// A small sequencer for the game's tunes: parts of notes played by simple instruments and
// rendered as one seamless loop (tails that run past the end sound again at the start).
#pragma once
#include <string>
#include <vector>

#include "artgen/core/art.h"
#include "artgen/signal/synth.h"

namespace music {

enum class Voice { tone, kick, snare, hat, crash, anvil, timpani };

struct Instrument {
  Voice voice = Voice::tone;
  synth::Wave wave = synth::Wave::sine;
  double attack = 0.01, decay = 0.1, sustain = 0.7, release = 0.05;  // seconds, level 0..1
  double gain = 1.0;
  double brightness = 0;     // lowpass opens to this many times the pitch at full envelope; 0: open
  double detune = 0;         // a second oscillator this fraction higher (chorus, musette)
  double vibratoDepth = 0, vibratoRate = 5.5;
  double fmRatio = 0, fmIndex = 0;  // bell-like frequency modulation, index falling with the note
};

struct Note {
  double beat;   // from the start of the loop
  double beats;  // held for
  int pitch;     // MIDI number (60 = middle C); drums ignore it except timpani and anvil
  double velocity;
};

struct Part {
  Instrument instrument;
  std::vector<Note> notes;
};

struct Tune {
  double beatsPerMinute;
  int beatsPerBar;
  int bars;
  std::vector<Part> parts;
};

// Notes written as "C5:1 E5:.5 r:.5 C4+E4+G4:2": pitch (letter, optional # or b, octave) or
// "r" for a rest, a chord joined by "+", a colon and the length in beats; "|" marks bars and
// is skipped; a trailing "!" accents a note. Starts at the given beat.
std::vector<Note> notes(const std::string& text, double startBeat = 0, double velocity = 0.8);
// Drum hits on a grid: "x" a hit, "o" a soft hit, anything else a pause of one step.
std::vector<Note> hits(const std::string& grid, double stepBeats, double startBeat = 0, int pitch = 60);
// The same notes again every so many beats.
std::vector<Note> repeated(const std::vector<Note>& pattern, double everyBeats, int times);
std::vector<Note> joined(std::vector<Note> a, const std::vector<Note>& b);

double loopSeconds(const Tune& tune);
// Renders the whole tune as a loop of exactly its bars, levelled to the given peak.
Sound renderLoop(const Tune& tune, double peak = 0.85);

}  // namespace music
