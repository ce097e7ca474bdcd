#include "assets/scene.h"

// Made by the scene set-up once the font pictures are loaded; they live until the program ends.
BitmapFont* fontbuntklein = nullptr;
BitmapFont* fontbuntmini = nullptr;
BitmapFont* fontswmini = nullptr;
