// The game's music: every tune is a loop of whole bars for the site band.
#include <string>
#include <vector>

#include "artgen/music/band.h"
#include "artgen/rooms.h"

using music::Note;
using music::Part;
using music::Tune;
using music::Voice;

namespace {

// Oom-pah in 4/4: the bass on beats 1 and 3, a short chord on 2 and 4. One entry per bar:
// two bass notes and the chord, e.g. {"F2", "C3", "A3+C4+F4"}.
struct OomPahBar {
  // first sounds on beat 1, third on beat 3, and chord on beats 2 and 4.
  std::string first, third, chord;
};

// Each bar takes .9 + 1.1 + .9 + 1.1 = 4 beats. Holding the bass for .9 leaves a short gap before
// the next note.
std::vector<Note> oomPahBass(const std::vector<OomPahBar>& bars) {
  std::string text;
  for (const OomPahBar& bar : bars) text += bar.first + ":.9 r:1.1 " + bar.third + ":.9 r:1.1 ";
  return music::notes(text);
}

std::vector<Note> oomPahChords(const std::vector<OomPahBar>& bars) {
  std::string text;
  for (const OomPahBar& bar : bars) text += "r:1 " + bar.chord + ":.4 r:1.6 " + bar.chord + ":.4 r:.6 ";
  return music::notes(text, 0, 0.7);
}

// A march for the title: brass tune over tuba and accordion, a snare roll into each half and
// the site's anvil ringing at the end of a phrase.
Tune titleMarch() {
  // Eight entries, one per bar of the tune, each feeding both the tuba and the accordion.
  std::vector<OomPahBar> bars = {{"F2", "C3", "A3+C4+F4"},  {"C3", "G2", "G3+Bb3+E4"}, {"C3", "G2", "G3+Bb3+E4"},
                                 {"F2", "C3", "A3+C4+F4"},  {"F2", "C3", "A3+C4+F4"},  {"Bb2", "F2", "Bb3+D4+F4"},
                                 {"C3", "G2", "G3+Bb3+E4"}, {"F2", "C2", "A3+C4+F4"}};
  // Every bar adds up to four beats, e.g. four half beats plus 1 + 1. A '!' puts the bar's high
  // point at full velocity.
  std::string tune =
      "C5:.5 F5:.5 A5:.5 F5:.5 C6:1! A5:1 | Bb5:.5 A5:.5 G5:.5 A5:.5 Bb5:1! G5:1 | "
      "E5:.5 G5:.5 C6:.5 Bb5:.5 A5:.5 G5:.5 F5:.5 E5:.5 | F5:1! A5:.5 F5:.5 C5:1 r:1 | "
      "C5:.5 F5:.5 A5:.5 C6:.5 D6:1! C6:1 | D6:.5 C6:.5 Bb5:.5 D6:.5 F6:1! D6:1 | "
      "C6:.5 Bb5:.5 A5:.5 G5:.5 E5:.5 G5:.5 Bb5:.5 E5:.5 | F5:1.5! C5:.5 F5:1 r:1";
  // Sixteen beats of rest put the bells on bars 5 and 6, where they double the trumpet note for
  // note. Eight more beats of rest fill the loop to 32.
  std::string bells = "r:16 C5:.5 F5:.5 A5:.5 C6:.5 D6:1 C6:1 | D6:.5 C6:.5 Bb5:.5 D6:.5 F6:1 D6:1 | r:8";
  // Each grid is 16 quarter-beat steps, one bar. Hits at steps 4 and 12 fall on beats 2 and 4, and
  // the roll ends each fourth bar with a soft hit and two loud ones.
  std::string snare = "....x.......x...";
  std::string roll = "....x.......xoxx";
  // At 120 bpm the 8 bars of 4 last 16 s. The kick hits beats 1 and 3 of every bar, and the
  // snare's four-bar string repeats once per half. The 17-step crash grid with step 1 hits beats 0
  // and 16, the start of each half. The anvil rests 15.5 beats twice, ringing A5 (880 Hz
  // fundamental) on the last half beat of each half.
  return {120, 4, 8,
          {{band::trumpet(), music::notes(tune)},
           {band::glockenspiel(), music::notes(bells)},
           {band::tuba(), oomPahBass(bars)},
           {band::accordion(), oomPahChords(bars)},
           {band::drum(Voice::kick, 0.5), music::repeated(music::hits("x.......x.......", .25), 4, 8)},
           {band::drum(Voice::snare, 0.35),
            music::repeated(music::hits(snare + snare + snare + roll, .25), 16, 2)},
           {band::drum(Voice::crash, 0.25), music::hits("x...............x", 1)},
           {band::drum(Voice::anvil, 0.3), music::notes("r:15.5 A5:.5 r:15.5 A5:.5")}}};
}

// The working day: a bouncy riff over a busy bass, light enough to hum along for three minutes.
Tune workTime() {
  // Twelve bars, each summing to four beats of half-beat notes, rests and a few whole beats.
  std::string lead =
      "D5:.5 G5:.5 r:.5 G5:.5 A5:.5 B5:.5 A5:.5 G5:.5 | E5:.5 G5:.5 r:.5 G5:.5 C6:.5 B5:.5 A5:.5 G5:.5 | "
      "F#5:.5 A5:.5 r:.5 A5:.5 D6:.5 C6:.5 B5:.5 A5:.5 | B5:1 G5:.5 D5:.5 G5:1 r:1 | "
      "D5:.5 G5:.5 r:.5 G5:.5 A5:.5 B5:.5 A5:.5 G5:.5 | E5:.5 G5:.5 r:.5 G5:.5 C6:.5 D6:.5 E6:.5 C6:.5 | "
      "B5:.5 A5:.5 G5:.5 A5:.5 F#5:.5 E5:.5 F#5:.5 A5:.5 | G5:1 r:.5 D5:.5 G5:.5 r:1.5 | "
      "B4:.5 E5:.5 G5:.5 B5:.5 r:.5 B5:.5 A5:.5 G5:.5 | E5:.5 G5:.5 C6:.5 E6:.5 r:.5 E6:.5 D6:.5 C6:.5 | "
      "C#6:.5 A5:.5 E5:.5 A5:.5 G5:.5 E5:.5 C#5:.5 E5:.5 | D5:.5 F#5:.5 A5:.5 C6:.5 r:.5 A5:.5 F#5:.5 C5:.5";
  // One entry per bar: roots starts each bar's bass, second starts its second half, and chords
  // gives the clarinet stabs. The loop below reads 12 entries from each.
  const char* roots[] = {"G2", "C3", "D3", "G2", "G2", "C3", "A2", "G2", "E2", "C3", "A2", "D3"};
  const char* second[] = {"G2", "C3", "D3", "G2", "G2", "C3", "D3", "G2", "E2", "C3", "A2", "D3"};
  const char* chords[] = {"G4+B4+D5", "G4+C5+E5", "F#4+A4+D5", "G4+B4+D5", "G4+B4+D5", "G4+C5+E5",
                          "F#4+A4+C5", "G4+B4+D5", "G4+B4+E5", "G4+C5+E5", "G4+C#5+E5", "F#4+A4+C5"};
  std::string bass, stabs;
  for (int bar = 0; bar < 12; ++bar) {
    std::string a = roots[bar], b = second[bar];
    // root, octave up, root, fifth-ish walk: eighths that keep the day moving
    bass += a + ":.5 " + a.substr(0, a.size() - 1) + std::to_string(a.back() - '0' + 1) + ":.5 " + a + ":.5 r:.5 ";
    bass += b + ":.5 " + b.substr(0, b.size() - 1) + std::to_string(b.back() - '0' + 1) + ":.5 " + b + ":.5 r:.5 ";
    std::string c = chords[bar];
    // Stabs fall on the off-beats 0.5, 1.5, 2.5 and 3.5 and add up to 4 beats per bar.
    stabs += "r:.5 " + c + ":.25 r:.75 " + c + ":.25 r:.75 " + c + ":.25 r:.75 " + c + ":.25 r:.25 ";
  }
  // Loud on each beat, soft on each off-beat.
  std::string hat = "x.o.x.o.x.o.x.o.";
  // At 144 bpm, 48 beats last 20 s. The kick hits beats 1 and 3 and the last eighth of each bar.
  // The snare's 11 plain bars are joined by a fill starting at beat 44, the twelfth bar, with hits
  // on 45, 47, 47.5 and 47.75.
  return {144, 4, 12,
          {{band::chipLead(), music::notes(lead)},
           {band::triangleBass(), music::notes(bass)},
           {band::clarinet(), music::notes(stabs, 0, 0.45)},
           {band::drum(Voice::kick, 0.55), music::repeated(music::hits("x.......x.....x.", .25), 4, 12)},
           {band::drum(Voice::snare, 0.3),
            music::joined(music::repeated(music::hits("....x.......x...", .25), 4, 11),
                          music::hits("....x.......x.xx", .25, 44))},
           {band::drum(Voice::hat, 0.2), music::repeated(music::hits(hat, .25), 4, 12)}}};
}

// The lunch break: a lazy accordion waltz, oom-pa-pa with brushed drums.
Tune lunchWaltz() {
  // Twelve waltz bars of three beats each.
  std::string melody =
      "E5:1.5 D5:.5 C5:1 | G5:2 E5:1 | F5:1.5 E5:.5 D5:1 | B4:2 D5:1 | D5:1.5 C5:.5 B4:1 | F5:2 D5:1 | "
      "E5:1.5 D5:.5 C5:1 | C6:2 G5:1 | A5:1.5 G5:.5 F5:1 | E5:1 G5:1 C5:1 | D5:1.5 E5:.5 F5:1 | E5:2 G4:1";
  const char* roots[] = {"C3", "G2", "G2", "D3", "G2", "D3", "C3", "G2", "F2", "C3", "G2", "C3"};
  const char* chords[] = {"G3+C4+E4", "G3+C4+E4", "G3+B3+F4", "G3+B3+F4", "G3+B3+F4", "G3+B3+F4",
                          "G3+C4+E4", "G3+C4+E4", "A3+C4+F4", "G3+C4+E4", "G3+B3+F4", "G3+C4+E4"};
  std::string bass, pahs;
  // The pluck bass plays the root on beat 1 and rests for two. The piano plays the chord on beats
  // 2 and 3, holding .6 and resting .4.
  for (int bar = 0; bar < 12; ++bar) {
    bass += std::string(roots[bar]) + ":1 r:2 ";
    pahs += std::string("r:1 ") + chords[bar] + ":.6 r:.4 " + chords[bar] + ":.6 r:.4 ";
  }
  // At 108 bpm, 36 beats last 20 s. The melody's 1.3 velocity lifts the accordion above the accent
  // level. The kick grid repeats every 3 beats to hit each downbeat, and the half-beat hat grid
  // hits beats 2 and 3.
  return {108, 3, 12,
          {{band::accordion(), music::notes(melody, 0, 1.3)},
           {band::pluckBass(), music::notes(bass)},
           {band::electricPiano(), music::notes(pahs, 0, 0.5)},
           {band::drum(Voice::kick, 0.35), music::repeated(music::hits("x..", 1), 3, 12)},
           {band::drum(Voice::hat, 0.1), music::repeated(music::hits("..x.x.", .5), 3, 12)}}};
}

// Victory: a brass fanfare over a march.
Tune fanfareLoop() {
  // The same oom-pah scheme as the title march: eight bars, each feeding tuba and accordion.
  std::vector<OomPahBar> bars = {{"Bb2", "F2", "D4+F4+Bb4"},  {"Eb2", "Bb2", "Eb4+G4+Bb4"}, {"F2", "C3", "C4+F4+A4"},
                                 {"Bb2", "F2", "D4+F4+Bb4"},  {"G2", "D3", "D4+G4+Bb4"},   {"Eb2", "Bb2", "Eb4+G4+Bb4"},
                                 {"F2", "C3", "C4+Eb4+A4"},  {"Bb2", "F2", "D4+F4+Bb4"}};
  // Each bar sums to four beats.
  std::string tune =
      "F4:.5 Bb4:.5 D5:.5 F5:.5 Bb5:1.5! F5:.5 | G5:.5 F5:.5 Eb5:.5 G5:.5 Bb5:2! | "
      "A5:.5 G5:.5 F5:.5 A5:.5 C6:1.5! A5:.5 | Bb5:1! F5:.5 D5:.5 Bb4:1 r:1 | "
      "D5:.5 G5:.5 Bb5:.5 D6:.5 D6:1! C6:.5 Bb5:.5 | C6:.5 Bb5:.5 G5:.5 Eb5:.5 G5:1 Bb5:1 | "
      "A5:.5 C6:.5 F6:.5 Eb6:.5 D6:.5 C6:.5 A5:.5 F5:.5 | Bb5:1.5! F5:.5 Bb5:1 r:1";
  std::string march = "x.......x.......";
  // The glockenspiel doubles the trumpet at 0.5, but accented notes reach 1.0 in both parts
  // because '!' replaces the velocity. At 132 bpm, 32 beats last about 14.5 s.
  return {132, 4, 8,
          {{band::trumpet(), music::notes(tune)},
           {band::glockenspiel(), music::notes(tune, 0, 0.5)},
           {band::tuba(), oomPahBass(bars)},
           {band::accordion(), oomPahChords(bars)},
           {band::drum(Voice::kick, 0.5), music::repeated(music::hits(march, .25), 4, 8)},
           {band::drum(Voice::snare, 0.35), music::repeated(music::hits("....x..o....x.oo", .25), 4, 8)},
           {band::drum(Voice::crash, 0.25), music::hits("x...............x", 1)}}};
}

// After the day, won or lost: a whistled tune that shrugs and smiles.
Tune whistleLoop() {
  std::string tune =
      "B4:.5 D5:.5 G5:1 F#5:.5 G5:.5 A5:1 | G5:.5 E5:.5 B4:1 r:1 B4:.5 C5:.5 | "
      "D5:.5 E5:.5 G5:1 E5:.5 D5:.5 C5:1 | A4:1 r:.5 F#4:.5 A4:.5 D5:.5 C5:1 | "
      "B4:.5 D5:.5 G5:1 A5:.5 B5:.5 D6:1 | B5:.5 G5:.5 E5:1 r:.5 E5:.5 F#5:.5 G5:.5 | "
      "A5:1 C6:.5 A5:.5 F#5:.5 D5:.5 E5:.5 F#5:.5 | G5:1.5 D5:.5 G4:1 r:1";
  std::string bass =
      "G2:1 D3:1 G2:1 B2:1 | E2:1 B2:1 E2:1 G2:1 | C3:1 G2:1 C3:1 E3:1 | D3:1 A2:1 D3:1 F#2:1 | "
      "G2:1 D3:1 G2:1 B2:1 | E2:1 B2:1 E2:1 G2:1 | A2:1 E2:1 D3:1 A2:1 | G2:1 D3:1 G2:1 D2:1";
  // Chords on the second beat and the last off-beat: r:1 + .5 + 1.5 + .5 + .5 = 4 beats per bar.
  std::string keys =
      "r:1 B3+D4+G4:.5 r:1.5 B3+D4+G4:.5 r:.5 | r:1 B3+E4+G4:.5 r:1.5 B3+E4+G4:.5 r:.5 | "
      "r:1 C4+E4+G4:.5 r:1.5 C4+E4+G4:.5 r:.5 | r:1 C4+D4+F#4:.5 r:1.5 C4+D4+F#4:.5 r:.5 | "
      "r:1 B3+D4+G4:.5 r:1.5 B3+D4+G4:.5 r:.5 | r:1 B3+E4+G4:.5 r:1.5 B3+E4+G4:.5 r:.5 | "
      "r:1 C4+E4+A4:.5 r:1.5 C4+D4+F#4:.5 r:.5 | r:1 B3+D4+G4:.5 r:1.5 B3+D4+G4:.5 r:.5";
  // At 108 bpm, 32 beats last about 17.8 s. The hat grid hits only the off-beats 0.5, 1.5, 2.5 and
  // 3.5.
  return {108, 4, 8,
          {{band::whistle(), music::notes(tune)},
           {band::pluckBass(), music::notes(bass)},
           {band::electricPiano(), music::notes(keys, 0, 0.6)},
           {band::drum(Voice::kick, 0.4), music::repeated(music::hits("x.......x.......", .25), 4, 8)},
           {band::drum(Voice::hat, 0.12), music::repeated(music::hits("..x...x...x...x.", .25), 4, 8)}}};
}

// Victory, the party version: a quick polka.
Tune polkaLoop() {
  std::string tune =
      "A4:.5 D5:.5 F#5:.5 A5:.5 F#5:.5 D5:.5 F#5:.5 A5:.5 | G5:.5 E5:.5 C#5:.5 E5:.5 A5:1! G5:1 | "
      "E5:.5 F#5:.5 G5:.5 A5:.5 B5:.5 A5:.5 G5:.5 E5:.5 | F#5:1! D5:1 A4:1 r:1 | "
      "A4:.5 D5:.5 F#5:.5 A5:.5 D6:1! B5:.5 A5:.5 | B5:.5 G5:.5 D5:.5 G5:.5 B5:1! D6:1 | "
      "C#6:.5 B5:.5 A5:.5 G5:.5 F#5:.5 E5:.5 G5:.5 C#5:.5 | D5:1! F#5:.5 A5:.5 D6:1 r:1";
  const char* roots[] = {"D3", "A2", "A2", "D3", "D3", "G2", "A2", "D3"};
  const char* fifths[] = {"A2", "E3", "E3", "A2", "A2", "D3", "E3", "A2"};
  const char* chords[] = {"F#4+A4+D5", "E4+G4+C#5", "E4+G4+C#5", "F#4+A4+D5",
                          "F#4+A4+D5", "G4+B4+D5", "E4+G4+C#5", "F#4+A4+D5"};
  std::string bass, chordText;
  for (int bar = 0; bar < 8; ++bar) {
    std::string r = roots[bar], f = fifths[bar], c = chords[bar];
    // Root and fifth alternate on every beat, each held .4 of a beat, for four beats per bar.
    bass += r + ":.4 r:.6 " + f + ":.4 r:.6 " + r + ":.4 r:.6 " + f + ":.4 r:.6 ";
    // One chord on the off-beat of each beat: .5 + .3 + .2 = 1 beat.
    for (int beat = 0; beat < 4; ++beat) chordText += "r:.5 " + c + ":.3 r:.2 ";
  }
  // At 152 bpm, 32 beats last about 12.6 s. The trumpet doubles the clarinet at 0.35, yet accents
  // play at 1.0 in both. The one-step crash grid hits once, at beat 0.
  return {152, 4, 8,
          {{band::clarinet(), music::notes(tune, 0, 1.0)},
           {band::trumpet(), music::notes(tune, 0, 0.35)},
           {band::tuba(), music::notes(bass)},
           {band::accordion(), music::notes(chordText, 0, 0.6)},
           {band::drum(Voice::kick, 0.45), music::repeated(music::hits("x...x...x...x...", .25), 4, 8)},
           {band::drum(Voice::snare, 0.25), music::repeated(music::hits("..x...x...x...x.", .25), 4, 8)},
           {band::drum(Voice::crash, 0.2), music::hits("x", 1)}}};
}

// The building was not finished: a slow march in C minor; it is played four times in a row.
Tune dirge() {
  // Each bar sums to two beats, e.g. 1 + .75 + .25.
  std::string lead = "G4:1 Ab4:.75 G4:.25 | F4:1 Eb4:1 | D4:.75 Eb4:.25 F4:.75 D4:.25 | C4:2";
  std::string chords = "C3+Eb3+G3:2 | F3+Ab3+C4:1 C3+Eb3+G3:1 | G2+B2+D3+F3:2 | C3+Eb3+G3:2";
  std::string bass = "C2:2 | F2:1 C2:1 | G1:2 | C2:2";
  // At 57 bpm, 4 bars of 2 beats last 8 × 60 / 57 ≈ 8.4 s. The timpani line fills all 8 beats and
  // accents each bar's first beat, and its C2 and G1 pitches set the drum's frequency.
  return {57, 2, 4,
          {{band::trombone(), music::notes(lead)},
           {band::organ(), music::notes(chords, 0, 0.7)},
           {band::tuba(), music::notes(bass, 0, 0.6)},
           {band::drum(Voice::timpani, 0.45), music::notes("C2:1! C2:1 C2:1! C2:1 G1:1! G1:1 C2:1! C2:.5 C2:.5", 0, 0.5)}}};
}

}  // namespace

// Each file name is bound to a lambda that builds its tune and renders it at the default peak of
// 0.85.
void registerMusic(ArtBook& book) {
  book.sound("LOOP1.wav", [] { return music::renderLoop(titleMarch()); });
  book.sound("BGS1.wav", [] { return music::renderLoop(workTime()); });
  book.sound("BGS1A.wav", [] { return music::renderLoop(lunchWaltz()); });
  book.sound("Loop2.wav", [] { return music::renderLoop(fanfareLoop()); });
  book.sound("LOOP3.wav", [] { return music::renderLoop(whistleLoop()); });
  book.sound("LOOP4.wav", [] { return music::renderLoop(polkaLoop()); });
  book.sound("TRAUER1.wav", [] { return music::renderLoop(dirge()); });
}
