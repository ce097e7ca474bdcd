// What the parts of the scene set-up share while they work through the archive, and the
// record of everything they made, so that a second set-up can free the first one's scene.
#pragma once
#include "assets/scene.h"

// Samples that only the walkers hold in their sound slots.
extern Mix_Chunk* FALL01;
extern Mix_Chunk* PTREFF;
extern Mix_Chunk* PPRALL2;

// Loaders that remember what they filled; the scene owns the result until releaseSceneAssets.
void loadScenePicture(SDL_Surface** holder, const char* assetName, int* errors);
void loadSceneSample(Mix_Chunk** holder, const char* assetName, int soundOn, int* errors);
void keepSceneSurface(SDL_Surface** holder);
Animation* newSceneAnimation(int playMode);
Animation* loadSceneSeries(const char* assetName, int first, int last, int playMode, int* errors);
// Frees every animation, picture and sample made so far and empties their holders.
void releaseSceneAssets();

// Construction steps in archive order.
void buildGeier(int* errors);
void buildLayers(int* errors);
void buildFonts(int* errors);
void buildSun(int* errors);
void buildScaffolds(int* errors);
void buildScenery(int* errors);
void buildActors(int soundOn, int* errors);

void releaseActors();
void releaseLayersFontsAndScenery();
