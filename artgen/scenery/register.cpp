/*
 * Fills the ArtBook with the scenery entries, pairing each bitmap name with the function that
 * paints it. Single pictures go through picture. The two sun entries go through indexedPicture,
 * because their makers return an IndexedImage with its own palette rather than a cairo surface.
 * Animations go through pictureSeries, which takes a name stem, two numbers and a maker.
 */
#include "artgen/rooms.h"
#include "artgen/scenery/makers.h"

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
  book.pictureSeries("wolke", 0, 4, makeDustCloud);
  book.pictureSeries("mkschlauch", 1, 3, makeHose);
  book.pictureSeries("mkpfeife", 1, 7, makeWhistle);
  book.pictureSeries("mkrad", 1, 4, makeFlywheel);
  book.pictureSeries("mkflamme", 1, 4, makeFirebox);
  book.pictureSeries("mkschorn", 1, 4, makeChimney);
  book.pictureSeries("rauch", 1, 5, makeSmoke);
  book.picture("mkanone02.bmp", makeGunUp);
  book.picture("mkanone03.bmp", makeGunSideways);
  book.pictureSeries("muni", 1, 6, makeMuzzleBlast);
  book.pictureSeries("mkmano", 1, 4, makeGauge);
}
