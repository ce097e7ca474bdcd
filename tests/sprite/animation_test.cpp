/*
 * Tests Animation, which holds up to forty frame surfaces together with a play mode, loop-range
 * bounds and an ownsFrames flag. Its width and height follow the most recently added frame. Frames
 * are added by AddFrame, which takes a caller's surface, or by LoadBMP and LoadBMPFromMemory,
 * which decode a bitmap. Each of these returns the new frame count, or -1 with the animation
 * unchanged. ownsFrames, set by the latest successful adding call, decides whether the destructor
 * frees the frames. HeldSurfaces observes those frees through SDL reference counts.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "sprite/animation.h"
#include "support/testsurfaces.h"

namespace {

// Writes a paletted surface as a BMP under gtest's temporary folder and returns its path; the
// caller removes the file.
std::string temporaryBmp(const char* name, int width, int height) {
  std::string path = std::string(::testing::TempDir()) + name;
  SDL_Surface* surface = makePalettedSurface(width, height);
  SDL_SaveBMP(surface, path.c_str());
  SDL_FreeSurface(surface);
  return path;
}

// Surfaces with an extra reference held by the test, so that a free by the Animation shows
// in the reference count instead of destroying them.
struct HeldSurfaces {
  std::vector<SDL_Surface*> surfaces;
  void hold(SDL_Surface* surface) {
    // With the extra reference, the Animation's SDL_FreeSurface only decrements refcount, and the
    // test can read the result afterwards.
    surface->refcount++;
    surfaces.push_back(surface);
  }
  ~HeldSurfaces() {
    for (SDL_Surface* surface : surfaces) {
      while (surface->refcount > 1) SDL_FreeSurface(surface);
      SDL_FreeSurface(surface);
    }
  }
};

}  // namespace

TEST(Animation, FreshAnimationIsEmpty) {
  Animation animation(playPingPong);
  EXPECT_EQ(0, animation.frameCount);
  EXPECT_EQ(0, animation.width);
  EXPECT_EQ(0, animation.height);
  EXPECT_EQ(playPingPong, animation.playMode);
  EXPECT_EQ(-1, animation.firstLoopFrame);
  EXPECT_EQ(-1, animation.lastLoopFrame);
  EXPECT_EQ(0, animation.ownsFrames);
  // Setting a key on an empty animation does nothing and does not fail.
  animation.SetColorKey(SDL_SRCCOLORKEY, 252, 0, 252);
  EXPECT_EQ(0, animation.frameCount);
  EXPECT_EQ(nullptr, animation.FrameAt(0));
}

TEST(Animation, SizeFollowsTheLastFrame) {
  Animation animation(playLoop);
  SDL_Surface* wide = makePalettedSurface(30, 10);
  SDL_Surface* tall = makePalettedSurface(5, 40);
  // The frame loaded from these bytes is a new surface decoded from them, so tall itself stays the
  // test's to free.
  std::vector<unsigned char> small = bmpBytes(tall);
  EXPECT_EQ(1, animation.AddFrame(wide));
  EXPECT_EQ(30, animation.width);
  EXPECT_EQ(10, animation.height);
  // The return value is the new frame count, 2.
  EXPECT_EQ(2, animation.LoadBMPFromMemory(small.data(), static_cast<int>(small.size())));
  EXPECT_EQ(5, animation.width);
  EXPECT_EQ(40, animation.height);
  EXPECT_EQ(wide, animation.FrameAt(0));
  // Indices at or past frameCount, and negative ones, give null rather than reading outside the
  // array.
  EXPECT_EQ(nullptr, animation.FrameAt(2));
  EXPECT_EQ(nullptr, animation.FrameAt(-1));
  EXPECT_EQ(1, animation.ownsFrames);  // frees both frames at the end
  SDL_FreeSurface(tall);
}

TEST(Animation, FortiethFrameAcceptedFortyFirstRefused) {
  SDL_Surface* frame = makePalettedSurface(4, 4);
  std::vector<unsigned char> bmp = bmpBytes(frame);
  Animation animation(playLoop);
  // The same surface is added forty times; each call returns the count so far.
  for (int i = 1; i <= 39; i++) ASSERT_EQ(i, animation.AddFrame(frame));
  EXPECT_EQ(40, animation.AddFrame(frame));
  // The forty-first frame is refused by all three adding calls alike.
  EXPECT_EQ(-1, animation.AddFrame(frame));
  EXPECT_EQ(-1, animation.LoadBMPFromMemory(bmp.data(), static_cast<int>(bmp.size())));
  std::string path = temporaryBmp("full.bmp", 4, 4);
  EXPECT_EQ(-1, animation.LoadBMP(path.c_str()));
  std::remove(path.c_str());
  EXPECT_EQ(40, animation.frameCount);
  EXPECT_EQ(0, animation.ownsFrames);  // the refused loads did not claim the frames
  SDL_FreeSurface(frame);
}

TEST(Animation, FailedLoadChangesNothing) {
  SDL_Surface* frame = makePalettedSurface(7, 3);
  const unsigned char garbage[] = "not a bitmap at all";
  struct Case {
    const char* name;
    int (*load)(Animation&, const unsigned char*);
  };
  const Case cases[] = {
      {"garbage memory", [](Animation& a, const unsigned char* g) {
         return a.LoadBMPFromMemory(g, sizeof garbage);
       }},
      {"empty memory", [](Animation& a, const unsigned char* g) { return a.LoadBMPFromMemory(g, 0); }},
      {"missing file", [](Animation& a, const unsigned char*) {
         return a.LoadBMP("/nonexistent/feierabend.bmp");
       }},
      {"null surface", [](Animation& a, const unsigned char*) { return a.AddFrame(nullptr); }},
  };
  for (const Case& c : cases) {
    Animation animation(playLoop);
    // Each case starts from one 7x3 added frame, so a failure must leave the count at 1, the size
    // at 7x3 and ownsFrames at 0.
    animation.AddFrame(frame);
    EXPECT_EQ(-1, c.load(animation, garbage)) << c.name;
    EXPECT_EQ(1, animation.frameCount) << c.name;
    EXPECT_EQ(7, animation.width) << c.name;
    EXPECT_EQ(3, animation.height) << c.name;
    EXPECT_EQ(0, animation.ownsFrames) << c.name;
  }
  SDL_FreeSurface(frame);
}

// LoadBMP sets ownsFrames and AddFrame clears it. Whichever came last decides whether the
// destructor frees every frame or none, including frames it did not load.
TEST(Animation, OwnershipFollowsTheLastAddingOperation) {
  std::string path = temporaryBmp("owned.bmp", 6, 6);
  HeldSurfaces held;
  {
    Animation animation(playLoop);
    EXPECT_EQ(1, animation.LoadBMP(path.c_str()));
    EXPECT_EQ(1, animation.ownsFrames);
    EXPECT_EQ(2, animation.LoadBMP(path.c_str()));
    SDL_Surface* added = makePalettedSurface(2, 2);
    EXPECT_EQ(3, animation.AddFrame(added));
    EXPECT_EQ(0, animation.ownsFrames);
    // Holds each frame before the destructor runs, so its frees can be counted.
    for (int i = 0; i < 3; i++) held.hold(animation.frames[i]);
  }
  // The destructor freed nothing: each surface still has the test's reference and its own.
  for (SDL_Surface* surface : held.surfaces) EXPECT_EQ(2, surface->refcount);

  HeldSurfaces owned;
  {
    Animation animation(playLoop);
    SDL_Surface* added = makePalettedSurface(2, 2);
    animation.AddFrame(added);
    EXPECT_EQ(2, animation.LoadBMP(path.c_str()));
    EXPECT_EQ(1, animation.ownsFrames);
    for (int i = 0; i < 2; i++) owned.hold(animation.frames[i]);
  }
  // A refcount of 1 means the destructor freed every frame once, even the surface that AddFrame
  // supplied.
  for (SDL_Surface* surface : owned.surfaces) EXPECT_EQ(1, surface->refcount);
  std::remove(path.c_str());
}

TEST(Animation, LoadedFromFileAndMemoryKeepTheirPixels) {
  SDL_Surface* source = makePalettedSurface(3, 2);
  // Marks pixel (2,1) with index 77 so both load paths can be checked for it.
  setPixel(source, 2, 1, 77);
  std::vector<unsigned char> bmp = bmpBytes(source);
  std::string path = std::string(::testing::TempDir()) + "pixels.bmp";
  SDL_SaveBMP(source, path.c_str());
  Animation animation(playLoop);
  ASSERT_EQ(1, animation.LoadBMP(path.c_str()));
  ASSERT_EQ(2, animation.LoadBMPFromMemory(bmp.data(), static_cast<int>(bmp.size())));
  for (int i = 0; i < 2; i++) {
    // Loaded frames stay 8-bit, so the raw index 77 survives instead of being converted to a
    // colour.
    EXPECT_EQ(8, animation.frames[i]->format->BitsPerPixel) << i;
    EXPECT_EQ(77u, pixelAt(animation.frames[i], 2, 1)) << i;
  }
  SDL_FreeSurface(source);
  std::remove(path.c_str());
}

// The key is mapped through each frame's own format.
TEST(Animation, ColourKeyMappedPerFrame) {
  // Palette entry 9 holds 252,0,252.
  SDL_Surface* paletted = makePalettedSurface(2, 2, {{9, 252, 0, 252}});
  SDL_Surface* trueColour = makeTrueColourSurface(2, 2);
  Animation animation(playLoop);
  animation.AddFrame(paletted);
  animation.AddFrame(trueColour);
  animation.SetColorKey(SDL_SRCCOLORKEY, 252, 0, 252);
  EXPECT_TRUE(paletted->flags & SDL_SRCCOLORKEY);
  // On the paletted frame, the key becomes the index of the matching palette entry, 9.
  EXPECT_EQ(9u, paletted->format->colorkey);
  EXPECT_TRUE(trueColour->flags & SDL_SRCCOLORKEY);
  // On the true-colour frame, the key is the packed colour; 252 is 0xFC, so the key is 0xFC00FC.
  EXPECT_EQ(0xFC00FCu, trueColour->format->colorkey);
  SDL_FreeSurface(paletted);
  SDL_FreeSurface(trueColour);
}
