/*
 * Builds the scene's layers, fonts, sun pictures, scaffolds and animated scenery from archive
 * pictures, and tears their non-picture parts down again. Every build function passes one errors
 * counter through its loads and carries on after a failure, so a missing picture leaves a null and
 * the rest still load. Loads read archive entries in sequence, so the order of calls and of each
 * table's rows follows the archive's entry list. layerList and sceneryList must exist before
 * building; releaseLayersFontsAndScenery deletes them and resets the counts.
 */
#include <iterator>

#include "assets/loaders.h"
#include "assets/scenebuild.h"
#include "platform/window.h"

Collection* layerList = nullptr;
Collection* sceneryList = nullptr;
int layerCount = 0;
int maxScroll = 0;

namespace {

// Set as the key without SDL_MapRGB, so it is compared with the mask's stored pixel values
// directly.
const Uint32 sunMaskKey = 1;  // a raw pixel value, not a mapped colour

struct LayerRow {
  const char* picture;  // null: a layer that only holds actors
  int y;
};

// Indexed like layerAt; a row with a null picture leaves its layer at the size it is created with
// and without a picture.
const LayerRow layerTable[sceneLayerCount] = {
    {"himmel", 0},   {"mauer3", 264}, {"burginnen", 161}, {nullptr, 0}, {"mauer2", 289},
    {nullptr, 0},    {"mauer1", 330}, {nullptr, 0},       {"gebuesch", 425}};

struct FontRow {
  BitmapFont** holder;
  const char* sheet;
  int glyphWidth, glyphHeight;
};

// Cell sizes in pixels; the three sheets follow each other in this order in the archive.
const FontRow fontTable[] = {{&fontbuntklein, "fontbuntklein", 39, 33},
                             {&fontbuntmini, "fontbuntmini", 19, 16},
                             {&fontswmini, "fontswmini", 19, 16}};

struct Series {
  const char* asset;  // null: none
  int first, last;
  int playMode;
};

struct SceneryRecipe {
  Series animation;
  Series secondAnimation;
};

// Marks a recipe without a second series; loadSeries turns it into a null animation without
// reading any entry.
const Series noSeries = {nullptr, 0, 0, 0};

// Static items: buildScenery only fills their animation pointers and adds their addresses to
// sceneryList, so the list never owns them.
SceneryItem sceneryItems[] = {
    {sceneryPoster, 135, 211, buildingLayer, 1, -1, nullptr, nullptr},
    {sceneryCloud, 500, 200, 3, 1, 100, nullptr, nullptr},
    {sceneryHose, 1578, 312, machineLayer, 1, 100, nullptr, nullptr},
    {sceneryWhistle, 1659, 197, machineLayer, 1, -1, nullptr, nullptr},
    {sceneryFlywheel, 1514, 170, machineLayer, 1, 150, nullptr, nullptr},
    {sceneryFirebox, 1790, 293, machineLayer, 1, 200, nullptr, nullptr},
    {sceneryChimney, 1786, 188, machineLayer, 1, 200, nullptr, nullptr},
    {scenerySmoke, 1780, 90, machineLayer, 1, 200, nullptr, nullptr},
    {sceneryGun, 1515, 233, machineLayer, 1, -1, nullptr, nullptr},
    {sceneryMuzzleBlast, 1500, 200, machineLayer, 0, 50, nullptr, nullptr}};

// Sized from sceneryItems, so row i describes item i; within a row the first series is read before
// the second, matching the archive's frame order.
const SceneryRecipe sceneryRecipes[std::size(sceneryItems)] = {
    {{"plakat", 1, 1, playHold}, noSeries},
    {{"wolke", 0, 3, playLoop}, noSeries},
    {{"mkschlauch", 1, 1, playHold}, {"mkschlauch", 1, 3, playLoop}},
    {{"mkpfeife", 1, 1, playHold}, {"mkpfeife", 1, 7, playPingPong}},
    {{"mkrad", 1, 4, playLoop}, noSeries},
    {{"mkflamme", 1, 4, playLoop}, noSeries},
    {{"mkschorn", 1, 4, playLoop}, noSeries},
    {{"rauch", 1, 5, playLoop}, noSeries},
    {{"mkanone", 2, 2, playHold}, {"mkanone", 3, 3, playHold}},
    {{"muni", 1, 6, playOnce}, noSeries}};

Animation* loadSeries(const Series& series, int* errors) {
  if (!series.asset) return nullptr;
  return loadSceneSeries(series.asset, series.first, series.last, series.playMode, errors);
}

// The ladder picture is only borrowed: drawn onto the scaffold, then freed.
void drawLadderInto(SDL_Surface* scaffold, const char* ladderAsset, int* errors) {
  SDL_Surface* ladder = nullptr;
  LoadPicture(&ladder, ladderAsset, errors);
  if (!ladder) return;
  if (scaffold) {
    // Only the vertical position matters: the ladder goes at the left edge from row floorLadderRow
    // down, and the blit ignores the zero width and height.
    SDL_Rect at = {0, floorLadderRow, 0, 0};
    SDL_UpperBlit(ladder, nullptr, scaffold, &at);
  }
  SDL_FreeSurface(ladder);
}

}  // namespace

