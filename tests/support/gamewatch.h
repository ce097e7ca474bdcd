// What a whole game showed, gathered picture by picture, and the checksum of a picture: the
// golden games are held to the situations they reach and to a few of their pictures.
#pragma once
#include <cstdint>
#include <string>

struct GameWatch {
  bool busCame = false;
  bool floorTornDown = false;
  bool lunchBreak = false;
  bool roosterSwatted = false;  // the 11:30 rooster
  bool balloonBurst = false;
  bool balloonEscaped = false;
  bool gunFired = false;
  bool dayToSeven = false;      // play went on to 19:00 with the building unfinished
  int floorsBefore = -1;
};

// Looks at the game after a picture (from the fake platform's frame callback).
void watchFrame(GameWatch* watch);
// The situations seen, as words in a fixed order ("bus floor-torn-down ..."), for messages.
std::string situationsSeen(const GameWatch& watch);

// CRC-32 of the screen's pixels, row by row.
uint32_t screenChecksum();
