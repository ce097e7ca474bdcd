// Where the world table keeps its games: one interface, one implementation per database
// (SQLite for one machine, PostgreSQL for many). Every implementation keeps its SQL in its own
// file and runs prepared statements only.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A game's life: queued on arrival, running while a verifier holds its lease, then verified
// (its re-play ended at its recorded result) or refused (with the reason).
enum class GameState { queued, running, verified, refused };
const char* stateName(GameState state);

struct NewGame {
  std::string id;  // the recording's SHA-256 in hex
  // The SHA-256 of the play without the player's name (which the re-play does not depend on):
  // a copy of someone's recording under another name is the same play.
  std::string playKey;
  std::vector<uint8_t> recording;
  std::string name;  // UTF-8
  int level = 0;
  int64_t submittedAt = 0;  // Unix seconds
};

struct GameRecord {
  std::string id;
  GameState state = GameState::queued;
  std::string name;
  int level = 0;
  int score = 0;   // from the server's re-play; 0 until verified
  int floors = 0;
  std::string reason;  // why it was refused
  int64_t submittedAt = 0;
  bool hidden = false;
  int verdicts = 0;  // how often a verdict was written (exactly once for a finished game)
};

struct TableEntry {
  std::string name, id;
  int score = 0, floors = 0;
  int64_t submittedAt = 0;
};

// A queued game a verifier holds until its lease runs out; token tells its claim from a later one.
struct Job {
  std::string id;
  std::string token;
  std::vector<uint8_t> recording;
};

struct Verdict {
  bool verified = false;
  int score = 0, floors = 0;
  std::string reason;
};

class Store {
 public:
  virtual ~Store() = default;
  // True when the game is new; false when a game with its id or its play was there already.
  // Committed (durably) before it returns. Throws StoreError when the database fails.
  virtual bool submit(const NewGame& game) = 0;
  // The id of the game with this play, if there is one.
  virtual std::optional<std::string> gameWithPlay(const std::string& playKey) = 0;
  virtual std::optional<GameRecord> game(const std::string& id) = 0;
  virtual std::optional<std::vector<uint8_t>> recording(const std::string& id) = 0;
  // The best verified, not hidden game of each name at this level, best first.
  virtual std::vector<TableEntry> table(int level, int limit) = 0;
  // Takes the oldest queued game, or a running one whose lease has run out.
  virtual std::optional<Job> claim(unsigned leaseSeconds) = 0;
  // Writes the verdict when the job still holds its lease; false when another claim took it.
  virtual bool finish(const Job& job, const Verdict& verdict) = 0;
  virtual bool hide(const std::string& id) = 0;
  // Sleeps until new work may be there (a hint only) or the time is up.
  virtual void waitForWork(unsigned milliseconds) = 0;
  // A second store on the same database for another thread (SQLite shares one connection).
  virtual std::unique_ptr<Store> another() = 0;
};

struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// "postgresql://…" or "postgres://…" opens PostgreSQL, anything else is an SQLite file.
std::unique_ptr<Store> openStore(const std::string& where);
std::unique_ptr<Store> openSqliteStore(const std::string& path);
std::unique_ptr<Store> openPostgresStore(const std::string& url);
bool isPostgresUrl(const std::string& where);
