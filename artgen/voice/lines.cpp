// What the hero shouts when a hit lands: one line per archive entry, in his own voice.
#include "artgen/rooms.h"
#include "artgen/voice/speech.h"

namespace {

// A gruff, cheerful site worker, shouting fast.
const Speaker hero = {"de+m3", 38, 90, 195};
// Swatting the rooster makes him grumpier and a touch slower.
const Speaker grumpyHero = {"de+m3", 30, 70, 180};

// Some words are spelt the way they should sound, where the speech engine would stress or stretch
// them wrongly ("Nahsen", "Halls", "Feier-Abend-Dschopp").
struct Line {
  const char* entry;
  const char* words;
  const Speaker& speaker;
};

const Line lines[] = {
    // the fly swatter on the official
    {"Klatschentr_Nasenklat_3.wav", "Nahsenklatscher!", hero},
    {"Klatschentr_Nimm_dies_2.wav", "Nimm dies!", hero},
    {"Klatschentr__du_Buettel_2.wav", "Du Büttel!", hero},
    {"Klatschentr_der_sass_1.wav", "Der saß!", hero},
    {"Klatschentr_du_Frosch_3.wav", "Du Frosch!", hero},
    {"Klatschentr_du_wicht_3.wav", "Du Wicht!", hero},
    {"Klatschentr_hau_ab_da_1.wav", "Hau ab da!", hero},
    {"Klatschentr_mach_dich_2.wav", "Mach dich vom Acker!", hero},
    {"Klatschentr_und_hier_2.wav", "Und hier noch eine!", hero},
    {"Klatschentr_und_ueberh._1.wav", "Und überhaupt!", hero},
    {"Klatschentr_Wech_da_1.wav", "Wech da!", hero},
    {"Klatschentr_der_sass_3.wav", "Na, der saß aber!", hero},
    {"Klatschentr_und_da_2.wav", "Und da!", hero},
    {"Klatschentr_und_den_2.wav", "Und den gleich hinterher!", hero},
    // the plunger
    {"Puempeltr_Sacktr_2.wav", "Sacktreffer!", hero},
    {"Puempeltreffer.wav", "Pümpeltreffer!", hero},
    {"Puempeltr_aber_hallo_3.wav", "Aber hallo!", hero},
    {"Puempeltr_bingo_1.wav", "Bingo!", hero},
    {"Puempeltr_du_Ratte_3.wav", "Du Ratte!", hero},
    {"Puempeltr_guten_Flug_2.wav", "Guten Flug!", hero},
    {"Puempeltr_kam_gut_4.wav", "Das kam gut!", hero},
    {"Puempeltr_marmelade_1.wav", "Marmelade!", hero},
    {"Puempeltr_pops_hihi_3.wav", "Plopp! Hie hie hie!", hero},
    {"Puempeltr_und_tschuess_2.wav", "Und tschüss!", hero},
    {"Puempeltr_und_zack_3.wav", "Und zack!", hero},
    {"Puempeltr_versenkt_3.wav", "Versenkt!", hero},
    {"Puempeltr_volle_Kanne_3.wav", "Volle Kanne!", hero},
    {"Puempeltr_volle_Socke_2.wav", "Volle Socke!", hero},
    {"Puempeltr_zack_gesessen_1.wav", "Zack, gesessen!", hero},
    {"Puempeltr_auffe_12_2.wav", "Auf die Zwölf!", hero},
    {"Puempeltr_Hals_zu_2.wav", "Halls zu!", hero},
    // the steam machine's gun
    {"MGschusstr_Beutelsch._2.wav", "Beutelschneider!", hero},
    {"MGschusstr_Feierabdj._3.wav", "Feier-Abend-Dschopp!", hero},
    {"MGschusstr_erste_Sahne_3.wav", "Erste Sahne!", hero},
    {"MGschusstr_fresst_Sahne_4.wav", "Fresst Sahne!", hero},
    {"MGschusstr_schluss_mit_1.wav", "Schluss mit lustig!", hero},
    {"MGschusstr_volle_breit._2.wav", "Volle Breitseite!", hero},
    {"MGschusstr_Geruest_4.wav", "Runter vom Gerüst!", hero},
    {"MGschusstr_Tuaam_1.wav", "Tuaam!", hero},
    // the rooster, swatted
    {"Hahnklatscher.wav", "Ruhe im Hühnerstall!", grumpyHero},
    {"Hahnklatscher_Schnabel_3.wav", "Halt den Schnabel!", grumpyHero},
    {"Hahnklatscher_Schnautze_2.wav", "Halt die Schnauze!", grumpyHero},
    {"Hahnklatscher_Wecker_2.wav", "Blöder Wecker!", grumpyHero},
};

}  // namespace

void registerVoiceLines(ArtBook& book) {
  for (const Line& line : lines) {
    const Line* spoken = &line;
    book.sound(line.entry, [spoken] { return speak(spoken->speaker, spoken->words); });
  }
}
