/*
 * Registers the intro and title pictures with the art book under their bitmap names, each as a
 * function that draws it when called.
 */
#include <string>

#include "artgen/rooms.h"
#include "artgen/screens/end.h"
#include "artgen/screens/intro.h"
#include "artgen/screens/title.h"

void registerScreens(ArtBook& book) {
  book.picture("start01.bmp", intro::card);
  book.picture("start02.bmp", intro::landing);
  // The series lambda maps number k to wobble frame k - 2, so k = 3 gives frame 1.
  book.pictureSeries("start", 3, 3, [](int k) { return intro::wobble(k - 2); });
  book.picture("intro1.bmp", title::background);
  book.picture("abspann.bmp", ending::closingPicture);
  for (int k = 1; k <= 3; ++k) {
    book.picture("button" + std::to_string(k) + ".bmp", [k] { return title::highlight(k); });
  }
}
