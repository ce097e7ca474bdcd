/*
 * Keeps one listener for the whole program; by default nobody is told of a score and the high
 * scores may change.
 */
#include "shell/finalscore.h"

namespace {
FinalScoreListener listener;
}

void setFinalScoreListener(const FinalScoreListener& newListener) { listener = newListener; }

FinalScoreListener finalScoreListener() { return listener; }

void reportFinalScore() {
  if (listener.scored) listener.scored();
}

bool mayKeepHighScores() { return listener.keepsHighScores; }
