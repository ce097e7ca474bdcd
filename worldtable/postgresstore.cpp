// The games in PostgreSQL, the one place of truth when front ends and verifiers run on many
// machines. A submission is committed before it is answered; a verifier claims the oldest
// waiting game with FOR UPDATE SKIP LOCKED under a lease, so two never take the same one and a
// verifier that dies hands its game on when the lease runs out. NOTIFY only wakes verifiers
// early; they poll anyway.
#include <libpq-fe.h>
#include <poll.h>

#include <random>
#include <string>

#include "worldtable/limits.h"
#include "worldtable/store.h"

namespace {

// Submissions wake the verifiers on this channel.
#define WAKE_CHANNEL "games_queued"

// Two processes starting on an empty database must not both create the table: the schema is made
// under an advisory lock with this key.
const char* const schema =
    "BEGIN;"
    "SELECT pg_advisory_xact_lock(20000420);"
    "CREATE TABLE IF NOT EXISTS games ("
    "  seq BIGSERIAL PRIMARY KEY,"
    "  id TEXT NOT NULL UNIQUE,"
    "  play_key TEXT NOT NULL UNIQUE,"
    "  recording BYTEA NOT NULL,"
    "  name TEXT NOT NULL,"
    "  level INTEGER NOT NULL,"
    "  submitted BIGINT NOT NULL,"
    "  state TEXT NOT NULL DEFAULT 'queued',"
    "  score INTEGER NOT NULL DEFAULT 0,"
    "  floors INTEGER NOT NULL DEFAULT 0,"
    "  reason TEXT NOT NULL DEFAULT '',"
    "  lease_until TIMESTAMPTZ,"
    "  lease_token TEXT NOT NULL DEFAULT '',"
    "  verdicts INTEGER NOT NULL DEFAULT 0,"
    "  hidden BOOLEAN NOT NULL DEFAULT FALSE);"
    "CREATE INDEX IF NOT EXISTS games_waiting ON games(seq) WHERE state IN ('queued', 'running');"
    "CREATE INDEX IF NOT EXISTS games_ranked ON games(level, score DESC) WHERE state = 'verified' AND NOT hidden;"
    "COMMIT;";

// One statement, prepared on each connection under name; parameters is the count of $n
// placeholders it takes.
struct Prepared {
  const char* name;
  const char* sql;
  int parameters;
};

// ON CONFLICT DO NOTHING turns a duplicate id or play_key into zero inserted rows. Then RETURNING
// and the outer SELECT give nothing, and no pg_notify runs. One row back means one new game and
// one wake-up, and PostgreSQL delivers the notification when the statement commits.
const Prepared insertGame = {
    "insert_game",
    "WITH added AS (INSERT INTO games(id, play_key, recording, name, level, submitted)"
    " VALUES($1, $2, $3, $4, $5, $6) ON CONFLICT DO NOTHING RETURNING id)"
    " SELECT id, pg_notify('" WAKE_CHANNEL "', '') FROM added",
    6};
// Finds whether a recording of the same play is already stored, by play_key alone.
const Prepared selectPlay = {"select_play", "SELECT id FROM games WHERE play_key = $1", 1};
// hidden is cast to int so that it reads back as a number for integer().
const Prepared selectGame = {
    "select_game",
    "SELECT id, state, name, level, score, floors, reason, submitted, hidden::int, verdicts FROM games WHERE id = $1",
    1};
const Prepared selectRecording = {"select_recording", "SELECT recording FROM games WHERE id = $1", 1};
// ROW_NUMBER keeps only each name's best verified, visible game on the level, with the earlier seq
// winning a tie. The survivors are ordered the same way and cut at $2. For example, A 50 (seq 1),
// B 70 (seq 2) and A 70 (seq 3) give B 70 and then A 70.
const Prepared selectTable = {
    "select_table",
    "SELECT name, score, floors, id, submitted FROM ("
    "  SELECT name, score, floors, id, submitted, seq,"
    "    ROW_NUMBER() OVER (PARTITION BY name ORDER BY score DESC, seq) AS best"
    "  FROM games WHERE level = $1 AND state = 'verified' AND NOT hidden) AS ranked"
    " WHERE best = 1 ORDER BY score DESC, seq LIMIT $2",
    2};
// The inner SELECT takes the lowest seq that is queued or whose lease has run out. SKIP LOCKED
// passes over rows locked by another claim in progress, so concurrent claims get different games.
// The token and the lease end ($1 seconds from now) are set in the same statement.
const Prepared claimGame = {
    "claim_game",
    "UPDATE games SET state = 'running', lease_until = now() + make_interval(secs => $1), lease_token = $2"
    " WHERE seq = (SELECT seq FROM games WHERE state = 'queued' OR (state = 'running' AND lease_until < now())"
    "              ORDER BY seq FOR UPDATE SKIP LOCKED LIMIT 1)"
    " RETURNING id, recording",
    2};
// Only the holder of the current lease can record a verdict. If the lease ran out and another
// claim took the game, lease_token differs and no row changes. A verdict clears the token and
// counts one more verdict.
const Prepared finishGame = {
    "finish_game",
    "UPDATE games SET state = $3, score = $4, floors = $5, reason = $6, verdicts = verdicts + 1,"
    " lease_token = '' WHERE id = $1 AND state = 'running' AND lease_token = $2",
    6};
// Hiding only sets the flag: the row and its recording stay, and selectTable no longer lists the
// game.
const Prepared hideGame = {"hide_game", "UPDATE games SET hidden = TRUE WHERE id = $1", 1};

// Each of these is prepared every time connect opens a session.
const Prepared* const allStatements[] = {&insertGame, &selectPlay, &selectGame, &selectRecording,
                                         &selectTable, &claimGame, &finishGame, &hideGame};

// Tells one claim from another: two 64-bit draws in decimal, from a generator per thread seeded by
// random_device, so threads share no generator state.
std::string randomToken() {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  return std::to_string(random()) + std::to_string(random());
}

// One result, cleared when it goes out of scope.
class Result {
 public:
  explicit Result(PGresult* result) : result(result) {}
  ~Result() { PQclear(result); }
  // Move-only: the moved-from object holds nullptr, which PQclear accepts, so each result is
  // cleared once.
  Result(Result&& other) noexcept : result(other.result) { other.result = nullptr; }
  Result(const Result&) = delete;
  Result& operator=(const Result&) = delete;
  PGresult* raw() const { return result; }
  int rows() const { return PQntuples(result); }
  // Uses the reported length, so values holding zero bytes are kept whole.
  std::string text(int row, int column) const {
    return std::string(PQgetvalue(result, row, column), PQgetlength(result, row, column));
  }
  // std::stoi throws when the text is not a number.
  int integer(int row, int column) const { return std::stoi(text(row, column)); }
  int64_t big(int row, int column) const { return std::stoll(text(row, column)); }
  std::vector<uint8_t> bytes(int row, int column) const {  // of a result in binary format
    const uint8_t* at = reinterpret_cast<const uint8_t*>(PQgetvalue(result, row, column));
    return std::vector<uint8_t>(at, at + PQgetlength(result, row, column));
  }
  // The count of rows an UPDATE or INSERT touched, as libpq reports it in text.
  int changed() const { return std::atoi(PQcmdTuples(result)); }

