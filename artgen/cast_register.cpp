/*
 * Registers the hero's picture series, then the cast's vehicles and animals and the intro, title
 * and ending screens into an ArtBook. The registration order here does not fix the archive's
 * order, because the book keys every maker by its entry name.
 */
#include <string>

#include "artgen/art.h"
#include "artgen/cast_animals.h"
#include "artgen/cast_hero.h"
#include "artgen/cast_vehicles.h"
#include "artgen/screen_end.h"
#include "artgen/screen_intro.h"
#include "artgen/screen_title.h"

namespace {

void registerHero(ArtBook& book) {
  book.pictureSeries("zboese", 1, 3, hero::standing);
  book.pictureSeries("zrennt", 1, 10, hero::running);
  book.pictureSeries("zkhit", 1, 7, hero::swatting);
  book.pictureSeries("zpschuss", 1, 4, hero::throwing);
  book.pictureSeries("zkschuss", 1, 2, [](int k) { return hero::firing(hero::Aim::ahead, k); });
  book.pictureSeries("zkschussr", 1, 2, [](int k) { return hero::firing(hero::Aim::right, k); });
  book.pictureSeries("zkschussl", 1, 2, [](int k) { return hero::firing(hero::Aim::left, k); });
}

}  // namespace

void registerCastArt(ArtBook& book) {
  registerHero(book);
  book.pictureSeries("vwbus", 1, 3, vehicles::bus);
  book.pictureSeries("ballon", 1, 5, vehicles::balloon);
  book.pictureSeries("hahn", 1, 5, animals::rooster);
  book.pictureSeries("geier", 1, 3, animals::vulture);
  book.picture("start01.bmp", intro::card);
  book.picture("start02.bmp", intro::landing);
  // The series starts at frame 3, so start03.bmp to start05.bmp get wobble(1) to wobble(3);
  // start01 and start02 are the two single pictures above.
  book.pictureSeries("start", 3, 3, [](int k) { return intro::wobble(k - 2); });
  book.picture("intro1.bmp", title::background);
  book.picture("abspann.bmp", ending::closingPicture);
  for (int k = 1; k <= 3; ++k) {
    // k is captured by value, so button1.bmp to button3.bmp each highlight their own number when
    // they are made later.
    book.picture("button" + std::to_string(k) + ".bmp", [k] { return title::highlight(k); });
  }
}
