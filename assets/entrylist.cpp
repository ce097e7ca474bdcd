/*
 * Builds, once, every archive entry name in the order the scene set-up asks for them. The archive
 * is read strictly forward and FindNextEntry fails on any entry but the next, so this order is the
 * one the set-up must follow. Small helpers append sound names with .wav, picture names with .bmp
 * and numbered frame series. Duplicates stay in the list because the set-up loads some pictures or
 * frame ranges twice, and each load consumes its own entry.
 */
#include "assets/entrylist.h"

#include <cstdio>

#include "assets/scene.h"

namespace {

void samples(std::vector<std::string>& list, std::initializer_list<const char*> names) {
  for (const char* name : names) list.push_back(std::string(name) + ".wav");
}

// Unlike samples, takes a plain array with a separate count, so a whole name table can be appended
// without listing its names here.
void bank(std::vector<std::string>& list, const char* const* names, int count) {
  for (int i = 0; i < count; i++) list.push_back(std::string(names[i]) + ".wav");
}

void pictures(std::vector<std::string>& list, std::initializer_list<const char*> names) {
  for (const char* name : names) list.push_back(std::string(name) + ".bmp");
}

// Appends name plus k for each k from first to last inclusive, zero-padded to two digits:
// frames("geier", 1, 3) gives geier01.bmp, geier02.bmp, geier03.bmp; a first greater than last
// appends nothing.
void frames(std::vector<std::string>& list, const char* name, int first, int last) {
  for (int k = first; k <= last; k++) {
    char entry[64];
    std::snprintf(entry, sizeof entry, "%s%02d.bmp", name, k);
    list.push_back(entry);
  }
}

std::vector<std::string> buildEntryOrder() {
  std::vector<std::string> list;
  // Order matters entry by entry: moving, adding or dropping one name shifts every later entry
  // against what the set-up reads.
  samples(list, {"BGS1", "BGS1A", "MSCHSS03", "P-SCHUSS", "EWEG2", "2AU1", "2AU2", "2AU3", "MITACH",
                 "FALL01", "PTREFF", "PPRALL2", "TRFFR011", "HNDKLTSC", "PQUITS", "DAMPF2"});
  bank(list, musicBankNames, musicBankSize);
  bank(list, klatscheVoiceNames, klatscheVoiceCount);
  bank(list, puempelVoiceNames, puempelVoiceCount);
  bank(list, mgVoiceNames, mgVoiceCount);
  bank(list, hahnVoiceNames, hahnVoiceCount);
  samples(list, {"HNDKLTS3"});
  pictures(list, {"start01", "start02", "start03", "start04", "start05", "intro1"});
  frames(list, "geier", 1, 3);
  pictures(list, {"button1", "button2", "button3", "abspann", "himmel", "mauer3", "burginnen", "mauer2",
                  "mauer1", "gebuesch", "fontbuntklein", "fontbuntmini", "fontswmini", "turmklein", "uhr",
                  "monometer01", "monometer02", "monometer03", "monometer04", "mkopf1", "puempel1",
                  "klatsche1", "mkopf2", "puempel2", "klatsche2", "maschine", "sonnenmaske",
                  "sonnenfarbe3", "geruest", "geruest", "leiterkleinrechts", "leiterkleinlinks",
                  "gerueststangen", "baustelle", "turm", "leiter"});
  frames(list, "plakat", 1, 1);
  frames(list, "wolke", 0, 3);
  // mkschlauch01 appears twice, once as the held first frame and again as the start of the looping
  // series 1 to 3; the other repeated series below follow the same pattern.
  frames(list, "mkschlauch", 1, 1);
  frames(list, "mkschlauch", 1, 3);
  frames(list, "mkpfeife", 1, 1);
  frames(list, "mkpfeife", 1, 7);
  frames(list, "mkrad", 1, 4);
  frames(list, "mkflamme", 1, 4);
  frames(list, "mkschorn", 1, 4);
  frames(list, "rauch", 1, 5);
  frames(list, "mkanone", 2, 2);
  frames(list, "mkanone", 3, 3);
  frames(list, "muni", 1, 6);
  frames(list, "mkmano", 1, 4);
  frames(list, "gsg9alauf", 1, 10);
  frames(list, "gsg9aminilauf", 1, 10);
  frames(list, "gsg9aleiter", 2, 7);
  frames(list, "gsg9atreffer", 1, 10);
  frames(list, "gsg9blauf", 1, 10);
  frames(list, "gsg9bminilauf", 1, 10);
  frames(list, "gsg9bleiter", 2, 7);
  frames(list, "gsg9btreffer", 1, 8);
  frames(list, "beamterlauf", 1, 10);
  frames(list, "bklatschehit", 1, 1);
  frames(list, "beamterminilauf", 1, 10);
  frames(list, "bleitera", 2, 7);
  frames(list, "bpuempelhit", 2, 2);
  frames(list, "bpuempelhit", 2, 6);
  frames(list, "bklatschehit", 2, 2);
  frames(list, "bklatschehit", 2, 6);
  frames(list, "bpfhit", 2, 5);
  frames(list, "bpfhit", 6, 11);
  frames(list, "ballon", 1, 4);
  samples(list, {"MPRALL2", "BALLON"});
  frames(list, "ballon", 5, 5);
  samples(list, {"KSTURZ"});
  frames(list, "vwbus", 1, 3);
  samples(list, {"VWBUS"});
  frames(list, "hahn", 1, 1);
  frames(list, "hahn", 1, 5);
  samples(list, {"HAHN"});
  frames(list, "zboese", 1, 1);
  frames(list, "zrennt", 1, 10);
  frames(list, "zkhit", 1, 7);
  frames(list, "zpschuss", 1, 4);
  frames(list, "zkschuss", 1, 2);
  frames(list, "zkschussr", 1, 2);
  frames(list, "zkschussl", 1, 2);
  frames(list, "zboese", 2, 3);
  samples(list, {"HNDKLTS2"});
  return list;
}

}  // namespace

const std::vector<std::string>& archiveEntryOrder() {
  // Built on the first call only; every later call returns the same vector, so callers may keep
  // the reference.
  static const std::vector<std::string> order = buildEntryOrder();
  return order;
}