Layer* layerAt(int index) {
  if (!layerList) return nullptr;
  return static_cast<Layer*>(layerList->Get(index));
}

void buildLayers(int* errors) {
  layerCount = sceneLayerCount;
  maxScroll = sceneMaxScroll;
  for (int i = 0; i < layerCount; i++) {
    // A loaded picture then overwrites width and height with its own, so only layers without a
    // picture keep the size given here.
    Layer* layer = new Layer{layerTable[i].y, 0, 0, maxScroll + screenWidth, nullptr};
    if (layerTable[i].picture) {
      loadScenePicture(&layer->picture, layerTable[i].picture, errors);
      if (layer->picture) {
        layer->width = layer->picture->w;
        layer->height = layer->picture->h;
      }
    }
    // Added even when the picture failed, so layer indexes keep matching layerTable.
    layerList->Add(layer);
  }
}

// A font whose sheet failed keeps a null sheet, which drawText skips.
void buildFonts(int* errors) {
  for (const FontRow& row : fontTable) {
    BitmapFont* font = new BitmapFont{row.glyphWidth, row.glyphHeight, nullptr};
    *row.holder = font;
    loadScenePicture(&font->sheet, row.sheet, errors);
  }
}

// The mask's disc is keyed by raw pixel value 1; the gradient is copied whole, so it has no key.
void buildSun(int* errors) {
  loadScenePicture(&sonnenmaske, "sonnenmaske", errors);
  if (sonnenmaske) SDL_SetColorKey(sonnenmaske, SDL_SRCCOLORKEY, sunMaskKey);
  loadScenePicture(&sonnenfarbe3, "sonnenfarbe3", errors);
  keepSceneSurface(&sunWorkSurface);
  if (!sonnenfarbe3) return;
  SDL_SetColorKey(sonnenfarbe3, 0, 0);
  // The gradient's key is cleared first so the conversion copies every pixel; the copy alone is
  // then keyed with the colour mapped from keyRed, keyGreen and keyBlue.
  sunWorkSurface = SDL_ConvertSurface(sonnenfarbe3, sonnenfarbe3->format, 0);
  if (sunWorkSurface) {
    SDL_SetColorKey(sunWorkSurface, SDL_SRCCOLORKEY,
                    SDL_MapRGB(sunWorkSurface->format, keyRed, keyGreen, keyBlue));
  }
}

void buildScaffolds(int* errors) {
  loadScenePicture(&scaffoldRight, "geruest", errors);
  // Loaded twice, from the two consecutive geruest entries, so each scaffold has its own surface
  // for its own ladder.
  loadScenePicture(&scaffoldLeft, "geruest", errors);
  drawLadderInto(scaffoldRight, "leiterkleinrechts", errors);
  drawLadderInto(scaffoldLeft, "leiterkleinlinks", errors);
}

void buildScenery(int* errors) {
  for (size_t i = 0; i < std::size(sceneryItems); i++) {
    // A recipe with a null asset gives a null pointer, so items with noSeries end with no second
    // animation.
    sceneryItems[i].animation = loadSeries(sceneryRecipes[i].animation, errors);
    sceneryItems[i].secondAnimation = loadSeries(sceneryRecipes[i].secondAnimation, errors);
    sceneryList->Add(&sceneryItems[i]);
  }
}

// Pictures of layers and font sheets are freed with the other scene assets.
void releaseLayersFontsAndScenery() {
  if (layerList) {
    for (int i = 0; i < layerList->Count(); i++) delete static_cast<Layer*>(layerList->Get(i));
  }
  delete layerList;
  layerList = nullptr;
  delete sceneryList;
  sceneryList = nullptr;
  // The animations are not deleted here; clearing the pointers keeps the static items from
  // pointing at them after release.
  for (SceneryItem& item : sceneryItems) item.animation = item.secondAnimation = nullptr;
  for (const FontRow& row : fontTable) {
    delete *row.holder;
    *row.holder = nullptr;
  }
  layerCount = 0;
  maxScroll = 0;
}
