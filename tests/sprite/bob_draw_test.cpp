/*
 * Tests BOB drawing and hit-testing, and the framePixelIsSolid helper. DrawnActor gives an actor
 * animation 0, made by an AnimationShelf with three frames, places it at (100,50), and prepares a
 * 320x120 true-colour target filled with a background colour. touched() then reports whether
 * drawing changed any pixel of the target.
 */
#include <gtest/gtest.h>

#include "sprite/bob.h"
#include "sprite/pixeltest.h"
#include "support/fakeplatform.h"
#include "support/testactors.h"
#include "support/testsurfaces.h"

namespace {

const Uint32 background = 0x123456;

struct DrawnActor {
  FakePlatformScope platform;
  AnimationShelf shelf;
  BOB actor;
  // Created in the member initialiser and freed in the destructor, so each DrawnActor owns its own
  // target.
  SDL_Surface* target = makeTrueColourSurface(320, 120, background);
  DrawnActor(int width = 32, int height = 20) {
    actor.SetAnimation(0, shelf.make(3, width, height));
    actor.SelectAnimation(0);
    actor.SetPosition(100, 50);
  }
  ~DrawnActor() { SDL_FreeSurface(target); }
  bool touched() {
    for (int y = 0; y < target->h; y++) {
      for (int x = 0; x < target->w; x++) {
        if (pixelAt(target, x, y) != background) return true;
      }
    }
    return false;
  }
};

}  // namespace

// Without a hit box, the 32x20 frame at (100,50) hits for x from 100 to 131 and y from 50 to 69.
// With SetHitBox(4,-2,10,10), the hit area is x 104 to 113 and y 48 to 57, and the frame's own
// corner (100,50) no longer hits.
TEST(BobDraw, HitRectangleIsHalfOpen) {
  struct Case {
    bool hitBox;
    int px, py;
    int hit;
  };
  const Case cases[] = {
      {false, 100, 50, 1}, {false, 131, 69, 1}, {false, 132, 50, 0}, {false, 100, 70, 0},
      {false, 99, 50, 0},  {false, 100, 49, 0},
      {true, 104, 48, 1},  {true, 113, 57, 1},  {true, 103, 48, 0},  {true, 114, 48, 0},
      {true, 104, 47, 0},  {true, 104, 58, 0},  {true, 100, 50, 0},
  };
  for (const Case& c : cases) {
    DrawnActor d;
    if (c.hitBox) d.actor.SetHitBox(4, -2, 10, 10);
    EXPECT_EQ(c.hit, d.actor.HitTest(c.px, c.py))
        << (c.hitBox ? "hit box " : "frame ") << c.px << "," << c.py;
  }
}

TEST(BobDraw, SwitchedOffActorNeitherDrawsNorHits) {
  DrawnActor d;
  // Animation index -1 switches the actor off.
  d.actor.SelectAnimation(-1);
  d.actor.Draw(d.target, 0, 0);
  EXPECT_FALSE(d.touched());
  EXPECT_EQ(0, d.actor.HitTest(100, 50));
  EXPECT_EQ(nullptr, d.actor.CurrentFrameSurface());
}

TEST(BobDraw, DrawPutsTheFrameAtThePositionPlusOffset) {
  DrawnActor d;
  d.actor.currentFrame = 1;
  // The offset moves frame 1 to (70,55), so the 32x20 frame spans x 70 to 101 and y 55 to 74. Each
  // edge is checked one pixel inside and one pixel outside.
  d.actor.Draw(d.target, -30, 5);
  Uint32 frameColour = SDL_MapRGB(d.target->format, 2, 253, 1);  // palette entry 2
  EXPECT_EQ(background, pixelAt(d.target, 69, 55));
  EXPECT_EQ(frameColour, pixelAt(d.target, 70, 55));
  EXPECT_EQ(frameColour, pixelAt(d.target, 101, 74));
  EXPECT_EQ(background, pixelAt(d.target, 102, 74));
  EXPECT_EQ(background, pixelAt(d.target, 70, 54));
  EXPECT_EQ(background, pixelAt(d.target, 70, 75));
}