 private:
  PGresult* result;
};

// A parameter: text, or bytes sent in binary format.
struct Parameter {
  // libpq ignores lengths for text parameters and reads up to the terminating zero that
  // std::string keeps. Binary ones go with their length, so a recording may hold zero bytes.
  std::string value;
  bool binary = false;
};

// Each object holds one libpq connection, opened in the constructor and reopened by run when it is
// found broken.
class PostgresStore : public Store {
 public:
  explicit PostgresStore(const std::string& url) : url(url) { connect(); }
  ~PostgresStore() override { PQfinish(connection); }

  bool submit(const NewGame& game) override {
    // The recording goes as a binary parameter, while level and time go as decimal text that the
    // server converts to INTEGER and BIGINT. The call is true only when a new row went in; a
    // duplicate gives false.
    Result r = run(insertGame,
                   {{game.id}, {game.playKey}, {std::string(game.recording.begin(), game.recording.end()), true}, {game.name},
                    {std::to_string(game.level)}, {std::to_string(game.submittedAt)}},
                   false);
    return r.rows() == 1;
  }

  std::optional<std::string> gameWithPlay(const std::string& playKey) override {
    Result r = run(selectPlay, {{playKey}}, false);
    if (r.rows() == 0) return std::nullopt;
    return r.text(0, 0);
  }

