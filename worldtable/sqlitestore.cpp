// The games in one SQLite file: WAL with full sync, so that an answered submission survives a
// crash of the process or the machine; several processes may share the file (a verifier claims
// with BEGIN IMMEDIATE, which takes the write lock before it reads).
#include <sqlite3.h>

#include <chrono>
#include <random>
#include <thread>

#include "worldtable/limits.h"
#include "worldtable/store.h"

namespace {

const char* const schema =
    "PRAGMA journal_mode=WAL;"
    "CREATE TABLE IF NOT EXISTS games ("
    "  seq INTEGER PRIMARY KEY AUTOINCREMENT,"
    "  id TEXT NOT NULL UNIQUE,"
    "  play_key TEXT NOT NULL UNIQUE,"
    "  recording BLOB NOT NULL,"
    "  name TEXT NOT NULL,"
    "  level INTEGER NOT NULL,"
    "  submitted INTEGER NOT NULL,"
    "  state TEXT NOT NULL DEFAULT 'queued',"
    "  score INTEGER NOT NULL DEFAULT 0,"
    "  floors INTEGER NOT NULL DEFAULT 0,"
    "  reason TEXT NOT NULL DEFAULT '',"
    "  lease_until INTEGER NOT NULL DEFAULT 0,"
    "  lease_token TEXT NOT NULL DEFAULT '',"
    "  verdicts INTEGER NOT NULL DEFAULT 0,"
    "  hidden INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX IF NOT EXISTS games_waiting ON games(state, seq);"
    "CREATE INDEX IF NOT EXISTS games_ranked ON games(level, state, hidden, score);";

const char* const insertGame =
    "INSERT INTO games(id, play_key, recording, name, level, submitted) VALUES(?1, ?2, ?3, ?4, ?5, ?6)"
    " ON CONFLICT DO NOTHING";
const char* const selectPlay = "SELECT id FROM games WHERE play_key = ?1";
const char* const selectGame =
    "SELECT id, state, name, level, score, floors, reason, submitted, hidden, verdicts FROM games WHERE id = ?1";
const char* const selectRecording = "SELECT recording FROM games WHERE id = ?1";
const char* const selectTable =
    "SELECT name, score, floors, id, submitted FROM ("
    "  SELECT name, score, floors, id, submitted, seq,"
    "    ROW_NUMBER() OVER (PARTITION BY name ORDER BY score DESC, seq) AS best"
    "  FROM games WHERE level = ?1 AND state = 'verified' AND hidden = 0)"
    " WHERE best = 1 ORDER BY score DESC, seq LIMIT ?2";
const char* const claimGame =
    "UPDATE games SET state = 'running', lease_until = ?1 + ?2, lease_token = ?3"
    " WHERE seq = (SELECT seq FROM games WHERE state = 'queued' OR (state = 'running' AND lease_until < ?1)"
    "              ORDER BY seq LIMIT 1)"
    " RETURNING id, recording";
const char* const finishGame =
    "UPDATE games SET state = ?3, score = ?4, floors = ?5, reason = ?6, verdicts = verdicts + 1,"
    " lease_token = '' WHERE id = ?1 AND state = 'running' AND lease_token = ?2";
const char* const hideGame = "UPDATE games SET hidden = 1 WHERE id = ?1";

// Wall-clock milliseconds since the Unix epoch; lease_until holds these values, so every process
// sharing the file compares against the same clock.
int64_t nowMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Two 64-bit draws written in decimal and joined. The generator is thread_local, so each verifier
// thread seeds its own once and draws without locking.
std::string randomToken() {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  return std::to_string(random()) + std::to_string(random());
}

// Owns one prepared statement for the connection's lifetime. Each use runs start, then the binds,
// then step, then done, and it is reused for every call.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db(db) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
      throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(db));
  }
  ~Statement() { sqlite3_finalize(statement); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Starts a fresh run of the statement with these parameters.
  Statement& start() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return *this;
  }
  Statement& text(int at, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's string may go away before step
    // runs.
    sqlite3_bind_text(statement, at, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& blob(int at, const std::vector<uint8_t>& value) {
    sqlite3_bind_blob(statement, at, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& integer(int at, int64_t value) {
    sqlite3_bind_int64(statement, at, value);
    return *this;
  }
  // True while there is a row; throws on an error.
  bool step() {
    int status = sqlite3_step(statement);
    if (status == SQLITE_ROW) return true;
    if (status == SQLITE_DONE) return false;
    std::string message = sqlite3_errmsg(db);
    // The message is copied first, and the reset leaves the statement ready for the next start
    // after the throw.
    sqlite3_reset(statement);
    throw StoreError("SQLite: " + message);
  }
  // A NULL column gives an empty string. The length comes from sqlite3_column_bytes, called after
  // the text as SQLite requires, so embedded zero bytes are kept.
  std::string textAt(int column) {
    const unsigned char* value = sqlite3_column_text(statement, column);
    return value ? std::string(reinterpret_cast<const char*>(value), sqlite3_column_bytes(statement, column))
                 : std::string();
  }
  std::vector<uint8_t> blobAt(int column) {
    // SQLite returns a null pointer for a zero-length blob, which becomes an empty vector.
    const uint8_t* value = static_cast<const uint8_t*>(sqlite3_column_blob(statement, column));
    return value ? std::vector<uint8_t>(value, value + sqlite3_column_bytes(statement, column))
                 : std::vector<uint8_t>();
  }
  int64_t integerAt(int column) { return sqlite3_column_int64(statement, column); }
  // Resetting after a row ends the statement's read, so it holds no lock on the file between
  // calls.
  void done() { sqlite3_reset(statement); }

 private:
  sqlite3* db;
  sqlite3_stmt* statement = nullptr;
};

// Any text it does not know counts as queued.
GameState stateFrom(const std::string& name) {
  if (name == "running") return GameState::running;
  if (name == "verified") return GameState::verified;
  if (name == "refused") return GameState::refused;
  return GameState::queued;
}

class SqliteStore : public Store {
 public:
  // NOMUTEX leaves this connection without SQLite's own locking, so one store serves one thread
  // and another() opens a new connection for each further thread. The busy timeout lets a call
  // wait for another process's lock instead of failing at once.
  explicit SqliteStore(const std::string& path) : path(path) {
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      // A failed open can still hand back a handle that carries the message; it is closed before
      // the throw. A null handle means SQLite could not allocate one.
      std::string message = db ? sqlite3_errmsg(db) : "out of memory";
      sqlite3_close(db);
      throw StoreError("SQLite " + path + ": " + message);
    }
    sqlite3_busy_timeout(db, static_cast<int>(sqliteBusyMilliseconds));
    // The schema runs on every open, and IF NOT EXISTS makes a repeat harmless. The synchronous
    // setting belongs to the connection, so it is set again each time.
    execute(schema);
    execute("PRAGMA synchronous=FULL;");
    insert = std::make_unique<Statement>(db, insertGame);
    select = std::make_unique<Statement>(db, selectGame);
    play = std::make_unique<Statement>(db, selectPlay);
    bytes = std::make_unique<Statement>(db, selectRecording);
    ranked = std::make_unique<Statement>(db, selectTable);
    claimer = std::make_unique<Statement>(db, claimGame);
    finisher = std::make_unique<Statement>(db, finishGame);
    hider = std::make_unique<Statement>(db, hideGame);
  }
  // Every statement is finalized before the close, because sqlite3_close refuses a connection that
  // still has unfinalized statements.
  ~SqliteStore() override {
    insert.reset();
    select.reset();
    play.reset();
    bytes.reset();
    ranked.reset();
    claimer.reset();
    finisher.reset();
    hider.reset();
    sqlite3_close(db);
  }

  // With no open transaction, the single step commits the row by itself. sqlite3_changes is 1 for
  // a new row and 0 when ON CONFLICT skipped it. For example, the same play under another name
  // hits play_key and returns false.
  bool submit(const NewGame& game) override {
    insert->start().text(1, game.id).text(2, game.playKey).blob(3, game.recording).text(4, game.name);
    insert->integer(5, game.level).integer(6, game.submittedAt).step();
    insert->done();
    return sqlite3_changes(db) == 1;
  }

  // When there is no row, step has already reached SQLITE_DONE, so no done call is needed.
  std::optional<std::string> gameWithPlay(const std::string& playKey) override {
    Statement& s = play->start().text(1, playKey);
    if (!s.step()) return std::nullopt;
    std::string id = s.textAt(0);
    s.done();
    return id;
  }

  std::optional<GameRecord> game(const std::string& id) override {
    Statement& s = select->start().text(1, id);
    if (!s.step()) return std::nullopt;
    GameRecord record;
    record.id = s.textAt(0);
    record.state = stateFrom(s.textAt(1));
    record.name = s.textAt(2);
    record.level = static_cast<int>(s.integerAt(3));
    record.score = static_cast<int>(s.integerAt(4));
    record.floors = static_cast<int>(s.integerAt(5));
    record.reason = s.textAt(6);
    record.submittedAt = s.integerAt(7);
    record.hidden = s.integerAt(8) != 0;
    record.verdicts = static_cast<int>(s.integerAt(9));
    s.done();
    return record;
  }

  std::optional<std::vector<uint8_t>> recording(const std::string& id) override {
    Statement& s = bytes->start().text(1, id);
    if (!s.step()) return std::nullopt;
    std::vector<uint8_t> result = s.blobAt(0);
    s.done();
    return result;
  }

  std::vector<TableEntry> table(int level, int limit) override {
    std::vector<TableEntry> entries;
    Statement& s = ranked->start().integer(1, level).integer(2, limit);
    // The loop ends when step reports SQLITE_DONE, which ends the statement's run.
    while (s.step()) {
      TableEntry entry;
      entry.name = s.textAt(0);
      entry.score = static_cast<int>(s.integerAt(1));
      entry.floors = static_cast<int>(s.integerAt(2));
      entry.id = s.textAt(3);
      entry.submittedAt = s.integerAt(4);
      entries.push_back(entry);
    }
    return entries;
  }

  // BEGIN IMMEDIATE takes the write lock before the subquery picks a row, so two processes cannot
  // both claim the same seq. Any failure rolls back and rethrows, leaving the game untouched.
  std::optional<Job> claim(unsigned lease) override {
    execute("BEGIN IMMEDIATE");
    try {
      std::string token = randomToken();
      // The lease is widened to 64 bits before it becomes milliseconds; an unsigned product would
      // wrap above about 4.29 million seconds. Example: now 1000000 and lease 30 give lease_until
      // 1030000, and after that any claim may take the game with a new token.
      Statement& s = claimer->start().integer(1, nowMilliseconds()).integer(2, int64_t{lease} * 1000).text(3, token);
      std::optional<Job> job;
      if (s.step()) job = Job{s.textAt(0), token, s.blobAt(1)};
      s.done();
      execute("COMMIT");
      return job;
    } catch (...) {
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }

  // Returns false when the game was reclaimed under a new token after the lease ran out, or when
  // this token's verdict is already written.
  bool finish(const Job& job, const Verdict& verdict) override {
    finisher->start().text(1, job.id).text(2, job.token).text(3, verdict.verified ? "verified" : "refused");
    finisher->integer(4, verdict.score).integer(5, verdict.floors).text(6, verdict.reason).step();
    finisher->done();
    return sqlite3_changes(db) == 1;
  }

  // Returns false when no game has this id.
  bool hide(const std::string& id) override {
    hider->start().text(1, id).step();
    hider->done();
    return sqlite3_changes(db) == 1;
  }

  // SQLite has no way to wake another process: polling it is.
  void waitForWork(unsigned milliseconds) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }

  std::unique_ptr<Store> another() override { return std::make_unique<SqliteStore>(path); }

 private:
  // sqlite3_exec runs each statement of a semicolon-separated script in turn. Its message is
  // copied and freed before the throw.
  void execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
      std::string text = message ? message : sqlite3_errmsg(db);
      sqlite3_free(message);
      throw StoreError("SQLite: " + text);
    }
  }

  std::string path;
  sqlite3* db = nullptr;
  std::unique_ptr<Statement> insert, select, play, bytes, ranked, claimer, finisher, hider;
};

}  // namespace

std::unique_ptr<Store> openSqliteStore(const std::string& path) { return std::make_unique<SqliteStore>(path); }
