// The store's behaviour, one set of cases for every database: SQLite always, PostgreSQL when
// WORLDTABLE_POSTGRES names a database to use (the cluster test's run under pg_virtualenv).
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "support/scratchfolder.h"
#include "worldtable/store.h"

namespace {

// The lease is kept short so the lapsed-lease test only has to sleep a little over a second.
const unsigned shortLeaseSeconds = 1;

// The id is left-padded with '0' to 64 characters, so "a1" becomes 62 zeros followed by "a1". The
// recording's last byte is the id's length, so "1" and "2" share the same recording bytes, yet
// both are accepted as separate games.
NewGame newGame(const std::string& id, const std::string& name, int level) {
  NewGame game;
  game.id = std::string(64 - id.size(), '0') + id;
  game.playKey = "play" + id;
  game.recording = {1, 2, 3, static_cast<uint8_t>(id.size())};
  game.name = name;
  game.level = level;
  game.submittedAt = 1700000000;
  return game;
}

void dropPostgresTable(const std::string& url) {
  PGconn* connection = PQconnectdb(url.c_str());
  ASSERT_EQ(PQstatus(connection), CONNECTION_OK) << PQerrorMessage(connection);
  PQclear(PQexec(connection, "DROP TABLE IF EXISTS games"));
  PQfinish(connection);
}

// Every case runs once per database. SQLite gets a new file in a fresh scratch folder; PostgreSQL
// gets its games table dropped so that each case starts empty.
class StoreCases : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (std::string(GetParam()) == "postgres") {
      const char* url = std::getenv("WORLDTABLE_POSTGRES");
      // Without the environment variable, the postgres cases are skipped rather than failed.
      if (!url) GTEST_SKIP() << "WORLDTABLE_POSTGRES names no database";
      dropPostgresTable(url);
      store = openStore(url);
    } else {
      store = openStore(scratch.path() + "/games.sqlite");
    }
  }

  // A game through the queue to its verdict.
  void verify(const std::string& id, int score) {
    std::optional<Job> job = store->claim(shortLeaseSeconds);
    ASSERT_TRUE(job);
    ASSERT_EQ(job->id, newGame(id, "", 1).id);
    Verdict verdict;
    verdict.verified = score >= 0;
    verdict.score = score;
    verdict.reason = score >= 0 ? "" : "refused";
    ASSERT_TRUE(store->finish(*job, verdict));
  }

  // Declared before store, so members are destroyed in reverse order and the store closes before
  // its scratch folder goes away.
  ScratchFolder scratch;
  std::unique_ptr<Store> store;
};

TEST_P(StoreCases, TheSameGameTwiceIsOneGame) {
  NewGame game = newGame("a1", "MÜLLER", 2);
  EXPECT_TRUE(store->submit(game));
  EXPECT_FALSE(store->submit(game));
  std::optional<GameRecord> kept = store->game(game.id);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->name, "MÜLLER");
  EXPECT_EQ(kept->level, 2);
  EXPECT_EQ(kept->state, GameState::queued);
  EXPECT_EQ(kept->submittedAt, game.submittedAt);
  EXPECT_EQ(store->recording(game.id), game.recording);
  // A new id with an already-used playKey is refused too, and gameWithPlay still points at the
  // first id.
  NewGame renamed = newGame("b1", "COPYCAT", 2);
  renamed.playKey = game.playKey;
  EXPECT_FALSE(store->submit(renamed)) << "the same play under another name";
  EXPECT_EQ(store->gameWithPlay(game.playKey), game.id);
  EXPECT_FALSE(store->gameWithPlay("play-none"));
  EXPECT_FALSE(store->game(newGame("b2", "", 1).id));
  EXPECT_FALSE(store->recording(newGame("b2", "", 1).id));
}

TEST_P(StoreCases, GamesAreClaimedOldestFirstAndOnlyOnce) {
  ASSERT_TRUE(store->submit(newGame("1", "A", 1)));
  ASSERT_TRUE(store->submit(newGame("2", "B", 1)));
  // another() gives a second handle on the same database; the two claims get different games,
  // oldest first.
  std::unique_ptr<Store> other = store->another();
  std::optional<Job> first = store->claim(60);
  std::optional<Job> second = other->claim(60);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->id, newGame("1", "", 1).id);
  EXPECT_EQ(second->id, newGame("2", "", 1).id);
  EXPECT_EQ(first->recording, newGame("1", "", 1).recording);
  EXPECT_FALSE(store->claim(60)) << "both are held";
  EXPECT_EQ(store->game(first->id)->state, GameState::running);
}

