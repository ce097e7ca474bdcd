// Small building blocks for the game's sound effects: signals as float samples at the mixer's
// rate, oscillators with moving pitch, seeded noise, envelopes and filters.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "artgen/draw/angles.h"
#include "artgen/core/art.h"

namespace synth {

const int sampleRate = 22050;

using Signal = std::vector<float>;
// A value that changes over the seconds of a sound (a pitch, a cutoff, a gain).
using Curve = std::function<double(double seconds)>;

enum class Wave { sine, triangle, saw, square, pulse25 };

int samplesFor(double seconds);
Signal silence(double seconds);

// One band-limited sample of a wave at phase 0..1 moving by step (cycles per sample).
double waveSample(Wave wave, double phase, double step);
Signal tone(double seconds, Wave wave, const Curve& frequency);
Signal noise(double seconds, uint32_t seed);
// Seeded noise dying away with the given half-life: the hiss of drums and of hits.
Signal decayingNoise(double seconds, uint32_t seed, double halfLife);
// Sums sine partials (gains, fundamental first), skipping any above the highest playable pitch.
Signal harmonics(double seconds, const Curve& frequency, const std::vector<double>& gains);

// Attack/decay shapes over the whole signal.
Curve linearRamp(double from, double to, double seconds);
Curve expRamp(double from, double to, double seconds);
Curve decay(double halfLife);
// Rises over attack, holds, falls over release at the end of a sound of the given length.
Curve envelope(double attack, double hold, double release);
void shape(Signal& signal, const Curve& gain);
// Layers are cut off at their length; easing the last few milliseconds keeps the cut silent.
void easeOut(Signal& signal, double seconds = 0.01);

// How far a one-pole filter moves towards its input each sample at the given cutoff (Hz).
double onePoleCoefficient(double cutoff);
void lowpass(Signal& signal, const Curve& cutoff);
void highpass(Signal& signal, const Curve& cutoff);
// Resonant band-pass (state-variable filter); q around 1 (wide) to 20 (whistling).
void bandpass(Signal& signal, const Curve& centre, double q);

Curve constant(double value);

// A buzzing voice (pitch) sent through parallel resonances, each a (centre, q, gain); used
// for cries, the rooster and the hero's hum.
struct Formant {
  Curve centre;
  double q;
  double gain;
};
Signal formantVoice(double seconds, const Curve& pitch, const std::vector<Formant>& formants,
                    uint32_t seed, double breath = 0.05);

void mixInto(Signal& target, const Signal& source, double atSeconds, double gain = 1.0);
// Soft saturation keeps stacked layers punchy without hard clipping.
void saturate(Signal& signal, double drive);

// Scales to the given peak, fades the ends by a few milliseconds against clicks and converts.
Sound toSound(Signal signal, double peak = 0.89);
// Same without end fades: for loops whose seam must stay untouched.
Sound toLoopSound(Signal signal, double peak);
double peakOf(const Signal& signal);

}  // namespace synth
