/*
 * Registers the scenery art in the ArtBook by bitmap name. Single pictures and the two indexed sun
 * images are added directly. Each animation goes through registerSeries, which adds one picture
 * per frame number under a name built by frameEntry.
 */
#include <cstdio>
#include <string>

#include "artgen/art.h"
#include "artgen/scenery_makers.h"

namespace {

std::string frameEntry(const char* series, int frame) {
  char name[32];
  // The frame is zero-padded to two digits, so series wolke with frame 3 gives wolke03.bmp;
  // snprintf cuts anything past 31 characters.
  std::snprintf(name, sizeof name, "%s%02d.bmp", series, frame);
  return name;
}

void registerSeries(ArtBook& book, const char* series, int first, int last,
                    cairo_surface_t* (*make)(int)) {
  // first and last are both included: mkpfeife 1 to 7 gives seven entries.
  for (int frame = first; frame <= last; ++frame)
    book.picture(frameEntry(series, frame), [make, frame] { return make(frame); });
}

}  // namespace

void registerSceneryArt(ArtBook& book) {
  book.picture("himmel.bmp", makeSky);
  book.picture("mauer3.bmp", makeFarWall);
  book.picture("burginnen.bmp", makeCourtyard);
  book.picture("mauer2.bmp", makeParapetWall);
  book.picture("mauer1.bmp", makeWalkwayFront);
  book.picture("gebuesch.bmp", makeBushes);
  book.picture("maschine.bmp", makeMachineBody);
  book.indexedPicture("sonnenmaske.bmp", makeSunMask);
  book.indexedPicture("sonnenfarbe3.bmp", makeSunColours);
  book.picture("geruest.bmp", makeFloor);
  book.picture("leiterkleinrechts.bmp", makeLadderRightInFloor);
  book.picture("leiterkleinlinks.bmp", makeLadderLeftInFloor);
  book.picture("gerueststangen.bmp", makeFloorPoles);
  book.picture("baustelle.bmp", makeRoofWorks);
  book.picture("turm.bmp", makeFinishedTower);
  book.picture("leiter.bmp", makeStreetLadder);
  book.picture("plakat01.bmp", makePoster);
  registerSeries(book, "wolke", 0, 3, makeDustCloud);
  registerSeries(book, "mkschlauch", 1, 3, makeHose);
  registerSeries(book, "mkpfeife", 1, 7, makeWhistle);
  registerSeries(book, "mkrad", 1, 4, makeFlywheel);
  registerSeries(book, "mkflamme", 1, 4, makeFirebox);
  registerSeries(book, "mkschorn", 1, 4, makeChimney);
  registerSeries(book, "rauch", 1, 5, makeSmoke);
  book.picture("mkanone02.bmp", makeGunUp);
  book.picture("mkanone03.bmp", makeGunSideways);
  registerSeries(book, "muni", 1, 6, makeMuzzleBlast);
  registerSeries(book, "mkmano", 1, 4, makeGauge);
}
