// Who else learns a game's final score besides the results screen. The recorded games install
// a listener here: a recording is written, a replay compared with its recorded result. The
// results screen reports to it and asks it whether the high scores may change, without knowing
// about recordings (which sit above it: they play whole games, results included).
#pragma once

struct FinalScoreListener {
  void (*scored)() = nullptr;    // the score is final (a replay's check may end the program here)
  bool keepsHighScores = true;   // false while a recorded game is shown
};

void setFinalScoreListener(const FinalScoreListener& listener);
FinalScoreListener finalScoreListener();
// endGame calls this once the score is final.
void reportFinalScore();
// False while a recorded game is shown: a replayed game never changes HISCORE.DAT.
bool mayKeepHighScores();
