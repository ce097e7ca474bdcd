#include "shell/replay.h"

#include <cstdio>
#include <cstring>

#include "assets/archive.h"
#include "shell/finalscore.h"
#include "shell/game.h"
#include "platform/errorbox.h"
#include "platform/platform.h"
#include "platform/replayhooks.h"
#include "platform/window.h"
#include "platform/worldtable.h"
#include "state/gamestate.h"
#include "ui/highscores.h"
#include "ui/windowkeys.h"

namespace {

// Every game played is recorded in memory from its set-up to its final score; --record also
// keeps the first game of the run in a file, and a world table gets every game.
const char outboxFolder[] = "outbox";  // beside HISCORE.DAT, in the folder the game runs in
unsigned long recordingArchive = 0;    // the checksum of the archive the games are played with
std::string recordingPath;
bool firstGameToFile = false;
bool gamesToWorldTable = false;
bool recordingRuns = false;

// --replay: the replay being shown, and how.
const Replay* shownReplay = nullptr;
ReplayShow replayShow = ReplayShow::inWindow;
bool replayRuns = false;

// An archive that cannot be read fails the scene's loading with its own message.
void noteArchive(const std::string& archivePath) {
  if (!archiveContentsChecksum(archivePath, &recordingArchive)) recordingArchive = 0;
}

Replay finishedRecording() {
  RecordedInputs inputs = stopRecording();
  Replay replay;
  replay.level = difficultyLevel;
  replay.playerName = playerName;
  replay.archiveChecksum = static_cast<uint32_t>(recordingArchive);
  replay.seed = inputs.seed;
  replay.tape = std::move(inputs.tape);
  replay.outcome = {score, buildLevel, inputs.frames};
  return replay;
}

void writeRecording(const Replay& replay) {
  std::string error;
  if (!writeReplayFile(recordingPath, replay, &error)) {
    showErrorBox(("Couldn't write the replay: " + error + "\n").c_str());
  }
}

// A played game's final score: its recording goes where it is wanted.
void playedGameScored() {
  if (!recordingRuns) return;
  recordingRuns = false;
  Replay replay = finishedRecording();
  if (firstGameToFile) {
    firstGameToFile = false;
    writeRecording(replay);
  }
  if (gamesToWorldTable) sendToWorldTable(encodeReplay(replay));
}

std::string resultLine(const ReplayOutcome& outcome, int level) {
  return "score " + std::to_string(outcome.score) + " floors " + std::to_string(outcome.floors) + " level " +
         std::to_string(level);
}

// The tape is used up (finishReplaying ends the program when not); now the result must match.
void compareWithRecording() {
  replayRuns = false;
  ReplayOutcome shown = {score, buildLevel, finishReplaying()};
  const ReplayOutcome& recorded = shownReplay->outcome;
  if (replayShow == ReplayShow::check) {
    std::printf("%s\n", resultLine(shown, difficultyLevel).c_str());
    std::fflush(stdout);
  }
  if (shown.score != recorded.score || shown.floors != recorded.floors || shown.frames != recorded.frames) {
    std::string text = "The replay ended with " + resultLine(shown, difficultyLevel) + " after frame " +
                       std::to_string(shown.frames) + ", but the recording has " +
                       resultLine(recorded, shownReplay->level) + " after frame " +
                       std::to_string(recorded.frames) + ".\n";
    showErrorBox(text.c_str());
    platformExit(1);
  }
  if (replayShow == ReplayShow::check) platformExit(0);
}

// The viewer's keys during a replay in the window: Escape (or closing the window) stops it,
// F11, F12 and the window's size keys work as in play. The recorded game's own keys come from
// its tape.
void handleViewerEvent(const SDL_Event& event) {
  bool key = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP;
  if (event.type == SDL_QUIT || (key && event.key.keysym.sym == SDLK_ESCAPE)) {
    abandonReplaying();
    platformExit(0);
  }
  handleWindowKey(event, WindowScreen::viewer);
}

// A replayed game's final score is compared with the recorded result.
void replayedGameScored() {
  if (replayRuns) compareWithRecording();
}

std::string hex(unsigned long value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08lx", value);
  return text;
}

// A replay's state lasts as long as it is shown: however the program ends from inside it (in
// tests the exit is an exception), the next game is an ordinary one again.
struct ReplayShown {
  ReplayShown(const Replay& replay, ReplayShow show) {
    shownReplay = &replay;
    replayShow = show;
    replayRuns = true;
    listenerBefore = finalScoreListener();
    setFinalScoreListener({replayedGameScored, false});
    setWindowKeysFromRecording(true);
  }
  ~ReplayShown() {
    setWindowKeysFromRecording(false);
    abandonReplaying();
    shownReplay = nullptr;
    replayRuns = false;
    setFinalScoreListener(listenerBefore);
  }
  FinalScoreListener listenerBefore;
};

}  // namespace

void recordFirstGame(const std::string& path, const std::string& archivePath) {
  recordingPath = path;
  noteArchive(archivePath);
  firstGameToFile = true;
}

void sendPlayedGamesTo(const std::string& url, const std::string& archivePath) {
  noteArchive(archivePath);
  gamesToWorldTable = true;
  openWorldTable(url, outboxFolder);
}

void gameAboutToBeSetUp() {
  if (recordingRuns) stopRecording();  // the game before ended without a score
  recordingRuns = true;
  startRecording();
  setFinalScoreListener({playedGameScored, true});
}

bool loadReplay(const std::string& path, const std::string& archivePath, Replay* replay, std::string* error) {
  const std::string refused = "The replay " + path + " cannot be played: ";
  std::string reason;
  if (!readReplayFile(path, replay, &reason)) {
    *error = refused + reason + ".\n";
    return false;
  }
  if (replay->playerName.size() > static_cast<size_t>(playerNameMaxLength)) {
    *error = refused + "its player's name is longer than a name can be.\n";
    return false;
  }
  unsigned long archive;
  if (!archiveContentsChecksum(archivePath, &archive)) {
    *error = refused + "the archive " + archivePath + " to play it with cannot be read.\n";
    return false;
  }
  if (archive != replay->archiveChecksum) {
    *error = refused + "it was recorded with another archive (checksum " + hex(replay->archiveChecksum) + ", " +
             archivePath + " has " + hex(archive) + "), and its game would not play the same.\n";
    return false;
  }
  return true;
}

void playReplay(const Replay& replay, ReplayShow show) {
  difficultyLevel = replay.level;
  std::snprintf(playerName, sizeof playerName, "%s", replay.playerName.c_str());
  ReplayShown shown(replay, show);
  ReplayViewing viewing;
  if (show == ReplayShow::inWindow) {
    viewing.recordedPace = true;
    viewing.viewerEvent = handleViewerEvent;
  }
  SDL_FillRect(screen, nullptr, 0);
  startReplaying(replay.tape, replay.seed, viewing);
  playGame();
  platformExit(0);
}
