/*
 * Turns a score into one looping sound. notes and hits parse a compact text score into Note lists,
 * and repeated and joined copy and combine those lists into the parts of a Tune. renderLoop
 * renders each note separately, either as a tone (oscillators with envelope, vibrato, FM and
 * lowpass) or as a synthesized drum hit. It adds each note into a buffer exactly the tune's
 * length, wrapping any overrun back to the start. The buffer is then rotated to begin at a quiet
 * zero crossing near its start and levelled to the requested peak.
 */
#include "artgen/music/sequencer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace music {

using namespace synth;

namespace {

// The velocity for '!' accents and 'x' grid hits, and for soft 'o' hits. An accent replaces the
// part's velocity rather than adding to it.
const double accentVelocity = 1.0;
const double softHitVelocity = 0.45;
// Vibrato waits this long, so the attack starts on pitch.
const double vibratoOnsetSeconds = 0.15;
// Every note sounds this much late, so the loop can begin at a zero crossing of the tails that
// run over from its end, before the first downbeat.
const double leadInSeconds = 0.015;

double hertz(int pitch) { return 440.0 * std::pow(2.0, (pitch - 69) / 12.0); }

// Reads only a capital letter A to G, one optional '#' or 'b' and a single octave digit. The
// result is semitone + 12 × (octave + 1), so C4 gives 60 and Bb3 gives 11 − 1 + 48 = 58.
int parsePitch(const std::string& name) {
  static const int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  if (name.empty() || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument("bad note " + name);
  int pitch = semitones[name[0] - 'A'];
  size_t i = 1;
  if (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
    pitch += name[i] == '#' ? 1 : -1;
    ++i;
  }
  if (i >= name.size() || !std::isdigit(static_cast<unsigned char>(name[i])))
    throw std::invalid_argument("note without octave " + name);
  return pitch + 12 * (name[i] - '0' + 1);
}

// Attack, decay to sustain while held, then release from wherever the level is.
double envelopeAt(const Instrument& in, double t, double held) {
  // The attack rises linearly from 0 to 1. The level then falls exponentially toward sustain;
  // after one decay time only e^−3, about 5%, of the gap above sustain remains.
  auto level = [&](double s) {
    if (s < in.attack) return s / in.attack;
    double d = (s - in.attack) / in.decay;
    return in.sustain + (1.0 - in.sustain) * std::exp(-3.0 * d);
  };
  if (t < held) return level(t);
  // Release falls linearly from the level reached at note-off, so a note shorter than its attack
  // releases from below full level.
  double r = (t - held) / in.release;
  return r >= 1.0 ? 0.0 : level(held) * (1.0 - r);
}

Signal renderTone(const Instrument& in, const Note& note, double secondsPerBeat) {
  double held = note.beats * secondsPerBeat;
  // The buffer covers the held time plus the release tail. For example, a one-beat note at 120 bpm
  // with a 0.07 s release lasts 0.57 s.
  Signal out(samplesFor(held + in.release));
  double f = hertz(note.pitch);
  double phase = 0, phase2 = 0, phaseMod = 0;
  double lowA = 0, lowB = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / sampleRate;
    double env = envelopeAt(in, t, held);
    double wobble = t > vibratoOnsetSeconds ? in.vibratoDepth * std::sin(2 * pi * in.vibratoRate * t) : 0.0;
    double step = f * (1.0 + wobble) / sampleRate;
    double v;
    // In FM, the modulation depth follows the envelope, so the tone grows purer as the note fades.
    // Wave and detune are ignored in this branch.
    if (in.fmIndex > 0) {
      v = std::sin(2 * pi * phase + in.fmIndex * env * std::sin(2 * pi * phaseMod));
      phaseMod += step * in.fmRatio;
      phaseMod -= std::floor(phaseMod);
    } else {
      v = waveSample(in.wave, phase, step);
      if (in.detune > 0) {
        double step2 = step * (1.0 + in.detune);
        // Averaging the two oscillators keeps the level of a single one.
        v = 0.5 * (v + waveSample(in.wave, phase2, step2));
        phase2 += step2;
        phase2 -= std::floor(phase2);
      }
    }
    phase += step;
    phase -= std::floor(phase);
    if (in.brightness > 0) {
      // Two cascaded one-pole lowpasses track the envelope, capped at 45% of the sample rate. With
      // brightness 7 on A4 the cutoff is 440 × 8 = 3520 Hz at full level and 440 Hz as the
      // envelope reaches zero.
      double cutoff = std::min(sampleRate * 0.45, f * (1.0 + in.brightness * env));
      double a = onePoleCoefficient(cutoff);
      lowA += a * (v - lowA);
      lowB += a * (lowA - lowB);
      v = lowB;
    }
    out[i] = static_cast<float>(v * env);
  }
  return out;
}

Signal renderDrum(const Instrument& in, const Note& note, uint32_t seed) {
  // Drums ignore the envelope fields and build each hit from tones and seeded noise. The per-note
  // seed makes repeated hits differ while each render stays reproducible.
  switch (in.voice) {
    case Voice::kick: {
      Signal s = tone(0.35, Wave::sine, expRamp(140, 45, 0.06));
      shape(s, decay(0.06));
      Signal click = decayingNoise(0.01, seed, 0.002);
      mixInto(s, click, 0, 0.3);
      return s;
    }
    case Voice::snare: {
      Signal s = decayingNoise(0.25, seed, 0.045);
      highpass(s, constant(1000));
      Signal body = tone(0.25, Wave::sine, constant(185));
      shape(body, decay(0.035));
      mixInto(s, body, 0, 0.8);
      return s;
    }
    case Voice::hat: {
      // A hat is open only when the note lasts a beat or longer. hits() gives each hit its step
      // length, so a grid with steps under a beat always yields closed hats.
      bool open = note.beats >= 1.0;
      Signal s = decayingNoise(open ? 0.4 : 0.08, seed, open ? 0.08 : 0.014);
      highpass(s, constant(7000));
      return s;
    }
    case Voice::crash: {
      Signal s = decayingNoise(1.6, seed, 0.3);
      highpass(s, constant(4000));
      return s;
    }
    case Voice::anvil: {
      double f = hertz(note.pitch);
      Signal s = silence(1.0);
      // Inharmonic partial ratios. Each higher partial decays faster: decay gets 0.22, 0.147, 0.11
      // and 0.088.
      const double ratios[] = {1.0, 2.71, 4.93, 7.2};
      const double levels[] = {1.0, 0.6, 0.35, 0.2};
      for (int k = 0; k < 4; ++k) {
        Signal partial = tone(1.0, Wave::sine, constant(f * ratios[k]));
        shape(partial, decay(0.22 / (1 + k * 0.5)));
        mixInto(s, partial, 0, levels[k]);
      }
      mixInto(s, decayingNoise(0.02, seed, 0.003), 0, 0.4);
      return s;
    }
    case Voice::timpani: {
      double f = hertz(note.pitch);
      // The pitch starts 4% sharp and settles on the note.
      Signal s = tone(1.5, Wave::sine, expRamp(f * 1.04, f, 0.06));
      shape(s, decay(0.3));
      Signal thud = decayingNoise(0.2, seed, 0.03);
      lowpass(thud, constant(300));
      mixInto(s, thud, 0, 1.2);
      return s;
    }
    case Voice::tone:
      break;
  }
  // A tone voice that reaches here yields an empty sound, which adds nothing to the loop.
  return {};
}

void mixWrapped(Signal& loop, const Signal& sound, size_t start, double gain) {
  // Indices wrap modulo the loop length, so a tail running past the end lands at the start. A
  // sound longer than the loop wraps more than once.
  for (size_t i = 0; i < sound.size(); ++i) loop[(start + i) % loop.size()] += static_cast<float>(sound[i] * gain);
}

// Where the loop is cut open: the quietest sign change in the lead-in.
size_t quietCrossing(const Signal& loop) {
  // Each sample is scored by its own magnitude plus its predecessor's, plus 1 when there is no
  // sign change. Sample 0's predecessor is the loop's last sample. The lowest score wins, and the
  // earliest wins on ties.
  size_t best = 0;
  double bestLevel = 1e9;
  // Only the first 15 ms are searched. No note starts before that point, so only wrapped tails
  // sound there.
  size_t window = std::min(loop.size(), static_cast<size_t>(samplesFor(leadInSeconds)));
  for (size_t i = 0; i < window; ++i) {
    float before = loop[(i + loop.size() - 1) % loop.size()];
    bool crossing = (before <= 0) != (loop[i] <= 0);
    double level = std::fabs(before) + std::fabs(loop[i]) + (crossing ? 0.0 : 1.0);
    if (level < bestLevel) {
      bestLevel = level;
      best = i;
    }
  }
  return best;
}

}  // namespace

