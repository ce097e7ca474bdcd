#include <vector>

#include "assets/loaders.h"
#include "assets/scenebuild.h"
#include "assets/scene.h"

namespace {

// The scene's animations, whose only owner this list is. The scene lives until the program
// ends, so the list is never destroyed: static destruction would orphan them before the end.
std::vector<Animation*>& animations = *new std::vector<Animation*>;
std::vector<SDL_Surface**> pictureHolders;
std::vector<Mix_Chunk**> sampleHolders;

}  // namespace

void loadScenePicture(SDL_Surface** holder, const char* assetName, int* errors) {
  pictureHolders.push_back(holder);
  LoadPicture(holder, assetName, errors);
}

void loadSceneSample(Mix_Chunk** holder, const char* assetName, int soundOn, int* errors) {
  sampleHolders.push_back(holder);
  LoadSample(holder, assetName, soundOn, errors);
}

namespace {

// The music plays from the bank of loops and the two pieces of the working day; every other
// sample is an effect or a voice.
bool holdsMusic(Mix_Chunk** holder) {
  return holder == &BGS1 || holder == &BGS1A || (holder >= musicBank && holder < musicBank + musicBankSize);
}

}  // namespace

void setSceneVolumes(int effectsPercent, int musicPercent) {
  for (Mix_Chunk** holder : sampleHolders) {
    if (!*holder) continue;
    int percent = holdsMusic(holder) ? musicPercent : effectsPercent;
    Mix_VolumeChunk(*holder, percent * MIX_MAX_VOLUME / 100);
  }
}

void keepSceneSurface(SDL_Surface** holder) { pictureHolders.push_back(holder); }

Animation* newSceneAnimation(int playMode) {
  Animation* animation = new Animation(playMode);
  animations.push_back(animation);
  return animation;
}

Animation* loadSceneSeries(const char* assetName, int first, int last, int playMode, int* errors) {
  Animation* animation = newSceneAnimation(playMode);
  LoadFrames(animation, assetName, first, last, errors);
  return animation;
}

// Animations go first: the shared-frame ones own nothing, the others free their own frames.
void releaseSceneAssets() {
  for (Animation* animation : animations) delete animation;
  animations.clear();
  for (SDL_Surface** holder : pictureHolders) {
    if (*holder) SDL_FreeSurface(*holder);
    *holder = nullptr;
  }
  pictureHolders.clear();
  for (Mix_Chunk** holder : sampleHolders) {
    if (*holder) Mix_FreeChunk(*holder);
    *holder = nullptr;
  }
  sampleHolders.clear();
}