  std::optional<GameRecord> game(const std::string& id) override {
    Result r = run(selectGame, {{id}}, false);
    if (r.rows() == 0) return std::nullopt;
    GameRecord record;
    record.id = r.text(0, 0);
    std::string state = r.text(0, 1);
    // Any state text other than the three named here reads as queued.
    record.state = state == "running"    ? GameState::running
                   : state == "verified" ? GameState::verified
                   : state == "refused"  ? GameState::refused
                                         : GameState::queued;
    record.name = r.text(0, 2);
    record.level = r.integer(0, 3);
    record.score = r.integer(0, 4);
    record.floors = r.integer(0, 5);
    record.reason = r.text(0, 6);
    record.submittedAt = r.big(0, 7);
    record.hidden = r.integer(0, 8) != 0;
    record.verdicts = r.integer(0, 9);
    return record;
  }

  std::optional<std::vector<uint8_t>> recording(const std::string& id) override {
    // The binary result format makes bytes() get the raw BYTEA content rather than its escaped
    // text form.
    Result r = run(selectRecording, {{id}}, true);
    if (r.rows() == 0) return std::nullopt;
    return r.bytes(0, 0);
  }

  std::vector<TableEntry> table(int level, int limit) override {
    // The rows come back already ranked and cut by selectTable, and they are copied in that order.
    Result r = run(selectTable, {{std::to_string(level)}, {std::to_string(limit)}}, false);
    std::vector<TableEntry> entries;
    for (int row = 0; row < r.rows(); row++) {
      TableEntry entry;
      entry.name = r.text(row, 0);
      entry.score = r.integer(row, 1);
      entry.floors = r.integer(row, 2);
      entry.id = r.text(row, 3);
      entry.submittedAt = r.big(row, 4);
      entries.push_back(entry);
    }
    return entries;
  }

  std::optional<Job> claim(unsigned lease) override {
    // The token is drawn before the claim and kept in the Job; finish later proves with it that
    // this claim still holds the game.
    std::string token = randomToken();
    // Binary results: the id comes as its text, the recording as its bytes.
    Result r = run(claimGame, {{std::to_string(lease)}, {token}}, true);
    // No row means nothing is queued and no lease has run out.
    if (r.rows() == 0) return std::nullopt;
    return Job{r.text(0, 0), token, r.bytes(0, 1)};
  }

  bool finish(const Job& job, const Verdict& verdict) override {
    // False means the lease was no longer this claim's, and the verdict was not stored.
    Result r = run(finishGame,
                   {{job.id}, {job.token}, {verdict.verified ? "verified" : "refused"}, {std::to_string(verdict.score)},
                    {std::to_string(verdict.floors)}, {verdict.reason}},
                   false);
    return r.changed() == 1;
  }

  // True when a row with this id exists, whether it was hidden before or not.
  bool hide(const std::string& id) override { return run(hideGame, {{id}}, false).changed() == 1; }