std::vector<Note> notes(const std::string& text, double startBeat, double velocity) {
  std::vector<Note> out;
  std::istringstream words(text);
  std::string word;
  double beat = startBeat;
  while (words >> word) {
    if (word == "|") continue;
    double v = velocity;
    // A trailing '!' sets the accent velocity, whatever velocity the call passed.
    if (word.back() == '!') v = accentVelocity, word.pop_back();
    size_t colon = word.find(':');
    if (colon == std::string::npos) throw std::invalid_argument("note without length " + word);
    double beats = std::stod(word.substr(colon + 1));
    std::string pitches = word.substr(0, colon);
    // A rest only moves the beat on.
    if (pitches != "r") {
      std::istringstream chord(pitches);
      std::string name;
      while (std::getline(chord, name, '+')) out.push_back({beat, beats, parsePitch(name), v});
    }
    beat += beats;
  }
  return out;
}

std::vector<Note> hits(const std::string& grid, double stepBeats, double startBeat, int pitch) {
  std::vector<Note> out;
  for (size_t i = 0; i < grid.size(); ++i) {
    // Step i starts at startBeat + i × stepBeats. In "....x..." with step .25, the hit lands on
    // beat 1.
    if (grid[i] == 'x') out.push_back({startBeat + i * stepBeats, stepBeats, pitch, accentVelocity});
    if (grid[i] == 'o') out.push_back({startBeat + i * stepBeats, stepBeats, pitch, softHitVelocity});
  }
  return out;
}

