/*
 * Registers each cast figure's frame maker with the art book under a short series name, giving the
 * frame range that maker draws, such as 1 to 10 for the running hero.
 */
#include "artgen/cast/animals.h"
#include "artgen/cast/hero.h"
#include "artgen/cast/vehicles.h"
#include "artgen/rooms.h"

namespace {

void registerHero(ArtBook& book) {
  book.pictureSeries("zboese", 1, 3, hero::standing);
  book.pictureSeries("zrennt", 1, 10, hero::running);
  book.pictureSeries("zkhit", 1, 7, hero::swatting);
  book.pictureSeries("zpschuss", 1, 4, hero::throwing);
  // The three firing series share one maker; each lambda fixes the aim so the series callable
  // takes only the frame number.
  book.pictureSeries("zkschuss", 1, 2, [](int k) { return hero::firing(hero::Aim::ahead, k); });
  book.pictureSeries("zkschussr", 1, 2, [](int k) { return hero::firing(hero::Aim::right, k); });
  book.pictureSeries("zkschussl", 1, 2, [](int k) { return hero::firing(hero::Aim::left, k); });
}

}  // namespace

void registerCastFigures(ArtBook& book) {
  registerHero(book);
  book.pictureSeries("vwbus", 1, 3, vehicles::bus);
  book.pictureSeries("ballon", 1, 5, vehicles::balloon);
  book.pictureSeries("hahn", 1, 5, animals::rooster);
  book.pictureSeries("geier", 1, 3, animals::vulture);
}
