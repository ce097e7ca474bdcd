// Everything the scene set-up reads from zandor.dat and builds for the whole run:
// samples and sample banks, pictures, fonts, layers, scenery items and the actor templates.
#pragma once
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include "assets/bitmapfont.h"
#include "state/gamenumbers.h"
#include "sprite/bob.h"
#include "sprite/collection.h"

// Reads the whole archive in its fixed order and builds the scene; returns the failed loads, or
// unopenedArchive when there is no archive to read (both reported already). A second set-up
// replaces everything the first one built.
int SetUpScene(const char* directory, const char* archiveName, int soundOn);
// The same from an archive's entry sequence in memory (uncompressed), which stays the caller's.
int SetUpSceneFromMemory(const unsigned char* bytes, size_t size, int soundOn);
const int unopenedArchive = -1;
// The player's volumes (0 to 100 each) for the music and for every other sample of the scene,
// set on the samples themselves: the game's own channel volumes still apply on top.
void setSceneVolumes(int effectsPercent, int musicPercent);

// Single samples.
extern Mix_Chunk* BGS1;        // work-time music
extern Mix_Chunk* BGS1A;       // lunch-break music
extern Mix_Chunk* MSCHSS03;    // the machine's gun
extern Mix_Chunk* PSCHUSS;     // plunger throw ("P-SCHUSS")
extern Mix_Chunk* EWEG2;       // a floor torn down
extern Mix_Chunk* screamSamples[3];  // "2AU1", "2AU2", "2AU3"
extern Mix_Chunk* MITACH;      // lunch bell
extern Mix_Chunk* TRFFR011;    // the official hit low
extern Mix_Chunk* HNDKLTSC;    // swatter smack
extern Mix_Chunk* PQUITS;      // police cry
extern Mix_Chunk* DAMPF2;      // steam whistle
extern Mix_Chunk* HNDKLTS3;    // menu click

// Sample banks.
const int musicBankSize = 5, klatscheVoiceCount = 14, puempelVoiceCount = 17,
          mgVoiceCount = 8, hahnVoiceCount = 4;
extern Mix_Chunk* musicBank[musicBankSize];  // LOOP1, Loop2, LOOP3, LOOP4, TRAUER1
extern Mix_Chunk* titleMusic;                // musicBank[0]
extern Mix_Chunk* klatscheHitVoices[klatscheVoiceCount];
extern Mix_Chunk* puempelHitVoices[puempelVoiceCount];
extern Mix_Chunk* mgHitVoices[mgVoiceCount];
extern Mix_Chunk* hahnHitVoices[hahnVoiceCount];
extern const char* const musicBankNames[musicBankSize];
extern const char* const klatscheVoiceNames[klatscheVoiceCount];
extern const char* const puempelVoiceNames[puempelVoiceCount];
extern const char* const mgVoiceNames[mgVoiceCount];
extern const char* const hahnVoiceNames[hahnVoiceCount];

// Pictures.
extern SDL_Surface* intro1;
extern SDL_Surface* startPictures[5];  // start01..start05
extern SDL_Surface* button1;
extern SDL_Surface* button2;
extern SDL_Surface* button3;
extern SDL_Surface* abspann;
extern SDL_Surface* turmklein;
extern SDL_Surface* uhr;
extern SDL_Surface* monometer[4];      // monometer01..monometer04
extern SDL_Surface* mkopf1;
extern SDL_Surface* puempel1;
extern SDL_Surface* klatsche1;
extern SDL_Surface* mkopf2;
extern SDL_Surface* puempel2;
extern SDL_Surface* klatsche2;
extern SDL_Surface* maschine;
extern SDL_Surface* sonnenmaske;
extern SDL_Surface* sonnenfarbe3;
extern SDL_Surface* gerueststangen;
extern SDL_Surface* baustelle;
extern SDL_Surface* turm;
extern SDL_Surface* leiter;
extern SDL_Surface* sunWorkSurface;
extern SDL_Surface* scaffoldRight;
extern SDL_Surface* scaffoldLeft;

// Fonts.
extern BitmapFont* fontbuntklein;
extern BitmapFont* fontbuntmini;
extern BitmapFont* fontswmini;

// Parallax layers, 0 (sky) to 8 (bushes in front).
struct Layer {
  int y;            // screen row of the picture
  int width, height;  // 0 without a picture
  int rightBound;   // largest x at which an actor of the layer is still on stage
  SDL_Surface* picture;  // owned by the layer, or null
};
extern Collection* layerList;
extern int layerCount;
extern int maxScroll;
// Layer number index, or null when there is no such layer.
Layer* layerAt(int index);

// Kinds of the scenery items (the gauge, kindGauge 505, is an actor template instead).
const int sceneryPoster = 501, sceneryCloud = 502, sceneryGun = 503, sceneryHose = 504,
          sceneryWhistle = 506, sceneryChimney = 507, sceneryFlywheel = 508, sceneryFirebox = 509,
          scenerySmoke = 510, sceneryMuzzleBlast = 511;

// Fixed scenery the game set-up turns into actors at each game start.
struct SceneryItem {
  int kind;
  int x, y;
  int layer;
  int inFront;
  int frameDelay;
  Animation* animation;
  Animation* secondAnimation;
};
extern Collection* sceneryList;

// Actor templates and the actors used directly.
extern BOB* geierActor;       // the title menu's vulture
extern BOB* mkmanoActor;      // pressure gauge
extern BOB* gsg9alaufActor;   // policeman A
extern BOB* gsg9blaufActor;   // policeman B
extern BOB* beamterlaufActor; // the official
extern BOB* ballonActor;      // balloon
extern BOB* ballon05Actor;    // falling balloon wreck
extern BOB* mkopf1Actor;      // flying picture when the balloon's top is hit
extern BOB* vwbusActor;       // bus
extern BOB* hahnActor;        // rooster
extern BOB* zboeseActor;      // the hero

// Path tables.
const int walkerPathLength = 32;
extern PathPoint walkerPath[walkerPathLength];
extern PathPoint gsg9aAltPath[2];
extern PathPoint gsg9bAltPath[2];
extern PathPoint beamterAltPath[2];
extern PathPoint ballonPath[2];
extern PathPoint ballon05Path[1];
extern PathPoint mkopf1Path[1];
extern PathPoint hahnPath[3];
extern PathPoint vwbusPath[8];

// Actor kinds.
const int kindHero = 1001, kindOfficial = 1002, kindPolicemanA = 1003, kindPolicemanB = 1004,
          kindBalloon = 1005, kindBus = 1006, kindRooster = 1007, kindBalloonWreck = 1008,
          kindGauge = 505;

// Is this one of the eleven actors above (templates, the hero and the gauge), which the scene
// owns for the whole run?
bool isSceneActor(const BOB* actor);
// Is this one of the official and the policemen?
bool isVisitor(const BOB* actor);
