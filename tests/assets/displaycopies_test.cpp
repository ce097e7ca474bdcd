#include <gtest/gtest.h>

#include "platform/display.h"
#include "assets/displaycopies.h"
#include "platform/window.h"
#include "support/testarchive.h"

namespace {

// An 8-bit keyed picture: index 0 is the key (252, 0, 252), the right half shows index 5.
SDL_Surface* keyedPicture(SDL_Color fiveIs, bool withKeyPixels) {
  SDL_Surface* picture = makeTestPicture(8, 4, 5);
  SDL_SetColors(picture, &fiveIs, 5, 1);
  if (withKeyPixels) {
    SDL_Rect leftHalf = {0, 0, 4, 4};
    SDL_FillRect(picture, &leftHalf, testKeyIndex);
  }
  SDL_SetColorKey(picture, SDL_SRCCOLORKEY, testKeyIndex);
  return picture;
}

Uint16 screenPixel(int x, int y) { return static_cast<Uint16*>(screen->pixels)[y * screen->pitch / 2 + x]; }

// Whatever surface is used, the screen must show what the 8-bit picture shows.
TEST(DisplayCopies, DrawExactlyWhatTheOriginalWouldDraw) {
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  openDisplay(Settings());
  ASSERT_NE(nullptr, screen);
  struct Row {
    SDL_Color five;
    bool keyPixels;
    bool copied;
  } rows[] = {{{10, 200, 30, 0}, true, true},
              {{10, 200, 30, 0}, false, true},
              {{255, 0, 249, 0}, true, false},  // lands on the key's 16-bit value
              {{252, 0, 252, 0}, true, false}};  // the key colour a second time, opaque here
  for (const Row& row : rows) {
    SDL_Surface* picture = keyedPicture(row.five, row.keyPixels);
    SDL_Surface* drawn = displayCopy(picture);
    EXPECT_EQ(row.copied, drawn != picture);
    EXPECT_EQ(drawn, displayCopy(picture)) << "made once";
    Uint16 background = static_cast<Uint16>(SDL_MapRGB(screen->format, 1, 2, 3));
    SDL_FillRect(screen, nullptr, background);
    SDL_Rect at = {100, 100, 0, 0};
    SDL_UpperBlit(drawn, nullptr, screen, &at);
    Uint16 five = static_cast<Uint16>(SDL_MapRGB(screen->format, row.five.r, row.five.g, row.five.b));
    EXPECT_EQ(row.keyPixels ? background : five, screenPixel(101, 101));
    EXPECT_EQ(five, screenPixel(106, 101));
    releaseDisplayCopies();
    SDL_FreeSurface(picture);
  }
  EXPECT_EQ(nullptr, displayCopy(nullptr));
}

}  // namespace