TEST_P(StoreCases, ALapsedLeaseHandsTheGameOnAndTheFirstVerdictIsRefused) {
  ASSERT_TRUE(store->submit(newGame("1", "A", 1)));
  std::optional<Job> lapsed = store->claim(shortLeaseSeconds);
  ASSERT_TRUE(lapsed);
  EXPECT_FALSE(store->claim(shortLeaseSeconds));
  // Waiting 200 ms past the lease lets it lapse, so a claim from another handle takes over the
  // same game.
  std::this_thread::sleep_for(std::chrono::milliseconds(shortLeaseSeconds * 1000 + 200));
  std::optional<Job> taken = store->another()->claim(60);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->id, lapsed->id);
  Verdict verdict;
  verdict.verified = true;
  verdict.score = 700;
  // The stale job can no longer finish, the new holder finishes once, and a second finish is
  // refused, leaving verdicts at 1.
  EXPECT_FALSE(store->finish(*lapsed, verdict)) << "its lease went to another";
  EXPECT_TRUE(store->finish(*taken, verdict));
  EXPECT_FALSE(store->finish(*taken, verdict)) << "a verdict is written once";
  std::optional<GameRecord> game = store->game(taken->id);
  EXPECT_EQ(game->state, GameState::verified);
  EXPECT_EQ(game->score, 700);
  EXPECT_EQ(game->verdicts, 1);
  EXPECT_FALSE(store->claim(60)) << "a finished game is not claimed again";
}

TEST_P(StoreCases, TheTableListsEachNamesBestVerifiedGameBestFirst) {
  struct Case {
    const char* id;
    const char* name;
    int level;
    int score;  // -1: refused
  };
  // In level 1, ANNA's best verified score is 1200, BERND and EVA have 900 each, and CARL is
  // refused, so three rows result. Level 2 holds only DORA.
  const Case games[] = {{"1", "ANNA", 1, 500},  {"2", "BERND", 1, 900}, {"3", "ANNA", 1, 1200},
                        {"4", "CARL", 1, -1},   {"5", "DORA", 2, 300},  {"6", "ANNA", 1, 100},
                        {"7", "EVA", 1, 900}};
  for (const Case& c : games) ASSERT_TRUE(store->submit(newGame(c.id, c.name, c.level)));
  for (const Case& c : games) verify(c.id, c.score);
  std::vector<TableEntry> easy = store->table(1, 100);
  ASSERT_EQ(easy.size(), 3u);
  EXPECT_EQ(easy[0].name, "ANNA");
  EXPECT_EQ(easy[0].score, 1200);
  EXPECT_EQ(easy[0].id, newGame("3", "", 1).id);
  EXPECT_EQ(easy[1].name, "BERND") << "of two equal scores the earlier first";
  EXPECT_EQ(easy[2].name, "EVA");
  // The second argument caps the number of rows returned.
  EXPECT_EQ(store->table(1, 2).size(), 2u);
  ASSERT_EQ(store->table(2, 100).size(), 1u);
  EXPECT_TRUE(store->table(3, 100).empty());

  // Hiding ANNA's 1200 game leaves BERND first, and ANNA drops to third with her 500, ahead of her
  // 100.
  EXPECT_TRUE(store->hide(newGame("3", "", 1).id));
  easy = store->table(1, 100);
  ASSERT_EQ(easy.size(), 3u);
  EXPECT_EQ(easy[0].name, "BERND");
  EXPECT_EQ(easy[2].name, "ANNA") << "her next best game";
  EXPECT_EQ(easy[2].score, 500);
  EXPECT_FALSE(store->hide(newGame("99", "", 1).id));
}

// The parameter strings must match the "postgres" comparison in SetUp; any other value uses
// SQLite.
INSTANTIATE_TEST_SUITE_P(Databases, StoreCases, ::testing::Values("sqlite", "postgres"));

}  // namespace
