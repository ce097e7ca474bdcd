// The three high-score tables (one per difficulty level) and the player's name, kept in
// HISCORE.DAT in the current folder.
#pragma once
#include <SDL/SDL.h>

#include <cstdio>


struct HighScoreEntry {
  Sint32 score;
  char name[20];
};
static_assert(sizeof(HighScoreEntry) == 24, "a table entry is 24 bytes in the file");

const int highScoreTables = 3;
const int highScorePlaces = 5;
const int playerNameSize = 20;
const int playerNameMaxLength = 10;

extern HighScoreEntry highScores[highScoreTables][highScorePlaces];
extern char playerName[playerNameSize];

Sint32 highScoreChecksum();
void loadHighScores();
// Fills the tables and the name from an open score file; null or a damaged file gives the defaults.
void loadHighScoresFrom(std::FILE* file);
void saveHighScores();

// Enters score with playerName into table tableIndex; the place taken (0..4) or -1.
int insertHighScore(int tableIndex, int score);