  // LISTEN is sent once per session, and connect resets listening because a new session has no
  // subscriptions. Notifications already waiting return at once. Otherwise the socket is polled
  // for at most milliseconds, and whatever arrived is drained. The outcome is not reported, since
  // callers look for work either way.
  void waitForWork(unsigned milliseconds) override {
    if (!listening) {
      Result listened(PQexec(connection, "LISTEN " WAKE_CHANNEL));
      listening = PQresultStatus(listened.raw()) == PGRES_COMMAND_OK;
    }
    if (!drainNotifications()) {
      pollfd wait = {PQsocket(connection), POLLIN, 0};
      poll(&wait, 1, static_cast<int>(milliseconds));
      drainNotifications();
    }
  }

  // The new object opens its own session with its own prepared statements, so each user of it
  // holds a separate libpq connection.
  std::unique_ptr<Store> another() override { return std::make_unique<PostgresStore>(url); }

 private:
  void connect() {
    std::string withTimeout = url + (url.find('?') == std::string::npos ? "?" : "&") +
                              "connect_timeout=" + std::to_string(postgresConnectTimeoutSeconds);
    // Closes any previous session; on the first call connection is nullptr, which PQfinish
    // accepts.
    PQfinish(connection);
    connection = PQconnectdb(withTimeout.c_str());
    if (PQstatus(connection) != CONNECTION_OK) throw StoreError(std::string("PostgreSQL: ") + PQerrorMessage(connection));
    // The schema runs on every connect. IF NOT EXISTS makes it a no-op on an existing database,
    // and the advisory lock is released at its COMMIT.
    Result made(PQexec(connection, schema));
    if (PQresultStatus(made.raw()) != PGRES_COMMAND_OK) throw StoreError(std::string("PostgreSQL: ") + PQerrorMessage(connection));
    // Prepared statements belong to a session, so every reconnect prepares all of them again.
    for (const Prepared* statement : allStatements) {
      Result prepared(PQprepare(connection, statement->name, statement->sql, statement->parameters, nullptr));
      if (PQresultStatus(prepared.raw()) != PGRES_COMMAND_OK)
        throw StoreError(std::string("PostgreSQL: ") + PQerrorMessage(connection));
    }
    listening = false;
  }

    // values point into the callers' strings, which outlive the call; a format of 1 marks a binary
    // parameter.
    Result runOnce(const Prepared& statement, const std::vector<Parameter>& parameters, bool binaryResult) {
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
    for (const Parameter& p : parameters) {
      values.push_back(p.value.data());
      lengths.push_back(static_cast<int>(p.value.size()));
      formats.push_back(p.binary ? 1 : 0);
    }
    return Result(PQexecPrepared(connection, statement.name, static_cast<int>(values.size()), values.data(),
                                 lengths.data(), formats.data(), binaryResult ? 1 : 0));
  }

  // Runs a prepared statement; a connection lost since the last call is opened again first.
  Result run(const Prepared& statement, const std::vector<Parameter>& parameters, bool binaryResult) {
    // Only a connection already known to be broken is reopened. A failing statement throws
    // StoreError, and if the connection broke, the next call reconnects.
    if (PQstatus(connection) != CONNECTION_OK) connect();
    Result r = runOnce(statement, parameters, binaryResult);
    ExecStatusType status = PQresultStatus(r.raw());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
      throw StoreError(std::string("PostgreSQL: ") + PQerrorMessage(connection));
    return r;
  }

  // True when a wake-up was waiting.
  bool drainNotifications() {
    // Reads what the socket holds without blocking, then frees every queued notification; only
    // whether any came matters.
    PQconsumeInput(connection);
    bool any = false;
    while (PGnotify* note = PQnotifies(connection)) {
      any = true;
      PQfreemem(note);
    }
    return any;
  }

  std::string url;
  PGconn* connection = nullptr;
  bool listening = false;
};

}  // namespace

std::unique_ptr<Store> openPostgresStore(const std::string& url) { return std::make_unique<PostgresStore>(url); }