std::vector<Note> repeated(const std::vector<Note>& pattern, double everyBeats, int times) {
  std::vector<Note> out;
  // A times of zero or less yields no notes.
  for (int k = 0; k < times; ++k)
    for (Note n : pattern) {
      n.beat += k * everyBeats;
      out.push_back(n);
    }
  return out;
}

std::vector<Note> joined(std::vector<Note> a, const std::vector<Note>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// For example, 8 bars of 4 at 120 bpm give 32 × 60 / 120 = 16 s.
double loopSeconds(const Tune& tune) { return tune.bars * tune.beatsPerBar * 60.0 / tune.beatsPerMinute; }

Sound renderLoop(const Tune& tune, double peak) {
  double secondsPerBeat = 60.0 / tune.beatsPerMinute;
  Signal loop(samplesFor(loopSeconds(tune)), 0.0f);
  // Seeds count up across all parts in order. Reordering parts or notes changes each drum hit's
  // noise, but a given tune always renders the same.
  uint32_t seed = 1;
  for (const Part& part : tune.parts) {
    for (const Note& note : part.notes) {
      Signal sound = part.instrument.voice == Voice::tone ? renderTone(part.instrument, note, secondsPerBeat)
                                                          : renderDrum(part.instrument, note, seed);
      easeOut(sound);
      ++seed;
      // The lead-in delays every note, and a start beyond the loop wraps round.
      size_t start = static_cast<size_t>(samplesFor(note.beat * secondsPerBeat + leadInSeconds)) % loop.size();
      mixWrapped(loop, sound, start, part.instrument.gain * note.velocity);
    }
  }
  // The rotation keeps the loop's content and length and only moves the cut to the quiet crossing.
  std::rotate(loop.begin(), loop.begin() + static_cast<long>(quietCrossing(loop)), loop.end());
  return toLoopSound(std::move(loop), peak);
}

}  // namespace music
