/*
 * Holds the asset names of the sample banks. loadBank loads name i into slot i of its bank, so
 * each entry's place in an array decides both which slot it fills and where it falls in the
 * archive's order. The loader adds ".wav" to each name to find its entry.
 */
#include "assets/scene.h"

// The asset names of the sample banks, index 0 first. Case matters: "Loop2" is spelled so.
const char* const musicBankNames[musicBankSize] = {"LOOP1", "Loop2", "LOOP3", "LOOP4", "TRAUER1"};

// The size comes from klatscheVoiceCount, and the compiler rejects more names than that.
const char* const klatscheVoiceNames[klatscheVoiceCount] = {
    "Klatschentr_Nasenklat_3", "Klatschentr_Nimm_dies_2", "Klatschentr__du_Buettel_2",
    "Klatschentr_der_sass_1",  "Klatschentr_du_Frosch_3", "Klatschentr_du_wicht_3",
    "Klatschentr_hau_ab_da_1", "Klatschentr_mach_dich_2", "Klatschentr_und_hier_2",
    "Klatschentr_und_ueberh._1", "Klatschentr_Wech_da_1", "Klatschentr_der_sass_3",
    "Klatschentr_und_da_2",    "Klatschentr_und_den_2"};

// Index 1, "Puempeltreffer", is looked up as "Puempeltreffer.wav" and lands in
// puempelHitVoices[1].
const char* const puempelVoiceNames[puempelVoiceCount] = {
    "Puempeltr_Sacktr_2",      "Puempeltreffer",          "Puempeltr_aber_hallo_3",
    "Puempeltr_bingo_1",       "Puempeltr_du_Ratte_3",    "Puempeltr_guten_Flug_2",
    "Puempeltr_kam_gut_4",     "Puempeltr_marmelade_1",   "Puempeltr_pops_hihi_3",
    "Puempeltr_und_tschuess_2", "Puempeltr_und_zack_3",   "Puempeltr_versenkt_3",
    "Puempeltr_volle_Kanne_3", "Puempeltr_volle_Socke_2", "Puempeltr_zack_gesessen_1",
    "Puempeltr_auffe_12_2",    "Puempeltr_Hals_zu_2"};

const char* const mgVoiceNames[mgVoiceCount] = {
    "MGschusstr_Beutelsch._2",   "MGschusstr_Feierabdj._3", "MGschusstr_erste_Sahne_3",
    "MGschusstr_fresst_Sahne_4", "MGschusstr_schluss_mit_1", "MGschusstr_volle_breit._2",
    "MGschusstr_Geruest_4",      "MGschusstr_Tuaam_1"};

// The four rooster voices go into hahnHitVoices in this order.
const char* const hahnVoiceNames[hahnVoiceCount] = {
    "Hahnklatscher", "Hahnklatscher_Schnabel_3", "Hahnklatscher_Schnautze_2",
    "Hahnklatscher_Wecker_2"};
