#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/filesave.h"
#include "support/scratchfolder.h"

namespace {

using Names = std::vector<std::string>;

bool save(const std::string& path, const std::string& text) { return replaceFileWhole(path, text.data(), text.size()); }

std::string textOf(const std::string& path) {
  std::vector<unsigned char> bytes = readWholeFile(path);
  return std::string(bytes.begin(), bytes.end());
}

void writeText(const std::string& path, const std::string& text) {
  writeWholeFile(path, std::vector<unsigned char>(text.begin(), text.end()));
}

std::string linkText(const std::string& path) {
  char text[PATH_MAX];
  ssize_t length = readlink(path.c_str(), text, sizeof text);
  return length < 0 ? "" : std::string(text, static_cast<size_t>(length));
}

bool isFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

class FileSave : public ::testing::Test {
 protected:
  void TearDown() override { beforeSaveStep = nullptr; }
  ScratchFolder folder;
};

}  // namespace

// Someone who can write to the folder plants a link where the temporary file used to be made:
// the save neither writes through it nor moves it.
TEST_F(FileSave, LinkAtTheOldTemporaryNameIsNeitherFollowedNorMoved) {
  writeText("victim", "precious");
  ASSERT_EQ(0, symlink("victim", "HISCORE.DAT.tmp"));
  ASSERT_TRUE(save("HISCORE.DAT", "new tables"));
  EXPECT_EQ("precious", textOf("victim"));
  EXPECT_EQ("victim", linkText("HISCORE.DAT.tmp"));
  EXPECT_EQ("new tables", textOf("HISCORE.DAT"));
  EXPECT_EQ((Names{"HISCORE.DAT", "HISCORE.DAT.tmp", "victim"}), namesIn("."));
}

namespace {

SaveStep stepOfTheOtherSave;
bool otherSaveWentThrough;
const char otherCopysText[] = "the other copy's";

// A second copy of the game saves the same file, whole, at the chosen step of this one's save.
void otherCopySaves(SaveStep step) {
  if (step != stepOfTheOtherSave) return;
  beforeSaveStep = nullptr;
  otherSaveWentThrough = save("shared", otherCopysText);
}

std::string stepName(const ::testing::TestParamInfo<SaveStep>& info) {
  const char* names[] = {"Open", "Write", "Sync", "Close", "Rename", "SyncFolder"};
  return names[static_cast<int>(info.param)];
}

class SavesAtOnce : public FileSave, public ::testing::WithParamInterface<SaveStep> {};

}  // namespace

// Two copies of the game saving at once each write a temporary file of their own: both saves go
// through, and the file is the one renamed last, whole.
TEST_P(SavesAtOnce, EachWritesItsOwnTemporaryFile) {
  const std::string mine(1000, 'm');
  stepOfTheOtherSave = GetParam();
  otherSaveWentThrough = false;
  beforeSaveStep = otherCopySaves;

  EXPECT_TRUE(save("shared", mine));

  EXPECT_TRUE(otherSaveWentThrough);
  bool mineRenamedLast = GetParam() <= SaveStep::rename;
  EXPECT_EQ(mineRenamedLast ? mine : otherCopysText, textOf("shared"));
  EXPECT_EQ(Names{"shared"}, namesIn("."));
}

INSTANTIATE_TEST_SUITE_P(Steps, SavesAtOnce,
                         ::testing::Values(SaveStep::open, SaveStep::write, SaveStep::sync, SaveStep::close,
                                           SaveStep::rename, SaveStep::syncFolder),
                         stepName);

namespace {

// conf/settings.conf is a link (as dotfile managers make them); the save goes to the file the
// links lead to, or fails when they lead nowhere.
struct LinkCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> links;  // link, what it says ("@" = the scratch folder)
  const char* savedTo;                                     // "" when the save fails
};
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

const LinkCase linkCases[] = {
    {"RelativeToTheLinksFolder", {{"conf/settings.conf", "../dotfiles/settings.conf"}}, "dotfiles/settings.conf"},
    {"Absolute", {{"conf/settings.conf", "@/dotfiles/settings.conf"}}, "dotfiles/settings.conf"},
    {"LinkToALink",
     {{"conf/settings.conf", "middle.conf"}, {"conf/middle.conf", "../dotfiles/settings.conf"}},
     "dotfiles/settings.conf"},
    {"ToAFileNotThereYet", {{"conf/settings.conf", "../dotfiles/fresh.conf"}}, "dotfiles/fresh.conf"},
    {"Loop", {{"conf/settings.conf", "other.conf"}, {"conf/other.conf", "settings.conf"}}, ""},
};

class LinkedFile : public FileSave, public ::testing::WithParamInterface<LinkCase> {};

}  // namespace

