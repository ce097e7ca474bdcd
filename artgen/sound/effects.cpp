// The game's sound effects, each built from oscillators, seeded noise, envelopes and filters.
#include <algorithm>
#include <cmath>
#include <string>

#include "artgen/draw/random.h"
#include "artgen/rooms.h"
#include "artgen/signal/synth.h"
#include "artgen/voice/speech.h"

using namespace synth;

namespace {

// A pitch that wobbles around a moving centre.
Curve vibrato(Curve centre, double depth, double rate) {
  // A depth of 0.03 swings the pitch ±3 % around the centre, rate times per second.
  return [=](double t) { return centre(t) * (1.0 + depth * std::sin(2.0 * pi * rate * t)); };
}

Curve times(Curve a, Curve b) {
  return [=](double t) { return a(t) * b(t); };
}

// A sine whose pitch drops and dies away: the body of every thump and knock.
Signal thump(double seconds, double fromHz, double toHz, double sweep, double halfLife) {
  // The pitch slides from fromHz to toHz over sweep and then stays there; the amplitude halves
  // every halfLife, and easeOut brings the end to silence.
  Signal s = tone(seconds, Wave::sine, expRamp(fromHz, toHz, sweep));
  shape(s, decay(halfLife));
  easeOut(s);
  return s;
}

Signal noiseBurst(double seconds, uint32_t seed, double halfLife) {
  Signal s = decayingNoise(seconds, seed, halfLife);
  easeOut(s);
  return s;
}

// Gain is applied after the filter, so the filter's ringing is shaped too.
Signal bandNoise(double seconds, uint32_t seed, Curve centre, double q, Curve gain) {
  Signal s = noise(seconds, seed);
  bandpass(s, centre, q);
  shape(s, gain);
  easeOut(s);
  return s;
}

// A wooden knock: a short damped tone with a splintery edge.
Signal woodKnock(double hz, double halfLife, uint32_t seed) {
  // The knock lasts eight half-lives, by which point it has fallen to 1/256; it starts 30 % sharp
  // and drops to hz within 10 ms.
  Signal s = thump(halfLife * 8, hz * 1.3, hz, 0.01, halfLife);
  // The splinter noise is centred at four times the knock's pitch, so 600 Hz for a 150 Hz knock.
  mixInto(s, bandNoise(halfLife * 4, seed, constant(hz * 4), 1.5, decay(halfLife * 0.5)), 0, 0.7);
  return s;
}

// Vowel resonances of a cartoon voice, from low to high.
struct Vowel {
  double f1, f2, f3;
};
const Vowel vowelA = {760, 1250, 2550};
const Vowel vowelU = {330, 780, 2300};
const Vowel vowelI = {320, 2300, 3100};
const Vowel vowelE = {480, 1900, 2600};
const Vowel vowelHum = {260, 1050, 2300};

// Resonances that glide from one vowel to another over the given seconds.
std::vector<Formant> vowelGlide(Vowel from, Vowel to, double seconds) {
  // The higher resonances are narrower and quieter; when from and to are the same, the vowel stays
  // steady.
  return {{linearRamp(from.f1, to.f1, seconds), 8, 1.0},
          {linearRamp(from.f2, to.f2, seconds), 10, 0.55},
          {linearRamp(from.f3, to.f3, seconds), 12, 0.3}};
}

// The foreman calls the break; a fallen policeman cries for help, high and indignant.
const Speaker foreman = {"de+m7", 25, 80, 120};
const Speaker policeman = {"de+m1", 62, 95, 165};

Signal spoken(const Speaker& speaker, const std::string& words) {
  Sound voice = speak(speaker, words);
  Signal out;
  // The speaker's 16-bit samples are divided by 32768 to bring them into the float range.
  for (int16_t s : voice.samples) out.push_back(static_cast<float>(s / 32768.0));
  return out;
}

Sound steamGunShot() {
  // Layers a high click, a saturated falling whump, a dull low-passed body, and hiss starting at
  // 20 ms.
  Signal out = silence(0.9);
  Signal click = noiseBurst(0.02, 11, 0.003);
  highpass(click, constant(2000));
  mixInto(out, click, 0, 0.6);
  Signal whump = thump(0.45, 150, 42, 0.14, 0.07);
  saturate(whump, 2.0);
  mixInto(out, whump, 0, 1.0);
  Signal body = noiseBurst(0.3, 12, 0.05);
  lowpass(body, constant(600));
  mixInto(out, body, 0, 0.9);
  Signal hiss = noise(0.85, 13);
  highpass(hiss, constant(2500));
  // The hiss fades in over 30 ms, then halves every 0.16 s.
  shape(hiss, times(linearRamp(0, 1, 0.03), decay(0.16)));
  easeOut(hiss);
  mixInto(out, hiss, 0.02, 0.35);
  return toSound(out);
}

Sound plungerThrow() {
  Signal out = silence(0.55);
  // The swoosh centre rises from 450 to 2350 Hz over 0.18 s, then falls by 4000 Hz per second,
  // reaching 1070 Hz at 0.5 s.
  Curve sweep = [](double t) { return t < 0.18 ? 450 + t / 0.18 * 1900 : 2350 - (t - 0.18) * 4000; };
  mixInto(out, bandNoise(0.5, 21, sweep, 2.5, envelope(0.14, 0.04, 0.3)), 0, 1.0);
  // The twang slides from 170 to 150 Hz with a ±20 % vibrato at 17 Hz.
  Signal twang = tone(0.45, Wave::saw, vibrato(expRamp(170, 150, 0.4), 0.2, 17));
  lowpass(twang, constant(1600));
  shape(twang, times(linearRamp(0, 1, 0.005), decay(0.08)));
  easeOut(twang);
  mixInto(out, twang, 0, 0.45);
  return toSound(out);
}

Sound floorCollapse() {
  Signal out = silence(2.4);
  Signal rumble = noise(2.4, 31);
  // Low-passing twice at 140 Hz gives a steeper roll-off than one pass; the rumble is then mixed
  // at gain 3.
  lowpass(rumble, constant(140));
  lowpass(rumble, constant(140));
  shape(rumble, times(linearRamp(0, 1, 0.08), decay(0.45)));
  mixInto(out, rumble, 0, 3.0);
  SeededRandom jitter = SeededRandom::xorshift(32);
  // Eleven knocks are placed every 0.12 s from 0.02 s, each with jittered time, pitch and
  // loudness; the base gain drops 0.04 per knock, to 0.25 for the last. The jitter source is read
  // in a fixed order, so the result repeats.
  for (int i = 0; i < 11; ++i) {
    double at = 0.02 + i * 0.12 + 0.05 * jitter.sample();
    double hz = 150 + 60 * jitter.sample();
    double gain = 0.65 - 0.04 * i + 0.15 * jitter.sample();
    mixInto(out, woodKnock(hz, 0.05, 40 + i), at, gain);
    mixInto(out, bandNoise(0.2, 60 + i, constant(600 + 250 * jitter.sample()), 1.3, decay(0.04)), at, gain * 0.8);
  }
  // Forty crackles follow every 25 ms from 0.05 s, fading from 0.35 to 0.116 in gain.
  for (int i = 0; i < 40; ++i) {
    Signal crackle = noiseBurst(0.02, 100 + i, 0.003);
    highpass(crackle, constant(1500));
    mixInto(out, crackle, 0.05 + 0.025 * i + 0.01 * jitter.sample(), 0.35 - 0.006 * i);
  }
  // A last heavy thump lands at 0.85 s, and the whole mix is then saturated.
  mixInto(out, thump(0.6, 90, 35, 0.2, 0.1), 0.85, 0.9);
  saturate(out, 1.5);
  return toSound(out);
}

// The three cries of a visitor falling off the site.
Sound screamLongFall() {
  // The pitch rises from 420 to 480 Hz over 0.15 s, then falls by a factor of 0.4 every 1.25 s, to
  // 192 Hz at 1.4 s.
  Curve pitch = [](double t) {
    if (t < 0.15) return 420 + t / 0.15 * 60;
    return 480 * std::pow(0.4, (t - 0.15) / 1.25);
  };
  Signal s = formantVoice(1.4, vibrato(pitch, 0.03, 6), vowelGlide(vowelA, vowelA, 1), 201, 0.08);
  // Attack, hold and release add up to 1.4 s, the length of the cry.
  shape(s, envelope(0.04, 1.0, 0.36));
  saturate(s, 1.8);
  return toSound(s);
}

Sound screamAuAu() {
  Signal out = silence(0.85);
  // The short cry plays at 0 s and the longer one at 0.32 s, ending at 0.82 s, inside the 0.85 s
  // buffer.
  Signal first = formantVoice(0.25, expRamp(400, 320, 0.25), vowelGlide(vowelA, vowelU, 0.2), 211, 0.06);
  shape(first, envelope(0.02, 0.12, 0.11));
  mixInto(out, first, 0, 0.9);
  Signal second = formantVoice(0.5, vibrato(expRamp(470, 300, 0.5), 0.02, 7), vowelGlide(vowelA, vowelU, 0.3), 212, 0.06);
  shape(second, envelope(0.02, 0.25, 0.23));
  mixInto(out, second, 0.32, 1.0);
  saturate(out, 1.6);
  return toSound(out);
}

Sound screamPanic() {
  // The pitch holds at 620 Hz until 0.8 s, then falls by a factor of 0.55 every 0.3 s, to about
  // 341 Hz at 1.1 s.
  Curve pitch = [](double t) { return t < 0.8 ? 620.0 : 620.0 * std::pow(0.55, (t - 0.8) / 0.3); };
  Signal s = formantVoice(1.1, vibrato(pitch, 0.06, 9), vowelGlide(vowelU, vowelA, 0.15), 221, 0.1);
  shape(s, envelope(0.05, 0.75, 0.3));
  saturate(s, 2.0);
  return toSound(s);
}

// A factory siren rises, holds and falls while the foreman calls the break.
Sound lunchSiren() {
  const double length = 4.2;
  Curve pitch = [](double t) {
    // A quarter sine lifts the pitch from 170 to 620 Hz by 1.3 s; it then wobbles ±6 Hz at 5 Hz
    // until 2.7 s and afterwards quarters every 1.5 s, reaching 155 Hz at 4.2 s.
    if (t < 1.3) return 170 + 450 * std::sin(t / 1.3 * pi / 2);
    if (t < 2.7) return 620.0 + 6 * std::sin(2 * pi * 5 * t);
    return 620 * std::pow(0.25, (t - 2.7) / 1.5);
  };
  Signal out = silence(length);
  Signal main = tone(length, Wave::saw, pitch);
  // A second saw 0.6 % higher beats against the first.
  Signal detuned = tone(length, Wave::saw, [&](double t) { return pitch(t) * 1.006; });
  mixInto(out, main, 0, 0.5);
  mixInto(out, detuned, 0, 0.5);
  // Both low-passes follow the pitch at three and four times its frequency, so the tone stays
  // equally dull as it rises.
  lowpass(out, [&](double t) { return pitch(t) * 3; });
  lowpass(out, [&](double t) { return pitch(t) * 4; });
  // Attack, hold and release add up to the 4.2 s length.
  shape(out, envelope(0.35, 2.6, 1.25));
  // Between 2.6 and 2.8 s the siren is ducked down to 0.45, making room for the call that starts
  // at 2.8 s.
  shape(out, [](double t) { return t < 2.6 ? 1.0 : std::max(0.45, 1.0 - (t - 2.6) / 0.2 * 0.55); });
  Signal call = spoken(foreman, "Mittaach!");
  // The gain brings the call's peak to 0.8 times the siren's peak.
  mixInto(out, call, 2.8, 0.8 * peakOf(out) / peakOf(call));
  return toSound(out);
}

Sound fallWhistle() {
  Signal out = silence(1.35);
  // The whistle falls from 1500 to 330 Hz over 0.8 s; the thump, dust and crunch all land at 0.8
  // s.
  Signal whistle = tone(0.82, Wave::sine, vibrato(expRamp(1500, 330, 0.8), 0.015, 8));
  shape(whistle, envelope(0.03, 0.72, 0.07));
  mixInto(out, whistle, 0, 0.55);
  mixInto(out, thump(0.5, 95, 38, 0.15, 0.08), 0.8, 1.0);
  Signal dust = noiseBurst(0.4, 301, 0.05);
  lowpass(dust, constant(500));
  mixInto(out, dust, 0.8, 1.0);
  mixInto(out, bandNoise(0.2, 302, constant(900), 1.5, decay(0.03)), 0.8, 0.5);
  saturate(out, 1.4);
  return toSound(out);
}

Sound plungerHit() {
  Signal out = silence(0.38);
  // A high "plop" thump from 750 to 140 Hz is laid over a low body, with a falling noise sweep.
  mixInto(out, thump(0.2, 750, 140, 0.05, 0.035), 0, 1.0);
  mixInto(out, thump(0.25, 120, 90, 0.1, 0.05), 0, 0.6);
  mixInto(out, bandNoise(0.15, 401, expRamp(1400, 300, 0.08), 4, decay(0.03)), 0, 0.6);
  // At 0.16 s a rising noise sweep is added, like the suction cup letting go.
  mixInto(out, bandNoise(0.18, 402, expRamp(300, 1600, 0.15), 5, envelope(0.05, 0.03, 0.1)), 0.16, 0.35);
  return toSound(out);
}

Sound bounceOffArmour() {
  Signal out = silence(0.75);
  Curve pitch = [](double t) {
    // The centre rises from 150 to 340 Hz in 70 ms; the wobble is ±14 % at 13 Hz and halves every
    // 0.2 s.
    double centre = t < 0.07 ? 150 + t / 0.07 * 190 : 340.0;
    return centre * (1.0 + 0.14 * std::sin(2 * pi * 13 * t) * std::pow(0.5, t / 0.2));
  };
  Signal boing = tone(0.72, Wave::triangle, pitch);
  shape(boing, times(linearRamp(0, 1, 0.005), decay(0.15)));
  easeOut(boing);
  mixInto(out, boing, 0, 1.0);
  // Two inharmonic sines at 1320 and 1910 Hz decay fast, giving the metal clank.
  Signal clank = tone(0.2, Wave::sine, constant(1320));
  mixInto(clank, tone(0.2, Wave::sine, constant(1910)), 0, 0.7);
  shape(clank, decay(0.025));
  mixInto(out, clank, 0, 0.5);
  return toSound(out);
}

Sound officialLowHit() {
  Signal out = silence(0.5);
  Signal oof = formantVoice(0.2, expRamp(170, 110, 0.2), vowelGlide(vowelU, vowelU, 1), 501, 0.2);
  shape(oof, envelope(0.01, 0.06, 0.13));
  mixInto(out, oof, 0, 0.8);
  // The squeak rises from 1100 to 1650 Hz in 0.1 s, then falls 1800 Hz per second, to 1290 Hz at
  // 0.3 s; all four partials stay below 11025 Hz.
  Curve squeakPitch = [](double t) { return t < 0.1 ? 1100 + t / 0.1 * 550 : 1650 - (t - 0.1) * 1800; };
  Signal squeak = harmonics(0.3, squeakPitch, {1.0, 0.5, 0.33, 0.25});
  bandpass(squeak, constant(2100), 3);
  shape(squeak, envelope(0.02, 0.18, 0.1));
  mixInto(out, squeak, 0.12, 0.8);
  return toSound(out);
}

Sound swatterSmack() {
  Signal out = silence(0.3);
  // A high-passed noise slap, a band-passed crack, a short thump and a faint 950 Hz ring.
  Signal slap = noiseBurst(0.1, 601, 0.012);
  highpass(slap, constant(600));
  mixInto(out, slap, 0, 1.0);
  Signal crack = noiseBurst(0.05, 602, 0.005);
  bandpass(crack, constant(2800), 1);
  mixInto(out, crack, 0, 0.8);
  mixInto(out, thump(0.15, 190, 120, 0.05, 0.025), 0, 0.6);
  mixInto(out, bandNoise(0.28, 603, constant(950), 2, decay(0.045)), 0.005, 0.25);
  return toSound(out);
}

// Two blasts on the whistle from the ground, then a call for his colleagues.
Sound policeWhistle() {
  Signal out = silence(1.15);
  // Pitch and loudness flutter together at 27 Hz, the pitch between 2740 and 3060 Hz and the gain
  // between 0.3 and 1.0.
  Curve trill = [](double t) { return 2900 + 160 * std::sin(2 * pi * 27 * t); };
  Curve flutter = [](double t) { return 0.65 + 0.35 * std::sin(2 * pi * 27 * t); };
  auto blast = [&](double seconds, uint32_t seed) {
    Signal s = tone(seconds, Wave::sine, trill);
    mixInto(s, bandNoise(seconds, seed, trill, 8, constant(1)), 0, 0.5);
    // The hold is seconds - 0.08, so attack, hold and release exactly fill each blast.
    shape(s, times(flutter, envelope(0.02, seconds - 0.08, 0.06)));
    return s;
  };
  mixInto(out, blast(0.25, 701), 0, 0.9);
  mixInto(out, blast(0.7, 702), 0.38, 1.0);
  Signal cry = spoken(policeman, "Polizei!");
  // The cry starts at 1.15 s, where the buffer ends, so mixInto extends it; the gain scales the
  // cry to a peak of 1.
  mixInto(out, cry, 1.15, 1.0 / peakOf(cry));
  return toSound(out, 0.8);
}

Sound steamWhistle() {
  const double length = 2.0;
  Signal out = silence(length);
  const double chord[] = {523.3, 659.3, 784.0, 1046.5};
  const double gains[] = {1.0, 0.8, 0.7, 0.3};
  for (int i = 0; i < 4; ++i) {
    double hz = chord[i];
    // Each chord voice starts 6 % flat and reaches pitch by 0.15 s; its vibrato rate, 5 + i Hz,
    // differs from voice to voice.
    Curve pitch = [hz](double t) { return hz * (t < 0.15 ? 0.94 + 0.06 * t / 0.15 : 1.0); };
    Signal voice = tone(length, Wave::triangle, vibrato(pitch, 0.003, 5 + i));
    // Band-passed noise at q 25 follows each voice's pitch and gives it a breathy edge.
    mixInto(voice, bandNoise(length, 801 + i, pitch, 25, constant(1)), 0, 0.8);
    mixInto(out, voice, 0, gains[i]);
  }
  Signal hiss = noise(length, 810);
  highpass(hiss, constant(3000));
  mixInto(out, hiss, 0, 0.15);
  // Attack, hold and release add up to the 2 s length.
  shape(out, envelope(0.08, 1.6, 0.32));
  return toSound(out);
}

Sound menuClick() {
  // Two sines at 1760 and 2640 Hz (a fifth apart) form the click itself, 0.09 s long, with no
  // silent buffer.
  Signal out = tone(0.09, Wave::sine, constant(1760));
  mixInto(out, tone(0.09, Wave::sine, constant(2640)), 0, 0.45);
  shape(out, decay(0.012));
  Signal tick = noiseBurst(0.01, 901, 0.0015);
  highpass(tick, constant(3000));
  mixInto(out, tick, 0, 0.3);
  return toSound(out, 0.7);
}

Sound ricochet() {
  Signal out = silence(0.6);
  Signal hit = noiseBurst(0.03, 1001, 0.004);
  highpass(hit, constant(1500));
  mixInto(out, hit, 0, 0.8);
  mixInto(out, thump(0.15, 160, 120, 0.05, 0.03), 0, 0.6);
  // The whine falls from 2700 to 850 Hz with a fast 30 Hz vibrato and starts 10 ms after the hit.
  Signal whine = tone(0.55, Wave::sine, vibrato(expRamp(2700, 850, 0.5), 0.02, 30));
  shape(whine, times(linearRamp(0, 1, 0.01), decay(0.16)));
  easeOut(whine);
  mixInto(out, whine, 0.01, 0.6);
  return toSound(out);
}

Sound balloonBurst() {
  Signal out = silence(1.7);
  Signal bang = noiseBurst(0.3, 1101, 0.025);
  lowpass(bang, constant(3500));
  mixInto(out, bang, 0, 1.0);
  mixInto(out, thump(0.6, 85, 38, 0.2, 0.1), 0, 1.2);
  Signal hiss = noise(1.6, 1102);
  highpass(hiss, constant(1800));
  shape(hiss, times(linearRamp(0, 1, 0.05), decay(0.35)));
  easeOut(hiss);
  // The hiss flutters between 0.2 and 1.0 at 17 Hz, on top of its decay.
  shape(hiss, [](double t) { return 0.6 + 0.4 * std::sin(2 * pi * 17 * t); });
  mixInto(out, hiss, 0.04, 0.45);
  saturate(out, 2.0);
  return toSound(out);
}

Sound wreckCrash() {
  Signal out = silence(1.6);
  mixInto(out, thump(0.8, 75, 30, 0.25, 0.13), 0, 1.2);
  SeededRandom jitter = SeededRandom::xorshift(1201);
  // Thirty crackles every 20 ms, each at a jittered pitch, fade from 0.55 to 0.115 in gain.
  for (int i = 0; i < 30; ++i) {
    Signal crackle = noiseBurst(0.03, 1210 + i, 0.004);
    bandpass(crackle, constant(2500 + 900 * jitter.sample()), 2);
    mixInto(out, crackle, 0.02 * i + 0.01 * jitter.sample(), 0.55 - 0.015 * i);
  }
  // Four wood knocks land at 0.05, 0.18, 0.31 and 0.44 s.
  for (int i = 0; i < 4; ++i) mixInto(out, woodKnock(170 + 40 * jitter.sample(), 0.04, 1250 + i), 0.05 + 0.13 * i, 0.5);
  Signal clang = silence(1.4);
  // Three inharmonic partials give the metal clang, which enters at 0.18 s.
  const double partials[] = {520, 1370, 2130};
  for (double hz : partials) mixInto(clang, tone(1.4, Wave::sine, constant(hz)), 0, 0.33);
  shape(clang, decay(0.2));
  easeOut(clang);
  mixInto(out, clang, 0.18, 0.35);
  saturate(out, 1.5);
  return toSound(out);
}

// The bus putters in, brakes with a squeal and a hiss, and the police sound a short horn.
Sound busArrival() {
  const double length = 4.4;
  Signal out = silence(length);
  // The engine firing rate falls from 34 toward 22 Hz over 2.2 s, then idles at 20 Hz.
  Curve firing = [](double t) { return t < 2.2 ? 34 - 12 * t / 2.2 : 20.0; };
  Signal engine = tone(length, Wave::pulse25, firing);
  lowpass(engine, constant(320));
  // The loudness pulses between 0.3 and 1.0 at a rate taken from the firing curve, giving the
  // chug.
  shape(engine, [&](double t) { return 0.65 + 0.35 * std::sin(2 * pi * firing(t) * 0.5 * t); });
  Signal growl = noise(length, 1301);
  lowpass(growl, constant(220));
  mixInto(engine, growl, 0, 0.8);
  // The engine fades in over 0.4 s, runs fully until 2.2 s, drops to 0.4 by 2.6 s, idles, and
  // fades to 0 over the last 0.4 s.
  shape(engine, [](double t) {
    if (t < 0.4) return t / 0.4;
    if (t < 2.2) return 1.0;
    if (t < 2.6) return 1.0 - 0.6 * (t - 2.2) / 0.4;
    return 0.4 * (t > 4.0 ? (4.4 - t) / 0.4 : 1.0);
  });
  mixInto(out, engine, 0, 1.0);
  Signal squeal = tone(0.7, Wave::sine, vibrato(constant(2750), 0.008, 7));
  mixInto(squeal, tone(0.7, Wave::sine, vibrato(constant(3900), 0.008, 7)), 0, 0.3);
  shape(squeal, envelope(0.06, 0.42, 0.22));
  // The brake squeal enters at 1.6 s and the air brake at 2.3 s.
  mixInto(out, squeal, 1.6, 0.22);
  Signal airBrake = noise(0.45, 1302);
  highpass(airBrake, constant(2500));
  shape(airBrake, envelope(0.01, 0.1, 0.34));
  mixInto(out, airBrake, 2.3, 0.45);
  const double hornTones[] = {440.0, 587.3};
  // Four 0.4 s horn toots alternate between 440 and 587.3 Hz from 2.75 s; the last one ends at
  // 4.35 s, inside the 4.4 s length.
  for (int i = 0; i < 4; ++i) {
    Signal horn = tone(0.4, Wave::square, constant(hornTones[i % 2]));
    bandpass(horn, constant(1200), 1.2);
    shape(horn, envelope(0.015, 0.36, 0.025));
    mixInto(out, horn, 2.75 + 0.4 * i, 0.55);
  }
  return toSound(out);
}

// "Ki-ke-ri-kiiih": four syllables, each a hard k then a rough vowel.
Sound roosterCrow() {
  struct Syllable {
    double at, seconds, fromHz, toHz;
    Vowel vowel;
  };
  const Syllable syllables[] = {{0.00, 0.10, 700, 760, vowelI},
                                {0.15, 0.11, 780, 820, vowelE},
                                {0.31, 0.15, 860, 900, vowelI},
                                {0.52, 1.05, 930, 650, vowelI}};
  Signal out = silence(1.65);
  uint32_t seed = 1401;
  for (const Syllable& syllable : syllables) {
    double seconds = syllable.seconds;
    // The pitch rises 8 % over the first 0.12 s, then from 55 % of the syllable it falls so that
    // it ends exactly at toHz; for the last syllable that is 930, up to about 1004, then down to
    // 650 Hz.
    Curve pitch = [syllable](double t) {
      double rise = std::min(1.0, t / 0.12);
      double fall = std::max(0.0, (t - syllable.seconds * 0.55) / (syllable.seconds * 0.45));
      return syllable.fromHz + (syllable.fromHz * 1.08 - syllable.fromHz) * rise +
             (syllable.toHz - syllable.fromHz * 1.08) * fall;
    };
    // Only the long last syllable glides towards an E.
    Vowel end = seconds > 0.5 ? vowelE : syllable.vowel;
    // The seed is advanced for each voice and each click, so every layer gets its own noise: 1401,
    // 1402 and so on.
    Signal voice = formantVoice(seconds, vibrato(pitch, 0.02, 23), vowelGlide(syllable.vowel, end, seconds), seed++, 0.2);
    // A 46 Hz amplitude flutter roughens the vowel.
    shape(voice, [](double t) { return 0.75 + 0.25 * std::sin(2 * pi * 46 * t); });
    shape(voice, envelope(0.012, seconds - 0.06, 0.048));
    // The hard k is a 30 ms noise click at the syllable start, and the vowel follows 12 ms later.
    mixInto(out, bandNoise(0.03, seed++, constant(2600), 2, decay(0.006)), syllable.at, 0.6);
    mixInto(out, voice, syllable.at + 0.012, 1.0);
  }
  saturate(out, 1.8);
  return toSound(out);
}

// The hero hums to himself while he waits: "hm-hmm", soft enough to repeat.
Sound heroIdleHum() {
  Signal out = silence(0.6);
  // Wide low resonances with weak upper ones give the closed-mouth nasal hum.
  std::vector<Formant> nasal = {{constant(vowelHum.f1), 4, 1.0}, {constant(vowelHum.f2), 6, 0.18}, {constant(vowelHum.f3), 8, 0.06}};
  Signal first = formantVoice(0.2, expRamp(140, 152, 0.2), nasal, 1501, 0.02);
  shape(first, envelope(0.04, 0.1, 0.06));
  mixInto(out, first, 0, 0.9);
  Signal second = formantVoice(0.3, expRamp(124, 110, 0.3), nasal, 1502, 0.02);
  shape(second, envelope(0.04, 0.16, 0.1));
  mixInto(out, second, 0.26, 1.0);
  // The hum is scaled to a peak of 0.6, keeping it softer than the other effects.
  return toSound(out, 0.6);
}

}  // namespace

