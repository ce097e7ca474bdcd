#include <cstdio>
#include <string>

#include "artgen/art.h"
#include "artgen/cast_animals.h"
#include "artgen/cast_hero.h"
#include "artgen/cast_vehicles.h"
#include "artgen/screen_end.h"
#include "artgen/screen_intro.h"
#include "artgen/screen_title.h"

namespace {

std::string frameName(const char* series, int frame) {
  char name[64];
  std::snprintf(name, sizeof name, "%s%02d.bmp", series, frame);
  return name;
}

template <typename Maker>
void series(ArtBook& book, const char* name, int frames, Maker make) {
  for (int k = 1; k <= frames; ++k) book.picture(frameName(name, k), [make, k] { return make(k); });
}

void registerHero(ArtBook& book) {
  series(book, "zboese", 3, hero::standing);
  series(book, "zrennt", 10, hero::running);
  series(book, "zkhit", 7, hero::swatting);
  series(book, "zpschuss", 4, hero::throwing);
  series(book, "zkschuss", 2, [](int k) { return hero::firing(hero::Aim::ahead, k); });
  series(book, "zkschussr", 2, [](int k) { return hero::firing(hero::Aim::right, k); });
  series(book, "zkschussl", 2, [](int k) { return hero::firing(hero::Aim::left, k); });
}

}  // namespace

void registerCastArt(ArtBook& book) {
  registerHero(book);
  series(book, "vwbus", 3, vehicles::bus);
  series(book, "ballon", 5, vehicles::balloon);
  series(book, "hahn", 5, animals::rooster);
  series(book, "geier", 3, animals::vulture);
  book.picture("start01.bmp", intro::card);
  book.picture("start02.bmp", intro::landing);
  for (int k = 3; k <= 5; ++k) book.picture(frameName("start", k), [k] { return intro::wobble(k - 2); });
  book.picture("intro1.bmp", title::background);
  book.picture("abspann.bmp", ending::closingPicture);
  for (int k = 1; k <= 3; ++k) {
    book.picture("button" + std::to_string(k) + ".bmp", [k] { return title::highlight(k); });
  }
}
