/*
 * Tests loading, checksumming, ranking and saving of the high-score file against a byte layout the
 * tests build themselves: the magic "SAHI", a 4-byte little-endian checksum, three tables of five
 * 24-byte entries and a 20-byte player name, 388 bytes in all. Load cases write a valid file and
 * then damage it by cutting it short or flipping one bit. Insertion cases fill table 1 and check
 * where a score lands. Save tests block the write with a file-size limit or a folder, or fork a
 * child that the beforeSaveStep hook kills before a chosen step. The tests share the globals
 * highScores and playerName, so each test sets the state it checks.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "support/scratchfolder.h"
#include "platform/filesave.h"
#include "ui/highscores.h"

namespace {

const char scoreFile[] = "HISCORE.DAT";
const char oldTemporaryName[] = "HISCORE.DAT.tmp";  // where saves once put their temporary file
// The listing expected from namesIn(".") after a save, showing that no temporary file was left
// behind.
const std::vector<std::string> onlyTheScoreFile = {scoreFile};

struct Entry {
  int score;
  std::string name;
};

// A table area laid out byte by byte, independent of the game's structs.
std::vector<unsigned char> tableBytes(const std::vector<Entry>& entries) {
  std::vector<unsigned char> bytes;
  for (const Entry& entry : entries) {
    // Writes the score as 4 little-endian bytes. For example, 2700 gives 8C 0A 00 00.
    for (int i = 0; i < 4; i++) bytes.push_back(static_cast<unsigned char>(entry.score >> (8 * i)));
    std::vector<unsigned char> field(20, 0);
    // The name is cut at 20 bytes with no room kept for a terminator, so a 20-character name fills
    // the field with no NUL.
    std::memcpy(field.data(), entry.name.data(), std::min<size_t>(20, entry.name.size()));
    bytes.insert(bytes.end(), field.begin(), field.end());
  }
  return bytes;
}

int signedByteSum(const std::vector<unsigned char>& bytes) {
  int sum = 0;
  // Each byte counts as a signed char, so 0xC4 adds -60 rather than 196.
  for (unsigned char b : bytes) sum += static_cast<signed char>(b);
  return sum;
}

std::vector<unsigned char> scoreFileBytes(const std::vector<unsigned char>& tables,
                                          const std::string& player) {
  std::vector<unsigned char> bytes = {'S', 'A', 'H', 'I'};
  int sum = signedByteSum(tables);
  // The checksum goes in bytes 4 to 7. The tables start at offset 8 and the player name at 8 + 360
  // = 368.
  for (int i = 0; i < 4; i++) bytes.push_back(static_cast<unsigned char>(sum >> (8 * i)));
  bytes.insert(bytes.end(), tables.begin(), tables.end());
  std::vector<unsigned char> name(20, 0);
  std::memcpy(name.data(), player.data(), std::min<size_t>(20, player.size()));
  bytes.insert(bytes.end(), name.begin(), name.end());
  return bytes;
}

std::vector<Entry> sampleEntries() {
  std::vector<Entry> entries;
  for (int t = 0; t < 3; t++) {
    // Table t, place i scores (3 - t) * 1000 - i * 100 under the name P(t*5+i). So [0][0] is 3000
    // "P0", [0][3] is 2700 and [2][4] is 600 "P14", each table sorted downward.
    for (int i = 0; i < 5; i++) entries.push_back({(3 - t) * 1000 - i * 100, "P" + std::to_string(t * 5 + i)});
  }
  return entries;
}

bool tablesAreDefaults() {
  for (int t = 0; t < highScoreTables; t++) {
    for (int i = 0; i < highScorePlaces; i++) {
      // The defaults are 200, 400 and 600 for tables 0, 1 and 2, all named "NOBODY".
      if (highScores[t][i].score != 200 * (t + 1)) return false;
      if (std::strcmp(highScores[t][i].name, "NOBODY") != 0) return false;
    }
  }
  return true;
}

class HighScores : public ::testing::Test {
 protected:
  // The tests read and write relative names and expect "." to hold only their own files, so each
  // test works inside its own scratch folder.
  ScratchFolder folder;
};

}  // namespace

TEST_F(HighScores, NoFileGivesDefaultTablesAndAnEmptyName) {
  // Pre-filled so the check below shows that the loader empties the name when there is no file.
  std::strcpy(playerName, "LEFTOVER");
  loadHighScores();
  EXPECT_TRUE(tablesAreDefaults());
  EXPECT_STREQ("", playerName);
  EXPECT_FALSE(fileExists(scoreFile));  // the file comes with the first save
}

struct LoadCase {
  const char* what;
  size_t keepBytes;      // the file is cut to this length
  int flipOffset;        // -1: no byte changed
  bool tablesKept;
  const char* player;
};

class HighScoreLoading : public HighScores, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(HighScoreLoading, FallsBackOnlyWhenTheTablesAreDamaged) {
  const LoadCase& c = GetParam();
  std::vector<unsigned char> bytes = scoreFileBytes(tableBytes(sampleEntries()), "ANNA");
  // The bit is flipped before the cut. Flipping offset 368 turns 'A' (0x41) into '@' (0x40), and
  // offset 5 lies inside the checksum.
  if (c.flipOffset >= 0) bytes[c.flipOffset] ^= 0x01;
  bytes.resize(c.keepBytes);
  writeWholeFile(scoreFile, bytes);
  // A valid table area with a missing or short name block must still leave the name empty, not
  // stale.
  std::strcpy(playerName, "LEFTOVER");

  loadHighScores();

  if (c.tablesKept) {
    EXPECT_EQ(3000, highScores[0][0].score);
    EXPECT_STREQ("P14", highScores[2][4].name);
    EXPECT_EQ(600, highScores[2][4].score);
  } else {
    EXPECT_TRUE(tablesAreDefaults());
  }
  EXPECT_STREQ(c.player, playerName);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HighScoreLoading,
    ::testing::Values(LoadCase{"whole file", 388, -1, true, "ANNA"},
                      LoadCase{"empty file", 0, -1, false, ""},
                      LoadCase{"header cut short", 7, -1, false, ""},
                      LoadCase{"wrong magic", 388, 2, false, ""},
                      LoadCase{"tables cut short", 367, -1, false, ""},
                      LoadCase{"one table byte changed", 388, 200, false, ""},
                      LoadCase{"checksum changed", 388, 5, false, ""},
                      LoadCase{"no player name block", 368, -1, true, ""},
                      LoadCase{"player name cut short", 380, -1, true, ""},
                      LoadCase{"player name byte changed", 388, 368, true, "@NNA"}),
    [](const ::testing::TestParamInfo<LoadCase>& info) {
      std::string name = info.param.what;
      // Test names may hold only letters, digits and underscores, so spaces become underscores.
      for (char& c : name) {
        if (c == ' ') c = '_';
      }
      return name;
    });

TEST_F(HighScores, SavedFileIsTheExactLayout) {
  std::vector<Entry> entries = sampleEntries();
  entries[7].name = "M\xC4\xD6LLER";  // bytes of 128 and more count negative
  std::vector<unsigned char> tables = tableBytes(entries);
  // Raw copy into highScores, which works only while the game's table occupies exactly these 360
  // bytes in this order.
  std::memcpy(highScores, tables.data(), tables.size());
  std::memset(playerName, 0, sizeof playerName);
  std::strcpy(playerName, "BERND");

  // The checksum is checked before saving, so a wrong sum shows up here rather than as a byte
  // mismatch in the file.
  EXPECT_EQ(signedByteSum(tables), highScoreChecksum());
  saveHighScores();

  EXPECT_EQ(scoreFileBytes(tables, "BERND"), readWholeFile(scoreFile));
  EXPECT_EQ(onlyTheScoreFile, namesIn("."));  // no temporary file left
  std::memset(highScores, 0, sizeof highScores);
  loadHighScores();
  EXPECT_EQ(0, std::memcmp(highScores, tables.data(), tables.size()));
  EXPECT_STREQ("BERND", playerName);
}

TEST_F(HighScores, ChecksumCountsHighBytesNegative) {
  std::memset(highScores, 0, sizeof highScores);
  highScores[1][2].name[0] = static_cast<char>(0xC4);
  highScores[0][0].score = 0x7F;
  // 0xC4 counts as -60 and the score's low byte 0x7F as 127. Every other byte is zero.
  EXPECT_EQ(-60 + 127, highScoreChecksum());
}

TEST_F(HighScores, NamesWithoutTerminatorAreCutInsideTheirField) {
  std::vector<Entry> entries = sampleEntries();
  entries[3].name = std::string(20, 'A');
  writeWholeFile(scoreFile, scoreFileBytes(tableBytes(entries), std::string(20, 'B')));

  loadHighScores();

  // The 20-byte field has no terminator, so the loaded name keeps 19 characters and ends with a
  // NUL.
  EXPECT_EQ(std::string(19, 'A'), highScores[0][3].name);
  EXPECT_EQ(std::string(19, 'B'), playerName);
  EXPECT_EQ(2700, highScores[0][3].score);  // the tables are in force
}

struct InsertCase {
  const char* what;
  std::vector<int> table;
  int score;
  int place;
  std::vector<int> after;
};

class HighScoreInsertion : public HighScores, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(HighScoreInsertion, PlacesTheScoreAboveEqualOnes) {
  const InsertCase& c = GetParam();
  loadHighScores();
  for (int i = 0; i < highScorePlaces; i++) {
    highScores[1][i].score = c.table[i];
    std::snprintf(highScores[1][i].name, sizeof highScores[1][i].name, "OLD%d", i);
  }
  std::strcpy(playerName, "NEU");

  // Returns the place taken, or -1 when the score is below every entry. A score equal to an entry
  // goes above it, so 300 in {500,400,300,200,100} takes place 2 and the old 300 moves to 3.
  EXPECT_EQ(c.place, insertHighScore(1, c.score));

  for (int i = 0; i < highScorePlaces; i++) EXPECT_EQ(c.after[i], highScores[1][i].score) << i;
  if (c.place >= 0) {
    EXPECT_STREQ("NEU", highScores[1][c.place].name);
    if (c.place < 4) {
      // The entry that held the place moves down by one. At place 4 it falls out, so there is
      // nothing below to check.
      EXPECT_EQ("OLD" + std::to_string(c.place), highScores[1][c.place + 1].name);
    }
  }
  EXPECT_EQ(200, highScores[0][0].score);  // other tables untouched
  EXPECT_EQ(600, highScores[2][4].score);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HighScoreInsertion,
    ::testing::Values(
        InsertCase{"equal to all defaults", {200, 200, 200, 200, 200}, 200, 0, {200, 200, 200, 200, 200}},
        InsertCase{"below all", {500, 400, 300, 200, 100}, 99, -1, {500, 400, 300, 200, 100}},
        InsertCase{"equal to third", {500, 400, 300, 200, 100}, 300, 2, {500, 400, 300, 300, 200}},
        InsertCase{"above all", {500, 400, 300, 200, 100}, 9000, 0, {9000, 500, 400, 300, 200}},
        InsertCase{"equal to last", {500, 400, 300, 200, 100}, 100, 4, {500, 400, 300, 200, 100}},
        InsertCase{"negative table", {-5, -6, -7, -8, -9}, -7, 2, {-5, -6, -7, -7, -8}}),
    [](const ::testing::TestParamInfo<InsertCase>& info) {
      std::string name = info.param.what;
      for (char& c : name) {
        if (c == ' ') c = '_';
      }
      return name;
    });

TEST_F(HighScores, DefaultEntryDropsOutWhenPushedDown) {
  loadHighScores();
  std::strcpy(playerName, "NEU");
  // Turns the fifth name into "LOBODY" so the test can see it is the entry pushed out.
  highScores[0][4].name[0] = 'L';  // mark the fifth default
  EXPECT_EQ(0, insertHighScore(0, 200));
  EXPECT_STREQ("NEU", highScores[0][0].name);
  for (int i = 1; i < highScorePlaces; i++) EXPECT_STREQ("NOBODY", highScores[0][i].name) << i;
}

namespace {

// Holds the process's file-size limit low, so that writes beyond it fail (for root too).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved);
    // SIGXFSZ is ignored so that a write past the limit fails with an error instead of ending the
    // test process.
    previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit low = saved;
    low.rlim_cur = bytes;
    // Only the soft limit is lowered, and the hard limit stays as saved, so the destructor can
    // raise it again.
    setrlimit(RLIMIT_FSIZE, &low);
  }
  ~FileSizeLimit() {
    // The limit is restored before the handler, so no write between the two calls can raise
    // SIGXFSZ with its default action.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
  }

 private:
  rlimit saved;
  void (*previousHandler)(int);
};

}  // namespace

enum class SaveObstacle { DiskFull, TargetIsFolder };

std::string obstacleName(const ::testing::TestParamInfo<SaveObstacle>& info) {
  const char* names[] = {"DiskFull", "TargetIsFolder"};
  // Indexed by the enum's value, so the names must stay in the order the enumerators are declared.
  return names[static_cast<int>(info.param)];
}

class HighScoreSaveFailure : public HighScores, public ::testing::WithParamInterface<SaveObstacle> {};

TEST_P(HighScoreSaveFailure, LeavesTheOldFileAsItWas) {
  std::vector<unsigned char> old = scoreFileBytes(tableBytes(sampleEntries()), "ALT");
  if (GetParam() == SaveObstacle::TargetIsFolder) {
    // A folder named like the score file is something a finished save cannot replace. The file
    // inside it holds the old bytes for the check below.
    ASSERT_EQ(0, mkdir(scoreFile, 0755));
    writeWholeFile(std::string(scoreFile) + "/inside", old);
  } else {
    writeWholeFile(scoreFile, old);
  }
  loadHighScores();
  std::strcpy(playerName, "NEU");
  // Changes the tables in memory so that a save that went through would differ from the old file.
  insertHighScore(0, 99999);

  if (GetParam() == SaveObstacle::DiskFull) {
    // 100 bytes is below the 388 bytes of a full file. The limit lasts only for this block, so the
    // checks below can read files again.
    FileSizeLimit limit(100);
    saveHighScores();
  } else {
    saveHighScores();
  }

  // With the folder in the way, the old bytes live in the file inside it.
  std::string oldCopy = GetParam() == SaveObstacle::TargetIsFolder ? std::string(scoreFile) + "/inside"
                                                                  : std::string(scoreFile);
  EXPECT_EQ(old, readWholeFile(oldCopy));
  EXPECT_EQ(onlyTheScoreFile, namesIn("."));  // no temporary file left
  // A failed save changes nothing in memory.
  EXPECT_EQ(99999, highScores[0][0].score);  // the run keeps the new entry
}

INSTANTIATE_TEST_SUITE_P(Obstacles, HighScoreSaveFailure,
                         ::testing::Values(SaveObstacle::DiskFull, SaveObstacle::TargetIsFolder),
                         obstacleName);

// Whatever stands at the name the temporary file once had (someone else's folder here) neither
// stops the save nor is touched by it.
TEST_F(HighScores, FolderAtTheOldTemporaryNameIsLeftAlone) {
  ASSERT_EQ(0, mkdir(oldTemporaryName, 0755));
  // The folder's contents must be the same after the save.
  writeWholeFile(std::string(oldTemporaryName) + "/inside", {1, 2, 3});
  std::strcpy(playerName, "NEU");
  insertHighScore(0, 99999);
  saveHighScores();
  loadHighScores();
  EXPECT_EQ(99999, highScores[0][0].score);
  EXPECT_EQ((std::vector<unsigned char>{1, 2, 3}), readWholeFile(std::string(oldTemporaryName) + "/inside"));
}

TEST_F(HighScores, SaveReplacesAnOlderFile) {
  // 1000 bytes of 0x55 have the wrong magic, so the loader falls back to the defaults.
  writeWholeFile(scoreFile, std::vector<unsigned char>(1000, 0x55));
  loadHighScores();
  EXPECT_TRUE(tablesAreDefaults());
  saveHighScores();
  std::vector<unsigned char> bytes = readWholeFile(scoreFile);
  // Exactly 388 bytes shows that the longer old file was replaced as a whole, with no tail of old
  // bytes left.
  ASSERT_EQ(388u, bytes.size());
  loadHighScores();
  EXPECT_TRUE(tablesAreDefaults());
}

namespace {

// dieAtChosenStep receives only the step, so the step to die at is kept here. It is set only in
// the forked child.
SaveStep stepToDieAt;

void dieAtChosenStep(SaveStep step) {
  // SIGKILL cannot be caught, so the child stops at once with no cleanup, as a crash would.
  if (step == stepToDieAt) std::raise(SIGKILL);
}

// Saves in a child process that is killed with SIGKILL right before the step, or that runs to
// the end when step is saveStepCount; returns the child's wait status.
int saveInChildKilledBefore(int step) {
  // The hook and the kill exist only in the child's copy of the process, so the test process and
  // its globals stay as they were.
  pid_t child = fork();
  if (child == 0) {
    stepToDieAt = static_cast<SaveStep>(step);
    beforeSaveStep = dieAtChosenStep;
    saveHighScores();
    // _exit skips atexit handlers and stdio flushing, so the child does not run the test
    // framework's shutdown.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

}  // namespace

class HighScoreSaveKilled : public HighScores, public ::testing::WithParamInterface<bool> {};

TEST_P(HighScoreSaveKilled, LeavesTheOldTablesUntilTheRenameAndTheNewOnesAfter) {
  const bool oldFileThere = GetParam();
  const std::vector<unsigned char> oldBytes = scoreFileBytes(tableBytes(sampleEntries()), "ALT");
  std::vector<Entry> newEntries = sampleEntries();
  newEntries[0] = {5000, "NEU"};
  const std::vector<unsigned char> newTables = tableBytes(newEntries);
  const std::vector<unsigned char> newBytes = scoreFileBytes(newTables, "NEU");

  // The steps run from 0 up to saveStepCount inclusive. The last value matches no step, so that
  // save runs to its end.
  for (int step = 0; step <= saveStepCount; step++) {
    SCOPED_TRACE(step == saveStepCount ? std::string("not killed") : "killed before step " + std::to_string(step));
    if (oldFileThere) writeWholeFile(scoreFile, oldBytes);
    std::memcpy(highScores, newTables.data(), newTables.size());
    std::memset(playerName, 0, sizeof playerName);
    std::strcpy(playerName, "NEU");

    int status = saveInChildKilledBefore(step);
    if (step < saveStepCount) {
      // A child that exited normally never called the hook with this step.
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the save never reached the step";
    } else {
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    // Dying before step rename + 1 means the rename has already happened, so the new file is in
    // place. Dying before the rename itself leaves the old file or no file.
    bool renamed = step > static_cast<int>(SaveStep::rename);
    if (renamed) {
      EXPECT_EQ(newBytes, readWholeFile(scoreFile));
    } else if (oldFileThere) {
      EXPECT_EQ(oldBytes, readWholeFile(scoreFile));
    } else {
      EXPECT_FALSE(fileExists(scoreFile));
    }
    // Whatever the cut-off save left behind, the next save goes through.
    saveHighScores();
    EXPECT_EQ(newBytes, readWholeFile(scoreFile));
    // Removed so that each step starts from the old file or from no file, according to the
    // parameter.
    std::remove(scoreFile);
  }
}

INSTANTIATE_TEST_SUITE_P(OldFile, HighScoreSaveKilled, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           // false covers a first save with no score file yet, and true a save
                           // over an existing one.
                           return info.param ? "OldFileThere" : "FirstSave";
                         });
