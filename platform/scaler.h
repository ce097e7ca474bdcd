// Where the game's 640x480 picture goes on a bigger window or screen, how it gets there and how
// the pointer comes back. Pixels are only ever repeated (never blended), so the picture stays
// sharp at every size; the game itself keeps drawing 640x480 and never learns the output's size.
#pragma once
#include <SDL/SDL.h>

// The picture's place in an output of outputWidth x outputHeight pixels: a rectangle of
// width x height at (x, y), black around it.
struct PicturePlace {
  int outputWidth = 0, outputHeight = 0;
  int x = 0, y = 0;
  int width = 0, height = 0;
};

// The largest whole multiple of the picture that fits the output, centred; 1 at the least.
int largestWholeScale(int outputWidth, int outputHeight);
// The picture at a whole multiple of its size, centred in the output. An output too small for
// it (smaller than the picture itself) shows the whole picture as large as it allows instead.
PicturePlace placeAtScale(int outputWidth, int outputHeight, int scale);
// The picture as large as the output allows while keeping its 4:3 shape, centred.
PicturePlace placeFilling(int outputWidth, int outputHeight);

// Draws the 16-bit picture into the 16-bit output at its place, each output pixel a copy of the
// picture pixel under its centre; the rest of the output is left alone. The place must lie on
// the output.
void scalePicture(const SDL_Surface* picture, SDL_Surface* output, const PicturePlace& place);
// The same for one rectangle of the picture only (a part of the picture being shown).
void scalePictureArea(const SDL_Surface* picture, SDL_Surface* output, const PicturePlace& place,
                      const SDL_Rect& area);
// The output rectangle that shows a rectangle of the picture.
SDL_Rect outputAreaOf(const PicturePlace& place, const SDL_Rect& area);

// The picture pixel under an output position; a position on the black around the picture counts
// as the nearest edge pixel of the picture.
void outputToPicture(const PicturePlace& place, int outputX, int outputY, int* pictureX, int* pictureY);
// The output position at the centre of a picture pixel.
void pictureToOutput(const PicturePlace& place, int pictureX, int pictureY, int* outputX, int* outputY);
