/*
 * Defines the band's instruments as presets of envelope, gain and tone colour, which the sequencer
 * renders. Each tonal preset starts from make, which sets the waveform, attack, decay, sustain,
 * release and gain. It then overrides only the extra fields it needs; the others keep the
 * Instrument defaults of no filter, no detune, no vibrato and no FM.
 */
#include "artgen/music/band.h"

namespace band {

using music::Instrument;
using synth::Wave;

namespace {
Instrument make(Wave wave, double attack, double decay, double sustain, double release, double gain) {
  Instrument in;
  in.wave = wave;
  in.attack = attack;
  in.decay = decay;
  in.sustain = sustain;
  in.release = release;
  in.gain = gain;
  return in;
}
}  // namespace

Instrument trumpet() {
  Instrument in = make(Wave::saw, 0.03, 0.15, 0.7, 0.07, 0.7);
  // Brightness 7 opens the lowpass to eight times the pitch at full envelope, e.g. 3520 Hz for A4.
  in.brightness = 7;
  in.detune = 0.003;
  in.vibratoDepth = 0.004;
  return in;
}

Instrument tuba() {
  Instrument in = make(Wave::saw, 0.02, 0.12, 0.55, 0.06, 0.75);
  in.brightness = 2.5;
  return in;
}

Instrument accordion() {
  Instrument in = make(Wave::pulse25, 0.02, 0.2, 0.8, 0.08, 0.16);
  in.brightness = 5;
  in.detune = 0.007;
  return in;
}

Instrument glockenspiel() {
  // Sustain 0 lets the bell die away even while the note is held. A non-zero fmIndex sends it down
  // the FM path, where wave and detune are not used.
  Instrument in = make(Wave::sine, 0.002, 0.35, 0.0, 0.3, 0.22);
  in.fmRatio = 3.5;
  in.fmIndex = 1.6;
  return in;
}

Instrument chipLead() {
  Instrument in = make(Wave::pulse25, 0.01, 0.12, 0.55, 0.05, 0.38);
  in.brightness = 6;
  in.vibratoDepth = 0.005;
  return in;
}

// Plain triangle with the default filter, detune and vibrato settings, so it sounds unfiltered.
Instrument triangleBass() { return make(Wave::triangle, 0.005, 0.15, 0.8, 0.04, 0.45); }

Instrument clarinet() {
  Instrument in = make(Wave::square, 0.03, 0.2, 0.75, 0.06, 0.28);
  in.brightness = 3.5;
  in.vibratoDepth = 0.003;
  return in;
}

Instrument pluckBass() {
  Instrument in = make(Wave::saw, 0.004, 0.18, 0.15, 0.08, 0.8);
  in.brightness = 4;
  return in;
}

Instrument electricPiano() {
  Instrument in = make(Wave::sine, 0.004, 0.5, 0.2, 0.15, 0.3);
  in.fmRatio = 1.0;
  in.fmIndex = 1.2;
  return in;
}

Instrument whistle() {
  Instrument in = make(Wave::sine, 0.04, 0.2, 0.85, 0.06, 0.42);
  in.vibratoDepth = 0.008;
  in.vibratoRate = 5.5;
  return in;
}

Instrument trombone() {
  Instrument in = make(Wave::saw, 0.07, 0.3, 0.8, 0.2, 0.8);
  in.brightness = 3.5;
  in.detune = 0.002;
  in.vibratoDepth = 0.006;
  in.vibratoRate = 4.5;
  return in;
}

Instrument organ() {
  Instrument in = make(Wave::triangle, 0.12, 0.4, 0.85, 0.35, 0.3);
  in.detune = 0.004;
  return in;
}

// Leaves the envelope at its defaults, which the drum path never reads. The sound comes from the
// voice, scaled by gain times note velocity.
Instrument drum(music::Voice voice, double gain) {
  Instrument in;
  in.voice = voice;
  in.gain = gain;
  return in;
}

}  // namespace band