TEST_P(LinkedFile, IsReplacedWhereTheLinkLeadsAndTheLinkStays) {
  const LinkCase& c = GetParam();
  ASSERT_EQ(0, mkdir("conf", 0755));
  ASSERT_EQ(0, mkdir("dotfiles", 0755));
  writeText("dotfiles/settings.conf", "old");
  for (const auto& link : c.links) {
    std::string says = link.second[0] == '@' ? folder.path() + link.second.substr(1) : link.second;
    ASSERT_EQ(0, symlink(says.c_str(), link.first.c_str()));
  }

  bool saved = save("conf/settings.conf", "new");

  EXPECT_EQ(c.savedTo[0] != '\0', saved);
  if (saved) {
    EXPECT_EQ("new", textOf(c.savedTo));
  } else {
    EXPECT_EQ(ELOOP, errno);
    EXPECT_EQ("old", textOf("dotfiles/settings.conf"));
  }
  for (const auto& link : c.links) {
    std::string says = link.second[0] == '@' ? folder.path() + link.second.substr(1) : link.second;
    EXPECT_EQ(says, linkText(link.first)) << link.first;
  }
  for (const char* place : {"conf", "dotfiles"}) {
    for (const std::string& name : namesIn(place)) EXPECT_EQ(std::string::npos, name.find("tmp")) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Links, LinkedFile, ::testing::ValuesIn(linkCases),
                         [](const ::testing::TestParamInfo<LinkCase>& info) { return info.param.name; });

namespace {

struct ModeCase {
  const char* name;
  mode_t oldMode;  // 0: no old file
  mode_t newMode;  // under the umask 022
};
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class FileModes : public FileSave, public ::testing::WithParamInterface<ModeCase> {
 protected:
  void SetUp() override { savedMask = umask(022); }
  void TearDown() override {
    umask(savedMask);
    FileSave::TearDown();
  }
  mode_t savedMask = 0;
};

}  // namespace

// A new file is made as any file under the player's umask; a replaced one keeps its permissions
// (a file the player made private stays private).
TEST_P(FileModes, NewFilesFollowTheUmaskReplacedOnesKeepTheirs) {
  const ModeCase& c = GetParam();
  if (c.oldMode) {
    writeText("file", "old");
    ASSERT_EQ(0, chmod("file", c.oldMode));
  }
  ASSERT_TRUE(save("file", "new"));
  struct stat info;
  ASSERT_EQ(0, stat("file", &info));
  EXPECT_EQ(c.newMode, info.st_mode & 07777);
}

INSTANTIATE_TEST_SUITE_P(Modes, FileModes,
                         ::testing::Values(ModeCase{"NewFile", 0, 0644}, ModeCase{"Private", 0600, 0600},
                                           ModeCase{"GroupWritable", 0664, 0664}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

namespace {

int folderSyncsReached;
int folderSyncToSpoil;  // the folder sync (counted from 1) before which "made" is moved away; 0: none

// Moving the folder away just before it is synced makes its sync fail, as a folder the system
// cannot open or sync would.
void countFolderSyncs(SaveStep step) {
  if (step != SaveStep::syncFolder) return;
  folderSyncsReached++;
  if (folderSyncsReached == folderSyncToSpoil) std::rename("made", "moved");
}

void watchFolderSyncs(int spoiled) {
  folderSyncsReached = 0;
  folderSyncToSpoil = spoiled;
  beforeSaveStep = countFolderSyncs;
}

}  // namespace

// A rename only lasts once its folder is on disk: a failed sync of the folder fails the save
// (the new file is in place by then).
TEST_F(FileSave, FailedFolderSyncFailsTheSave) {
  ASSERT_EQ(0, mkdir("made", 0755));
  watchFolderSyncs(1);
  EXPECT_FALSE(save("made/file", "new"));
  EXPECT_EQ(ENOENT, errno);
  EXPECT_EQ(1, folderSyncsReached);
  EXPECT_EQ("new", textOf("moved/file"));
  EXPECT_EQ(Names{"file"}, namesIn("moved"));
}

// Each folder made is recorded in its parent, synced; folders already there are left alone.
TEST_F(FileSave, MadeFoldersAreEachSyncedInTheirParent) {
  watchFolderSyncs(0);
  ASSERT_TRUE(makeFolders(folder.path() + "/made/deeper/deepest"));
  EXPECT_TRUE(isFolder("made/deeper/deepest"));
  EXPECT_EQ(3, folderSyncsReached);
  watchFolderSyncs(0);
  ASSERT_TRUE(makeFolders(folder.path() + "/made/deeper/deepest"));
  EXPECT_EQ(0, folderSyncsReached);
}

TEST_F(FileSave, FailedSyncOfAMadeFolderIsReported) {
  watchFolderSyncs(2);  // the second: "made", which records "made/deeper"
  EXPECT_FALSE(makeFolders(folder.path() + "/made/deeper"));
  EXPECT_EQ(ENOENT, errno);
  EXPECT_TRUE(isFolder("moved/deeper"));
}
