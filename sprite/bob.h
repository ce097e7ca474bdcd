// BOB: one sprite actor with its animations, motion (free flight, bounce, ellipse or a timed
// path of waypoints), draw-order keys, hit rectangle and the fields the game interprets.
#pragma once
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include "sprite/animation.h"

const int maxActorAnimations = 20;
const int maxPathPoints = 40;

// Motion modes.
const int motionNone = 0;
const int motionFree = 1;
const int motionEllipse = 2;
const int motionBounceX = 3;
const int motionBounceY = 4;
const int motionPath = 5;

// One waypoint of an actor's path: nine 32-bit fields.
struct PathPoint {
  int layer;
  int inFront;
  int x;
  int y;
  float speedX;     // pixels per millisecond
  float speedY;
  int duration;     // ms spent on this point
  int animation;    // selected on entering the point
  int frameDelay;   // ms between frame steps on this point
};

class BOB {
 public:
  BOB();
  BOB(const BOB& templateBob);
  virtual ~BOB();
  BOB& operator=(const BOB&) = delete;

  virtual int SetAnimation(int index, Animation* animation);
  virtual int LoadFrame(int index, const char* bmpPath);
  virtual int AddFrame(int index, SDL_Surface* frame);
  virtual void SetColorKey(Uint32 flags, Uint8 r, Uint8 g, Uint8 b);
  virtual void SetLayer(int layer);
  virtual void SelectAnimation(int index);
  virtual void SetPosition(int x, int y);
  virtual void SetSpeed(float vx, float vy);
  virtual void SetAcceleration(float ax, float ay);
  virtual void SetHitBox(Sint16 dx, Sint16 dy, Uint16 w, Uint16 h);
  virtual void SetMotion(int mode, const int params[5]);
  virtual void SetHitMotion(int mode, const int params[5]);
  virtual void StartPath();
  virtual int Move();
  virtual void NextFrame();
  virtual void SetFrameDelay(int ms);
  virtual int Animate();
  virtual Animation* GetAnimation(int index);
  virtual void Draw(SDL_Surface* target, int dx, int dy);
  virtual int HitTest(int px, int py);

  // The frame being shown, or null when the actor is not visible.
  SDL_Surface* CurrentFrameSurface();

  int x, y;
  float exactX, exactY;
  int width, height;
  float speedX, speedY;
  float accelX, accelY;
  Sint16 hitBoxX, hitBoxY;
  Uint16 hitBoxWidth, hitBoxHeight;
  int layer;
  int inFront;
  int lastMoveTime;
  int currentAnimation;
  int hitAnimation;
  int currentFrame;
  int reverse;
  int lastFrameTime;
  int frameDelay;
  int playMode;
  int points;
  int birthTime;
  int alive;
  int shotPasses;
  int motionMode;
  int motionParams[5];
  int hitMotionMode;
  int hitMotionParams[5];
  float hitSpeedX, hitSpeedY;
  float hitAccelX, hitAccelY;
  int switchDelay;
  int switchAnimation;
  int endAnimation;
  int endFrame;
  Mix_Chunk* sounds[4];
  int counter;
  int kind;
  int soundLatch;
  int pathLength;
  int pathIndex;
  int pathPointStart;
  int pathStop;
  PathPoint path[maxPathPoints];
  int altPathLength;
  PathPoint altPath[maxPathPoints];
  int animationCount;
  Animation* animations[maxActorAnimations];
  int ownsAnimations;
};