// Maps each sound file name to the function that builds it; the art book decides when to call it.
void registerSoundEffects(ArtBook& book) {
  book.sound("MSCHSS03.wav", steamGunShot);
  book.sound("P-SCHUSS.wav", plungerThrow);
  book.sound("EWEG2.wav", floorCollapse);
  book.sound("2AU1.wav", screamLongFall);
  book.sound("2AU2.wav", screamAuAu);
  book.sound("2AU3.wav", screamPanic);
  book.sound("MITACH.wav", lunchSiren);
  book.sound("FALL01.wav", fallWhistle);
  book.sound("PTREFF.wav", plungerHit);
  book.sound("PPRALL2.wav", bounceOffArmour);
  book.sound("TRFFR011.wav", officialLowHit);
  book.sound("HNDKLTSC.wav", swatterSmack);
  book.sound("PQUITS.wav", policeWhistle);
  book.sound("DAMPF2.wav", steamWhistle);
  book.sound("HNDKLTS3.wav", menuClick);
  book.sound("MPRALL2.wav", ricochet);
  book.sound("BALLON.wav", balloonBurst);
  book.sound("KSTURZ.wav", wreckCrash);
  book.sound("VWBUS.wav", busArrival);
  book.sound("HAHN.wav", roosterCrow);
  book.sound("HNDKLTS2.wav", heroIdleHum);
}
