/*
 * Builds the whole scene from the archive, read either from a file or from bytes in memory. Each
 * set-up first frees whatever an earlier one built and makes new layer and scenery collections. It
 * then opens the archive and loads every entry in the archive's fixed order. Plain picture and
 * sample loads come from tables that pair a holder with an asset name, and these are interleaved
 * with the build steps. The result is the number of failed loads, or unopenedArchive.
 */
#include "assets/scene.h"

#include <cstdio>

#include "assets/archive.h"
#include "assets/displaycopies.h"
#include "assets/scenebuild.h"
#include "platform/errorbox.h"

namespace {

// Used for both sources; for memory the path shown is memoryArchiveName.
const char archiveFailureFormat[] = "Couldn't open '%s'!\n";
const char memoryArchiveName[] = "zandor.dat in memory";

struct SampleRequest {
  Mix_Chunk** holder;
  const char* asset;
};

struct PictureRequest {
  SDL_Surface** holder;
  const char* asset;
};

// Each load takes the archive's next entry, so the order of the tables and of the calls below must
// match the archive.
const SampleRequest singleSamples[] = {
    {&BGS1, "BGS1"},         {&BGS1A, "BGS1A"},         {&MSCHSS03, "MSCHSS03"},
    {&PSCHUSS, "P-SCHUSS"},  {&EWEG2, "EWEG2"},         {&screamSamples[0], "2AU1"},
    {&screamSamples[1], "2AU2"}, {&screamSamples[2], "2AU3"}, {&MITACH, "MITACH"},
    {&FALL01, "FALL01"},     {&PTREFF, "PTREFF"},       {&PPRALL2, "PPRALL2"},
    {&TRFFR011, "TRFFR011"}, {&HNDKLTSC, "HNDKLTSC"},   {&PQUITS, "PQUITS"},
    {&DAMPF2, "DAMPF2"}};

const PictureRequest introPictures[] = {
    {&startPictures[0], "start01"}, {&startPictures[1], "start02"},
    {&startPictures[2], "start03"}, {&startPictures[3], "start04"},
    {&startPictures[4], "start05"}, {&intro1, "intro1"}};

const PictureRequest menuPictures[] = {
    {&button1, "button1"}, {&button2, "button2"}, {&button3, "button3"}, {&abspann, "abspann"}};

const PictureRequest hudPictures[] = {
    {&turmklein, "turmklein"}, {&uhr, "uhr"},
    {&monometer[0], "monometer01"}, {&monometer[1], "monometer02"},
    {&monometer[2], "monometer03"}, {&monometer[3], "monometer04"},
    {&mkopf1, "mkopf1"},       {&puempel1, "puempel1"}, {&klatsche1, "klatsche1"},
    {&mkopf2, "mkopf2"},       {&puempel2, "puempel2"}, {&klatsche2, "klatsche2"},
    {&maschine, "maschine"}};

const PictureRequest buildingPictures[] = {
    {&gerueststangen, "gerueststangen"}, {&baustelle, "baustelle"}, {&turm, "turm"},
    {&leiter, "leiter"}};

// n is deduced from the array, so each table is walked to its end with no count kept by hand.
template <size_t n>
void loadPictures(const PictureRequest (&requests)[n], int* errors) {
  for (const PictureRequest& request : requests) loadScenePicture(request.holder, request.asset, errors);
}

// Sample i goes into bank[i] under names[i]; count must fit both arrays.
void loadBank(Mix_Chunk** bank, const char* const* names, int count, int soundOn, int* errors) {
  for (int i = 0; i < count; i++) loadSceneSample(&bank[i], names[i], soundOn, errors);
}

void loadSamples(int soundOn, int* errors) {
  for (const SampleRequest& request : singleSamples) {
    loadSceneSample(request.holder, request.asset, soundOn, errors);
  }
  loadBank(musicBank, musicBankNames, musicBankSize, soundOn, errors);
  // titleMusic only points at the bank's first chunk; it is not registered as a holder of its own.
  titleMusic = musicBank[0];
  loadBank(klatscheHitVoices, klatscheVoiceNames, klatscheVoiceCount, soundOn, errors);
  loadBank(puempelHitVoices, puempelVoiceNames, puempelVoiceCount, soundOn, errors);
  loadBank(mgHitVoices, mgVoiceNames, mgVoiceCount, soundOn, errors);
  loadBank(hahnHitVoices, hahnVoiceNames, hahnVoiceCount, soundOn, errors);
  // Loaded last, after the banks, to keep to the archive's order.
  loadSceneSample(&HNDKLTS3, "HNDKLTS3", soundOn, errors);
}

// A second set-up in the same run replaces everything the first one built.
void releaseScene() {
  releaseDisplayCopies();
  releaseSceneAssets();  // before the layers and fonts whose picture fields it empties
  releaseActors();
  releaseLayersFontsAndScenery();
  // The chunk it pointed at has already been freed through musicBank[0]'s holder, so the alias is
  // cleared here by hand.
  titleMusic = nullptr;
  // On the first set-up nothing is open yet, and nothing is closed.
  if (archiveStream || archiveBuffer) CloseArchive();
}

void reportUnopenedArchive(const char* directory, const char* archiveName) {
  // One byte more than the limit leaves room for the terminator; a longer path is cut short.
  char path[archivePathLimit + 1];
  std::snprintf(path, sizeof path, "%s%s", directory, archiveName);
  reportError(archiveFailureFormat, path);
  // Closes what the failed open may have left, so the next set-up starts from nothing.
  CloseArchive();
}

void startScene() {
  releaseScene();
  // Made after the release, so the build steps add to fresh lists.
  layerList = new Collection(10);
  sceneryList = new Collection(10);
}

// Every entry in the archive's order; the failed loads.
int loadWholeArchive(int soundOn) {
  // The loaders add one to this for each failure, so a missing sample and a bad picture each count
  // once.
  int loadErrors = 0;
  loadSamples(soundOn, &loadErrors);
  loadPictures(introPictures, &loadErrors);
  // The build steps load their own entries, so they sit between the picture tables at their places
  // in the archive.
  buildGeier(&loadErrors);
  loadPictures(menuPictures, &loadErrors);
  buildLayers(&loadErrors);
  buildFonts(&loadErrors);
  loadPictures(hudPictures, &loadErrors);
  buildSun(&loadErrors);
  buildScaffolds(&loadErrors);
  loadPictures(buildingPictures, &loadErrors);
  buildScenery(&loadErrors);
  buildActors(soundOn, &loadErrors);
  return loadErrors;
}

}  // namespace

// Returns unopenedArchive (-1) only when opening fails; otherwise the count of failed loads, zero
// when everything loaded.
int SetUpScene(const char* directory, const char* archiveName, int soundOn) {
  startScene();
  if (OpenArchive(directory, archiveName) != 0) {
    reportUnopenedArchive(directory, archiveName);
    return unopenedArchive;
  }
  return loadWholeArchive(soundOn);
}

// The bytes are only read during set-up; they stay the caller's.
int SetUpSceneFromMemory(const unsigned char* bytes, size_t size, int soundOn) {
  startScene();
  if (OpenArchiveFromMemory(bytes, size) != 0) {
    reportUnopenedArchive("", memoryArchiveName);
    return unopenedArchive;
  }
  return loadWholeArchive(soundOn);
}