TEST(BobDraw, FrameOutsideTheAnimationDrawsNothing) {
  // 3 is one past the last of the three frames; -1 and 40 lie outside as well.
  for (int frame : {3, -1, 40}) {
    DrawnActor d;
    d.actor.currentFrame = frame;
    d.actor.Draw(d.target, 0, 0);
    EXPECT_FALSE(d.touched()) << frame;
    // Drawing leaves the frame index and the position unchanged.
    EXPECT_EQ(frame, d.actor.currentFrame);
    EXPECT_EQ(100, d.actor.x);
    EXPECT_EQ(nullptr, d.actor.CurrentFrameSurface()) << frame;
  }
}

TEST(BobDraw, ColourKeyedPixelsLeaveTheTargetAlone) {
  DrawnActor d(4, 4);
  SDL_Surface* frame = d.actor.CurrentFrameSurface();
  // The current surface is frame 0 of animation 0, so keying it affects what Draw blits.
  ASSERT_EQ(d.actor.GetAnimation(0)->frames[0], frame);
  setPixel(frame, 0, 0, 9);
  SDL_SetColorKey(frame, SDL_SRCCOLORKEY, 9);
  d.actor.Draw(d.target, 0, 0);
  // The keyed pixel (0,0) leaves the background at (100,50), while its neighbour is drawn.
  EXPECT_EQ(background, pixelAt(d.target, 100, 50));
  EXPECT_NE(background, pixelAt(d.target, 101, 50));
}

// Far beyond SDL's 16-bit rectangle the frame must not wrap back onto the screen.
TEST(BobDraw, FarAwayActorDoesNotWrapOntoTheTarget) {
  // These positions are 100 plus or minus 65536, which would land on x=100 if cut to 16 bits.
  for (int x : {65536 + 100, -65536 + 100}) {
    DrawnActor d;
    d.actor.SetPosition(x, 50);
    d.actor.Draw(d.target, 0, 0);
    EXPECT_FALSE(d.touched()) << x;
  }
}

TEST(PixelTest, KeyAndOutsideAreNotSolidAtAnyDepth) {
  struct Case {
    int bitsPerPixel;
    Uint32 key, other;  // other differs from key only above the low byte where it can
  };
  // Per depth, a key colour and a second colour that sits at (2,1).
  const Case cases[] = {{8, 7, 8}, {16, 0xF81F, 0x001F}, {24, 0xFC00FC, 0x0000FC}, {32, 0xFC00FC, 0x0100FC}};
  for (const Case& c : cases) {
    SDL_Surface* frame = SDL_CreateRGBSurface(SDL_SWSURFACE, 5, 4, c.bitsPerPixel, 0, 0, 0, 0);
    ASSERT_NE(nullptr, frame);
    SDL_FillRect(frame, nullptr, c.key);
    setPixel(frame, 2, 1, c.other);
    // Before any key is set, every pixel inside the frame counts as solid.
    EXPECT_TRUE(framePixelIsSolid(frame, 2, 1)) << c.bitsPerPixel;  // no key yet
    SDL_SetColorKey(frame, SDL_SRCCOLORKEY, c.key);
    EXPECT_TRUE(framePixelIsSolid(frame, 2, 1)) << c.bitsPerPixel;
    // Key-coloured pixels, checked at two opposite corners, are not solid.
    EXPECT_FALSE(framePixelIsSolid(frame, 0, 0)) << c.bitsPerPixel;
    EXPECT_FALSE(framePixelIsSolid(frame, 4, 3)) << c.bitsPerPixel;
    // One step outside each edge counts as not solid instead of reading past the surface.
    for (auto [px, py] : {std::pair{-1, 1}, {5, 1}, {2, -1}, {2, 4}}) {
      EXPECT_FALSE(framePixelIsSolid(frame, px, py)) << c.bitsPerPixel << " " << px << "," << py;
    }
    SDL_FreeSurface(frame);
  }
  // A null frame counts as not solid rather than failing.
  EXPECT_FALSE(framePixelIsSolid(nullptr, 0, 0));
}
