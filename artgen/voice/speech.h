// German speech for the hero's comments, spoken by espeak-ng and trimmed for the game.
#pragma once
#include <string>

#include "artgen/core/art.h"

// How one speaker sounds: espeak-ng voice name (language and variant), base pitch and pitch
// range (0..100) and speed in words per minute.
struct Speaker {
  std::string voice;
  int pitch;
  int range;
  int wordsPerMinute;
};

// Speaks UTF-8 text; the result is trimmed of leading and trailing silence, levelled and faded
// at both ends. Throws std::runtime_error when espeak-ng cannot speak.
Sound speak(const Speaker& speaker, const std::string& text);
