/*
 * Implements the synth building blocks. A signal is a vector of floats at sampleRate, and every
 * Curve is evaluated once per sample at time i / sampleRate, so pitches, cutoffs and gains can
 * move during a sound. Generators (tone, harmonics, noise, formantVoice) create signals. shape,
 * the filters and saturate change a signal in place, and mixInto layers one signal into another at
 * a time offset, growing the target as needed. toSound and toLoopSound finish a signal by scaling
 * it to a peak and converting it to 16-bit mono; filter state lives only within one call.
 */
#include "artgen/signal/synth.h"

#include <algorithm>
#include <cmath>

#include "artgen/draw/random.h"

namespace synth {

namespace {
const double clickFadeSeconds = 0.004;

// Smooths the jump of a saw or square edge (polynomial band-limited step).
double blepCorrection(double phase, double step) {
  // Within one step after the wrap, t runs from 0 to 1 and the result goes from -1 up to 0.
  if (phase < step) {
    double t = phase / step;
    return t + t - t * t - 1.0;
  }
  // Within one step before the wrap, t runs from -1 to 0 and the result goes from 0 up to 1;
  // together the two pieces round off a unit jump.
  if (phase > 1.0 - step) {
    double t = (phase - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Keeps only the fractional part: 1.3 becomes 0.3, and -0.2 becomes 0.8.
double wrapPhase(double phase) { return phase - std::floor(phase); }
}  // namespace

// Rounds to the nearest sample and never goes below 0: 0.1 s gives 2205 samples, and a negative
// duration gives 0.
int samplesFor(double seconds) { return std::max(0, static_cast<int>(std::lround(seconds * sampleRate))); }

Signal silence(double seconds) { return Signal(samplesFor(seconds), 0.0f); }

double waveSample(Wave wave, double phase, double step) {
  switch (wave) {
    case Wave::sine:
      return std::sin(2.0 * pi * phase);
    case Wave::triangle:
      // Rises from -1 at phase 0 to +1 at phase 0.5, then falls back to -1.
      return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case Wave::saw:
      return 2.0 * phase - 1.0 - blepCorrection(phase, step);
    case Wave::square:
    case Wave::pulse25: {
      // The rising edge at phase 0 is smoothed directly. The falling edge at width is shifted to
      // phase 0 by adding 1 - width: for pulse25 at phase 0.25, wrapPhase(1.0) is 0.
      double width = wave == Wave::square ? 0.5 : 0.25;
      double value = phase < width ? 1.0 : -1.0;
      value += blepCorrection(phase, step);
      value -= blepCorrection(wrapPhase(phase + 1.0 - width), step);
      return value;
    }
  }
  return 0.0;
}

Signal tone(double seconds, Wave wave, const Curve& frequency) {
  Signal out(samplesFor(seconds));
  double phase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    // The step is capped at 0.45 cycles per sample, about 9922 Hz, so the before-wrap and
    // after-wrap correction zones never overlap.
    double step = std::min(0.45, frequency(static_cast<double>(i) / sampleRate) / sampleRate);
    out[i] = static_cast<float>(waveSample(wave, phase, step));
    // Phase accumulates from the current frequency, so a moving pitch glides without jumps in the
    // wave.
    phase = wrapPhase(phase + step);
  }
  return out;
}

Signal harmonics(double seconds, const Curve& frequency, const std::vector<double>& gains) {
  Signal out(samplesFor(seconds));
  double phase = 0.0;
  const double nyquist = sampleRate * 0.5;
  for (size_t i = 0; i < out.size(); ++i) {
    double hz = frequency(static_cast<double>(i) / sampleRate);
    double value = 0.0;
    // Partials stop at the first one at or above 11025 Hz: at 3000 Hz, partials 1 to 3 are summed
    // and the fourth (12000 Hz) is skipped.
    for (size_t k = 0; k < gains.size() && hz * (k + 1) < nyquist; ++k)
      value += gains[k] * std::sin(2.0 * pi * phase * (k + 1));
    out[i] = static_cast<float>(value);
    phase = wrapPhase(phase + hz / sampleRate);
  }
  return out;
}

Signal noise(double seconds, uint32_t seed) {
  // The same seed always yields the same samples.
  SeededRandom source = SeededRandom::xorshift(seed);
  Signal out(samplesFor(seconds));
  for (float& s : out) s = source.sample();
  return out;
}

Signal decayingNoise(double seconds, uint32_t seed, double halfLife) {
  Signal s = noise(seconds, seed);
  shape(s, decay(halfLife));
  return s;
}

Curve constant(double value) {
  return [value](double) { return value; };
}

Curve linearRamp(double from, double to, double seconds) {
  // Holds at `to` once the time has passed: (0, 1, 0.03) at t = 0.015 gives 0.5.
  return [=](double t) { return t >= seconds ? to : from + (to - from) * t / seconds; };
}

Curve expRamp(double from, double to, double seconds) {
  // Moves geometrically: expRamp(1500, 330, 0.8) at t = 0.4 gives about 1500 × √0.22 ≈ 704 Hz.
  return [=](double t) { return t >= seconds ? to : from * std::pow(to / from, t / seconds); };
}

Curve decay(double halfLife) {
  // Halves every halfLife, so t = 2 × halfLife gives 0.25.
  return [halfLife](double t) { return std::pow(0.5, t / halfLife); };
}

Curve envelope(double attack, double hold, double release) {
  return [=](double t) {
    // For (0.04, 1.0, 0.36) the gain reaches 1 at 0.04 s, holds until 1.04 s and is 0 from 1.40 s
    // on.
    if (t < attack) return t / attack;
    if (t < attack + hold) return 1.0;
    double r = (t - attack - hold) / release;
    return r >= 1.0 ? 0.0 : 1.0 - r;
  };
}

void shape(Signal& signal, const Curve& gain) {
  for (size_t i = 0; i < signal.size(); ++i)
    signal[i] = static_cast<float>(signal[i] * gain(static_cast<double>(i) / sampleRate));
}

void easeOut(Signal& signal, double seconds) {
  size_t n = std::min(signal.size(), static_cast<size_t>(samplesFor(seconds)));
  // The last sample is multiplied by 0 and the n-th from the end by (n-1)/n; the default 0.01 s
  // gives n = 221.
  for (size_t i = 0; i < n; ++i) signal[signal.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

// A cutoff of 600 Hz gives 1 - e^(-0.171) ≈ 0.157.
double onePoleCoefficient(double cutoff) { return 1.0 - std::exp(-2.0 * pi * cutoff / sampleRate); }

void lowpass(Signal& signal, const Curve& cutoff) {
  double state = 0.0;
  for (size_t i = 0; i < signal.size(); ++i) {
    // The coefficient is recomputed every sample so the cutoff can move.
    double a = onePoleCoefficient(cutoff(static_cast<double>(i) / sampleRate));
    state += a * (signal[i] - state);
    signal[i] = static_cast<float>(state);
  }
}

void highpass(Signal& signal, const Curve& cutoff) {
  double state = 0.0;
  for (size_t i = 0; i < signal.size(); ++i) {
    double a = onePoleCoefficient(cutoff(static_cast<double>(i) / sampleRate));
    state += a * (signal[i] - state);
    // Output is the input minus its low-passed part.
    signal[i] = static_cast<float>(signal[i] - state);
  }
}

void bandpass(Signal& signal, const Curve& centre, double q) {
  double low = 0.0, band = 0.0;
  double k = 1.0 / q;
  for (size_t i = 0; i < signal.size(); ++i) {
    // The centre is capped at 0.45 × sampleRate so that tan stays finite.
    double f = std::min(centre(static_cast<double>(i) / sampleRate), sampleRate * 0.45);
    double g = std::tan(pi * f / sampleRate);
    double high = (signal[i] - (k + g) * band - low) / (1.0 + g * (g + k));
    double v1 = g * high;
    band += v1;
    double newBand = band;
    band += v1;
    double v2 = g * newBand;
    low += v2;
    low += v2;
    // The band output is scaled by 1/q, which keeps the gain at the centre near 1 however sharp q
    // makes the filter.
    signal[i] = static_cast<float>(k * newBand);
  }
}

Signal formantVoice(double seconds, const Curve& pitch, const std::vector<Formant>& formants,
                    uint32_t seed, double breath) {
  SeededRandom jitter = SeededRandom::xorshift(seed);
  // The jitter lambda is captured by reference and called once per sample in order, so the same
  // seed always gives the same roughness.
  Signal source = tone(seconds, Wave::saw, [&](double t) { return pitch(t) * (1.0 + 0.01 * jitter.sample()); });
  // A seed derived from the voice's seed gives the breath its own noise sequence.
  Signal air = noise(seconds, seed * 7 + 3);
  for (size_t i = 0; i < source.size(); ++i) source[i] += static_cast<float>(breath * air[i]);
  Signal out(source.size(), 0.0f);
  for (const Formant& formant : formants) {
    // Each formant filters a fresh copy of the same source, and the results are summed in
    // parallel.
    Signal band = source;
    bandpass(band, formant.centre, formant.q);
    for (size_t i = 0; i < out.size(); ++i) out[i] += static_cast<float>(formant.gain * band[i]);
  }
  return out;
}

void mixInto(Signal& target, const Signal& source, double atSeconds, double gain) {
  size_t start = static_cast<size_t>(samplesFor(atSeconds));
  // The target grows with zeros as needed: mixing a 0.5 s sound at 1.15 s into a 1.15 s signal
  // extends it to about 1.65 s.
  if (target.size() < start + source.size()) target.resize(start + source.size(), 0.0f);
  for (size_t i = 0; i < source.size(); ++i) target[start + i] += static_cast<float>(source[i] * gain);
}

void saturate(Signal& signal, double drive) {
  double norm = std::tanh(drive);
  // Dividing by tanh(drive) keeps ±1 at ±1: with drive 2, an input of 0.5 becomes 0.762 / 0.964 ≈
  // 0.79.
  for (float& s : signal) s = static_cast<float>(std::tanh(s * drive) / norm);
}

double peakOf(const Signal& signal) {
  double peak = 0.0;
  for (float s : signal) peak = std::max(peak, static_cast<double>(std::fabs(s)));
  return peak;
}

Sound toLoopSound(Signal signal, double peak) {
  double current = peakOf(signal);
  // A silent signal gets a scale of 0 instead of a division by zero.
  double scale = current > 0.0 ? peak / current : 0.0;
  Sound sound;
  sound.sampleRate = sampleRate;
  sound.channels = 1;
  sound.samples.reserve(signal.size());
  for (float s : signal) {
    double v = std::clamp(s * scale, -1.0, 1.0);
    // The value is clamped to ±1, then scaled by 32767, so -1 maps to -32767.
    sound.samples.push_back(static_cast<int16_t>(std::lround(v * 32767.0)));
  }
  return sound;
}

Sound toSound(Signal signal, double peak) {
  // The fade lasts 4 ms (88 samples) but at most half the signal, so the start and end fades never
  // overlap.
  size_t fade = std::min(signal.size() / 2, static_cast<size_t>(samplesFor(clickFadeSeconds)));
  for (size_t i = 0; i < fade; ++i) {
    float g = static_cast<float>(i) / static_cast<float>(fade);
    signal[i] *= g;
    signal[signal.size() - 1 - i] *= g;
  }
  return toLoopSound(std::move(signal), peak);
}

}  // namespace synth
