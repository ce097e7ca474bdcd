#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <string>
#include <vector>

#include "platform/filesave.h"
#include "platform/outbox.h"
#include "support/scratchfolder.h"

namespace {

const char folder[] = "outbox";
// Every wait for the courier's thread is bounded; a test that reaches it has failed.
const auto patience = std::chrono::seconds(20);

std::vector<uint8_t> recordingNumber(int n) {
  std::vector<uint8_t> bytes(3000 + n);
  for (size_t i = 0; i < bytes.size(); i++) bytes[i] = static_cast<uint8_t>(i * 7 + n);
  return bytes;
}

std::vector<uint8_t> fileBytes(const std::string& path) {
  std::vector<unsigned char> bytes = readWholeFile(path);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// A table that takes or refuses every game as told, and remembers what it was sent.
struct FakeTable {
  std::mutex lock;
  std::condition_variable changed;
  std::vector<std::vector<uint8_t>> received;
  std::vector<std::string> reports;
  bool takes = true;
  bool refusesForGood = false;  // when it does not take a game: never will, or not now
  bool held = false;  // while true a send waits until it is told to stop

  GameSender sender() {
    return [this](const std::vector<uint8_t>& recording, const std::atomic<bool>& stop) {
      std::unique_lock<std::mutex> guard(lock);
      received.push_back(recording);
      changed.notify_all();
      while (held && !stop) changed.wait_for(guard, std::chrono::milliseconds(10));
      if (stop) return Delivery{false, "stopped"};
      if (takes) return Delivery{true, "{\"id\": \"ab\"}"};
      return refusesForGood ? Delivery{false, "the table answered 400", true} : Delivery{false, "the table answered 503"};
    };
  }
  std::function<void(const std::string&, const Delivery&)> reporter() {
    return [this](const std::string& path, const Delivery& delivery) {
      std::lock_guard<std::mutex> guard(lock);
      reports.push_back((delivery.taken ? "taken " : "kept ") + path);
      changed.notify_all();
    };
  }
  bool waitForReports(size_t count) {
    std::unique_lock<std::mutex> guard(lock);
    return changed.wait_for(guard, patience, [&] { return reports.size() >= count; });
  }
  bool waitForSends(size_t count) {
    std::unique_lock<std::mutex> guard(lock);
    return changed.wait_for(guard, patience, [&] { return received.size() >= count; });
  }
};

SaveStep stepToDieAt;
void dieAtChosenStep(SaveStep step) {
  if (step == stepToDieAt) std::raise(SIGKILL);
}

}  // namespace

// A keep cut off at any moment leaves no recording or the whole one, never a part of it.
TEST(Outbox, AGameIsKeptWholeOrNotAtAll) {
  for (int step = 0; step < saveStepCount; step++) {
    SCOPED_TRACE("killed before step " + std::to_string(step));
    ScratchFolder scratch;
    Outbox outbox(folder);
    pid_t child = fork();
    if (child == 0) {
      stepToDieAt = static_cast<SaveStep>(step);
      beforeSaveStep = dieAtChosenStep;
      outbox.keep(recordingNumber(1));
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    std::vector<std::string> waiting = outbox.waiting();
    if (step > static_cast<int>(SaveStep::rename)) {
      ASSERT_EQ(1u, waiting.size());
      EXPECT_EQ(recordingNumber(1), fileBytes(waiting[0]));
    } else {
      EXPECT_TRUE(waiting.empty()) << waiting[0];
    }
  }
}

TEST(Outbox, AGameThatCannotBeWrittenIsNotKept) {
  ScratchFolder scratch;
  writeWholeFile(folder, {'x'});  // a file where the folder should be
  Outbox outbox(folder);
  EXPECT_EQ("", outbox.keep(recordingNumber(1)));
  EXPECT_TRUE(outbox.waiting().empty());
}

// The table's answer decides: a game it took leaves the outbox, one it refused for good goes to
// the refused folder and is not sent again, and any other answer keeps it for the next try.
struct AnswerCase {
  const char* name;
  bool takes;
  bool refusesForGood;
  bool stillWaiting;
  bool keptAsRefused;
};

class OutboxAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(OutboxAnswers, DecideWhereTheGameGoes) {
  const AnswerCase& c = GetParam();
  ScratchFolder scratch;
  Outbox outbox(folder);
  std::string path = outbox.keep(recordingNumber(2));
  ASSERT_NE("", path);
  FakeTable table;
  table.takes = c.takes;
  table.refusesForGood = c.refusesForGood;
  std::atomic<bool> stop{false};
  Delivery delivery = outbox.send(path, table.sender(), stop);
  EXPECT_EQ(c.takes, delivery.taken);
  ASSERT_EQ(1u, table.received.size());
  EXPECT_EQ(recordingNumber(2), table.received[0]);
  EXPECT_EQ(c.stillWaiting ? std::vector<std::string>{path} : std::vector<std::string>(), outbox.waiting());
  std::string refusedCopy = outbox.refusedFolder() + path.substr(path.rfind('/'));
  EXPECT_EQ(c.keptAsRefused, fileExists(refusedCopy));
  if (c.keptAsRefused) {
    EXPECT_EQ(recordingNumber(2), fileBytes(refusedCopy));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Outbox, OutboxAnswers,
    ::testing::Values(AnswerCase{"Taken", true, false, false, false},
                      AnswerCase{"NotNow", false, false, true, false},
                      AnswerCase{"RefusedForGood", false, true, false, true}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

// At a start the courier sends what waits, the oldest first, and each game posted after it.
TEST(OutboxCourier, SendsWhatWaitsThenWhatIsPosted) {
  ScratchFolder scratch;
  Outbox outbox(folder);
  // Names sort by the moment a game was kept: these two were kept earlier, in this order.
  ASSERT_NE("", outbox.keep(recordingNumber(1)));
  std::vector<std::string> kept = outbox.waiting();
  ASSERT_EQ(1u, kept.size());
  std::rename(kept[0].c_str(), (std::string(folder) + "/20000101-000000-00000001.rep").c_str());
  ASSERT_NE("", outbox.keep(recordingNumber(3)));
  kept = outbox.waiting();
  std::rename(kept[1].c_str(), (std::string(folder) + "/20000101-000001-00000003.rep").c_str());

  FakeTable table;
  OutboxCourier courier(outbox, table.sender(), table.reporter());
  ASSERT_TRUE(courier.post(recordingNumber(5)));
  ASSERT_TRUE(table.waitForReports(3));
  EXPECT_EQ((std::vector<std::vector<uint8_t>>{recordingNumber(1), recordingNumber(3), recordingNumber(5)}),
            table.received);
  EXPECT_TRUE(outbox.waiting().empty());
}

TEST(OutboxCourier, AGameTheTableRefusesWaitsForTheNextStart) {
  ScratchFolder scratch;
  Outbox outbox(folder);
  {
    FakeTable table;
    table.takes = false;
    OutboxCourier courier(outbox, table.sender(), table.reporter());
    ASSERT_TRUE(courier.post(recordingNumber(4)));
    ASSERT_TRUE(table.waitForReports(1));
    EXPECT_EQ(0u, table.reports[0].rfind("kept ", 0)) << table.reports[0];
  }
  ASSERT_EQ(1u, outbox.waiting().size());
  FakeTable nextStart;
  OutboxCourier courier(outbox, nextStart.sender(), nextStart.reporter());
  ASSERT_TRUE(nextStart.waitForReports(1));
  EXPECT_EQ(std::vector<std::vector<uint8_t>>{recordingNumber(4)}, nextStart.received);
  EXPECT_TRUE(outbox.waiting().empty());
}

// A post returns while the table has not answered yet: the game is in the outbox by then, and
// the player goes on. Ending the program meanwhile gives the send up and keeps the game.
TEST(OutboxCourier, APostDoesNotWaitForTheTable) {
  ScratchFolder scratch;
  Outbox outbox(folder);
  FakeTable table;
  table.held = true;
  {
    OutboxCourier courier(outbox, table.sender(), table.reporter());
    ASSERT_TRUE(courier.post(recordingNumber(6)));
    ASSERT_EQ(1u, outbox.waiting().size());
    ASSERT_TRUE(table.waitForSends(1));
    ASSERT_TRUE(courier.post(recordingNumber(7)));  // while the first send still waits
    EXPECT_EQ(2u, outbox.waiting().size());
  }
  EXPECT_TRUE(table.reports.empty());
  EXPECT_EQ(2u, outbox.waiting().size());
  EXPECT_EQ(1u, table.received.size());
}
