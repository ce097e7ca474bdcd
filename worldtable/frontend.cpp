/*
 * Serves the world table over HTTP with libmicrohttpd. GET and HEAD requests reach `route`, which
 * answers from the store (the tables as a page or as JSON, and one game's JSON or its recording
 * bytes) or from the browser build's folder. A POST of a recording to `/api/games` is rate-limited
 * per client address, size-checked, buffered chunk by chunk in a per-request `Upload` and handed
 * to `submission` once the body is whole. Every reply is built as an `Answer` and queued by
 * `send`. All daemon threads share one `Inside`, whose `StorePool` lends each request a `Store`
 * through `withStore`.
 */
#include "worldtable/frontend.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <microhttpd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "platform/replayfile.h"
#include "state/gamestate.h"
#include "worldtable/limits.h"
#include "worldtable/ratelimit.h"
#include "worldtable/text.h"

using nlohmann::json;

namespace {

const char* const gamesPath = "/api/games";
const char* const recordingSuffix = "/recording";
const char* const tablesPath = "/api/tables";
const char* const jsonType = "application/json; charset=utf-8";
// Used relatively: for an id "abc", `watchLink` gives
// "index.html?replay=/api/games/abc/recording".
const char* const watchPage = "index.html";  // the browser build's page, which plays ?replay=URL

// Stores for the answering threads: each takes one while it answers and gives it back.
class StorePool {
 public:
  // `root` is held by reference and must outlive the pool; it makes new stores when none is idle.
  explicit StorePool(Store& root) : root(root) {}
  // Pops an idle store under the lock. Otherwise `root.another()` is called after the lock is
  // released, so other threads can still take and give back stores meanwhile.
  std::unique_ptr<Store> take() {
    {
      std::lock_guard<std::mutex> hold(lock);
      if (!idle.empty()) {
        std::unique_ptr<Store> store = std::move(idle.back());
        idle.pop_back();
        return store;
      }
    }
    return root.another();
  }
  // The idle list has no cap here; it holds as many stores as were ever lent out at once.
  void giveBack(std::unique_ptr<Store> store) {
    std::lock_guard<std::mutex> hold(lock);
    idle.push_back(std::move(store));
  }

 private:
  Store& root;
  std::mutex lock;
  std::vector<std::unique_ptr<Store>> idle;
};

// Defaults to 200 with JSON; an empty `retryAfter` means no Retry-After header is sent.
struct Answer {
  unsigned status = MHD_HTTP_OK;
  std::string type = jsonType;
  std::string body;
  std::string retryAfter;
};

Answer jsonAnswer(unsigned status, const json& value) {
  Answer answer;
  answer.status = status;
  answer.body = value.dump();
  return answer;
}

Answer errorAnswer(unsigned status, const std::string& message) {
  return jsonAnswer(status, json{{"error", message}});
}

// Any state other than verified or refused, running included, is reported as "queued".
const char* publicState(GameState state) {
  // Running is the queue's business: to the outside the game still waits for its verdict.
  return state == GameState::verified ? "verified" : state == GameState::refused ? "refused" : "queued";
}

// `level` indexes `difficultyTable` directly; callers pass only levelEasy through levelHard.
std::string levelTitle(int level) { return difficultyTable[level].label; }

json gameJson(const GameRecord& game) {
  return json{{"id", game.id},         {"state", publicState(game.state)},
              {"name", game.name},     {"level", game.level},
              {"score", game.score},   {"floors", game.floors},
              {"reason", game.reason}, {"date", isoDate(game.submittedAt)},
              {"hidden", game.hidden}, {"recording", std::string(gamesPath) + "/" + game.id + recordingSuffix}};
}

std::string watchLink(const std::string& id) {
  return std::string(watchPage) + "?replay=" + gamesPath + "/" + id + recordingSuffix;
}

// Ranks count from 1 in the order the store returns, at most `tableEntriesPerLevel` per level.
Answer tablesJson(Store& store) {
  json levels = json::array();
  for (int level = levelEasy; level <= levelHard; level++) {
    json entries = json::array();
    int rank = 1;
    for (const TableEntry& entry : store.table(level, tableEntriesPerLevel)) {
      entries.push_back(json{{"rank", rank++},
                             {"name", entry.name},
                             {"score", entry.score},
                             {"floors", entry.floors},
                             {"id", entry.id},
                             {"date", isoDate(entry.submittedAt)},
                             {"watch", watchLink(entry.id)}});
    }
    levels.push_back(json{{"level", level}, {"title", levelTitle(level)}, {"entries", entries}});
  }
  return jsonAnswer(MHD_HTTP_OK, json{{"levels", levels}});
}

// The three tables as a page that needs no script: every entry links to its game in the page.
Answer tablesPage(Store& store) {
  // Names and links are passed through `htmlEscape`; numbers and dates are inserted as produced.
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width\">"
      "<title>100% Feierabendjob - Weltrangliste</title>"
      "<style>body{font-family:sans-serif;margin:1em 2em}table{border-collapse:collapse;margin-bottom:2em}"
      "td,th{padding:2px 10px;text-align:left}td.n{text-align:right}tr:nth-child(even){background:#eee}</style>"
      "</head><body>\n<h1>100% Feierabendjob &ndash; Weltrangliste</h1>\n"
      "<p>Jedes Ergebnis hier hat der Server selbst aus der Aufnahme des Spiels nachgespielt. "
      "Ein Klick auf den Namen zeigt das Spiel im Browser.</p>\n";
  for (int level = levelEasy; level <= levelHard; level++) {
    std::vector<TableEntry> entries = store.table(level, tableEntriesPerLevel);
    page += "<h2>" + htmlEscape(levelTitle(level)) + "</h2>\n";
    if (entries.empty()) {
      page += "<p>Noch keine Ergebnisse.</p>\n";
      continue;
    }
    page += "<table><tr><th>Platz</th><th>Name</th><th>Punkte</th><th>Stockwerke</th><th>Datum</th><th></th></tr>\n";
    int rank = 1;
    for (const TableEntry& entry : entries) {
      std::string recording = std::string(gamesPath) + "/" + entry.id + recordingSuffix;
      page += "<tr><td class=\"n\">" + std::to_string(rank++) + "</td><td><a href=\"" +
              htmlEscape(watchLink(entry.id)) + "\">" + htmlEscape(entry.name) + "</a></td><td class=\"n\">" +
              std::to_string(entry.score) + "</td><td class=\"n\">" + std::to_string(entry.floors) + "</td><td>" +
              isoDate(entry.submittedAt) + "</td><td><a href=\"" + htmlEscape(recording) +
              "\">Aufnahme</a></td></tr>\n";
    }
    page += "</table>\n";
  }
  page += "</body></html>\n";
  Answer answer;
  answer.type = "text/html; charset=utf-8";
  answer.body = page;
  return answer;
}

Answer gameAnswer(Store& store, const std::string& id, bool bytes) {
  // The id is checked before any store call; a malformed id and an unknown one get the same 404.
  if (!isGameId(id)) return errorAnswer(MHD_HTTP_NOT_FOUND, "no such game");
  if (bytes) {
    std::optional<std::vector<uint8_t>> recording = store.recording(id);
    if (!recording) return errorAnswer(MHD_HTTP_NOT_FOUND, "no such game");
    Answer answer;
    answer.type = "application/octet-stream";
    answer.body.assign(recording->begin(), recording->end());
    return answer;
  }
  std::optional<GameRecord> game = store.game(id);
  if (!game) return errorAnswer(MHD_HTTP_NOT_FOUND, "no such game");
  return jsonAnswer(MHD_HTTP_OK, gameJson(*game));
}

// A recording the game's own reader takes goes into the queue; the same bytes again are the same game.
Answer submission(Store& store, const std::vector<uint8_t>& body) {
  // The id is the SHA-256 of the exact bytes, so the same bytes sent again give the same id.
  // `playKey` hashes the re-encoded replay with its name cleared, so one play sent under two names
  // shares a key.
  if (body.empty()) return errorAnswer(MHD_HTTP_BAD_REQUEST, "the body is empty: send the recording's bytes");
  Replay replay;
  std::string reason;
  if (!decodeReplay(body.data(), body.size(), &replay, &reason))
    return errorAnswer(MHD_HTTP_BAD_REQUEST, "this is no recording the table takes: " + reason);
  NewGame game;
  game.id = sha256Hex(body);
  Replay nameless = replay;
  nameless.playerName.clear();
  game.playKey = sha256Hex(encodeReplay(nameless));
  game.recording = body;
  game.name = latin1ToUtf8(replay.playerName);
  game.level = replay.level;
  // Seconds since the epoch.
  game.submittedAt = static_cast<int64_t>(std::time(nullptr));
  // When the store refuses, the id is looked up first. A known id means the very same bytes came
  // again, answered 200 with their current state. Otherwise the refusal is taken as the same play
  // under another name: 409, with the first game's id when the store finds it.
  if (store.submit(game)) return jsonAnswer(MHD_HTTP_ACCEPTED, json{{"id", game.id}, {"state", "queued"}});
  std::optional<GameRecord> known = store.game(game.id);
  if (known) return jsonAnswer(MHD_HTTP_OK, json{{"id", game.id}, {"state", publicState(known->state)}});
  std::optional<std::string> original = store.gameWithPlay(game.playKey);
  json refusal = {{"error", "this game was sent before under another name"}};
  if (original) refusal["id"] = *original;
  return jsonAnswer(MHD_HTTP_CONFLICT, refusal);
}

// Suffixes are compared case-sensitively and the first match wins. For example "/x/app.wasm" gives
// application/wasm, and any unknown ending gives application/octet-stream.
std::string contentType(const std::string& path) {
  struct Ending {
    const char* ending;
    const char* type;
  };
  static const Ending types[] = {{".html", "text/html; charset=utf-8"}, {".js", "text/javascript; charset=utf-8"},
                                 {".wasm", "application/wasm"},         {".css", "text/css; charset=utf-8"},
                                 {".png", "image/png"},                 {".json", jsonType},
                                 {".ico", "image/x-icon"}};
  for (const Ending& type : types) {
    size_t length = std::strlen(type.ending);
    if (path.size() >= length && path.compare(path.size() - length, length, type.ending) == 0) return type.type;
  }
  return "application/octet-stream";
}

}  // namespace

// One `Inside` is shared by all of the daemon's threads; `handle` and `completed` reach it through
// the pointer passed to `MHD_start_daemon`.
struct FrontEnd::Inside {
  Inside(Store& root, const FrontEndOptions& options)
      : stores(root), options(options), rate(options.submissionsBurst, options.submissionsPerMinute) {}

  // What one request has sent so far.
  struct Upload {
    std::vector<uint8_t> body;
    // Counts every body byte that arrived, including those no longer kept once the body passed
    // `bodyLimitBytes`.
    size_t received = 0;
    bool answered = false;  // answered before its body was whole
  };

  static MHD_Result handle(void* self, MHD_Connection* connection, const char* url, const char* method,
                           const char*, const char* data, size_t* dataSize, void** state) {
    return static_cast<Inside*>(self)->answer(connection, url, method, data, dataSize, state);
  }

  // Runs when a request ends for any reason; it frees the `Upload` that `answer` created on the
  // request's first call.
  static void completed(void*, MHD_Connection*, void** state, MHD_RequestTerminationCode) {
    delete static_cast<Upload*>(*state);
    *state = nullptr;
  }

  // libmicrohttpd calls this several times per request. The first call (state null) comes with
  // headers only, later calls bring body chunks in `data`, and a last call has `*dataSize` 0. A
  // reply may be queued on the first call or on the last.
  MHD_Result answer(MHD_Connection* connection, const std::string& url, const std::string& method,
                    const char* data, size_t* dataSize, void** state) {
    Upload* upload = static_cast<Upload*>(*state);
    if (!upload) {
      // Created even for requests answered at once, so that later calls with body data find a
      // non-null state and drop the data.
      upload = new Upload;
      *state = upload;
      // Anything but a submission is answered at once; a body it may bring is read and dropped.
      if (method != MHD_HTTP_METHOD_POST || url != gamesPath) {
        upload->answered = true;
        // A POST to any other address gets 405; every other method goes to `route`.
        return send(connection, method == MHD_HTTP_METHOD_POST
                                    ? errorAnswer(MHD_HTTP_METHOD_NOT_ALLOWED, "recordings go to /api/games")
                                    : route(url, method));
      }
      const char* length = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
      // The rate check runs before the length check, so an oversized submission also passes
      // through the limiter.
      if (!rate.allow(clientAddress(connection))) {
        upload->answered = true;
        Answer tooMany = errorAnswer(MHD_HTTP_TOO_MANY_REQUESTS, "too many games from one place: try again later");
        // With 30 per minute: 60 / 30 = 2, plus 1, gives "3" seconds.
        tooMany.retryAfter = std::to_string(static_cast<int>(60 / options.submissionsPerMinute) + 1);
        return send(connection, tooMany);
      }
      // Refused as soon as the announced length exceeds 1 MiB. The body that still arrives is then
      // dropped at the `answered` check below.
      if (length && std::strtoull(length, nullptr, 10) > bodyLimitBytes) return refuseTooLarge(connection, upload);
      // Returning MHD_YES without queueing a reply asks libmicrohttpd for the body.
      return MHD_YES;
    }
    if (*dataSize > 0) {
      size_t size = *dataSize;
      *dataSize = 0;
      if (upload->answered) return MHD_YES;  // the rest of a body refused at its start is dropped
      upload->received += size;
      // Past 16 MiB, MHD_NO makes libmicrohttpd close the connection without reading further.
      if (upload->received > droppedBodyLimitBytes) return MHD_NO;
      // Once past 1 MiB the kept bytes are freed and only counted, so the 413 can be sent after
      // the last chunk.
      if (upload->received > bodyLimitBytes) {
        upload->body.clear();
        upload->body.shrink_to_fit();
      } else {
        upload->body.insert(upload->body.end(), data, data + size);
      }
      return MHD_YES;
    }
    // The final call for a request already answered has nothing left to do.
    if (upload->answered) return MHD_YES;
    if (upload->received > bodyLimitBytes) return refuseTooLarge(connection, upload);
    return send(connection, withStore([&](Store& store) { return submission(store, upload->body); }));
  }

  // Announced by its length, or counted by the bytes that came (a chunked body has no length).
  MHD_Result refuseTooLarge(MHD_Connection* connection, Upload* upload) {
    upload->answered = true;
    return send(connection, errorAnswer(MHD_HTTP_CONTENT_TOO_LARGE,
                                        "a recording is a few KiB; this body is larger than " +
                                            std::to_string(bodyLimitBytes) + " bytes"));
  }

  Answer route(const std::string& url, const std::string& method) {
    if (method != MHD_HTTP_METHOD_GET && method != MHD_HTTP_METHOD_HEAD)
      return errorAnswer(MHD_HTTP_METHOD_NOT_ALLOWED, "this address only answers GET");
    std::string games = std::string(gamesPath) + "/";
    if (url == "/") return withStore([](Store& store) { return tablesPage(store); });
    if (url == tablesPath) return withStore([](Store& store) { return tablesJson(store); });
    if (url.rfind(games, 0) == 0) {
      std::string rest = url.substr(games.size());
      // The rest must be longer than the suffix. "abc/recording" gives bytes for id "abc", while a
      // rest of exactly "/recording" stays an id and fails `isGameId`.
      bool bytes = rest.size() > std::strlen(recordingSuffix) &&
                   rest.compare(rest.size() - std::strlen(recordingSuffix), std::string::npos, recordingSuffix) == 0;
      std::string id = bytes ? rest.substr(0, rest.size() - std::strlen(recordingSuffix)) : rest;
      // The lambda captures by reference; this is sound because `withStore` runs it before
      // returning.
      return withStore([&](Store& store) { return gameAnswer(store, id, bytes); });
    }
    return staticFile(url);
  }

  // The browser build's files, straight from its folder: only plain files below it.
  Answer staticFile(const std::string& url) {
    Answer missing = errorAnswer(MHD_HTTP_NOT_FOUND, "nothing here");
    // Refuses any URL containing ".." or a NUL, and serves nothing when no folder was given.
    if (options.webFolder.empty() || url.find("..") != std::string::npos || url.find('\0') != std::string::npos)
      return missing;
    std::string path = options.webFolder + url;
    struct stat seen;
    // Only regular files are served; folders and other kinds of file get 404.
    if (stat(path.c_str(), &seen) != 0 || !S_ISREG(seen.st_mode)) return missing;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return missing;
    Answer answer;
    answer.type = contentType(path);
    // The size comes from `stat`. If the file shrinks before it is read, `fread` returns fewer
    // bytes and the request gets 404.
    answer.body.resize(static_cast<size_t>(seen.st_size));
    size_t got = std::fread(answer.body.data(), 1, answer.body.size(), file);
    std::fclose(file);
    if (got != answer.body.size()) return missing;
    return answer;
  }

  // The store goes back to the pool only after `work` succeeds. On an exception the `unique_ptr`
  // destroys it, the error goes to stderr, and the client gets 503.
  template <typename Work>
  Answer withStore(Work work) {
    std::unique_ptr<Store> store;
    try {
      store = stores.take();
      Answer answer = work(*store);
      stores.giveBack(std::move(store));
      return answer;
    } catch (const std::exception& error) {
      std::fprintf(stderr, "front end: %s\n", error.what());  // the store is dropped with its connection
      return errorAnswer(MHD_HTTP_SERVICE_UNAVAILABLE, "the database does not answer; try again later");
    }
  }

  static MHD_Result send(MHD_Connection* connection, const Answer& answer) {
    MHD_Response* response =
        MHD_create_response_from_buffer(answer.body.size(), const_cast<char*>(answer.body.data()), MHD_RESPMEM_MUST_COPY);
    if (!response) return MHD_NO;
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, answer.type.c_str());
    MHD_add_response_header(response, MHD_HTTP_HEADER_CACHE_CONTROL, "no-cache");
    if (!answer.retryAfter.empty()) MHD_add_response_header(response, MHD_HTTP_HEADER_RETRY_AFTER, answer.retryAfter.c_str());
    MHD_Result queued = MHD_queue_response(connection, answer.status, response);
    // Drops this function's reference; the queued response stays with the connection.
    MHD_destroy_response(response);
    return queued;
  }

  // Gives the numeric text of an IPv4 or IPv6 address, and an empty string for any other family or
  // when libmicrohttpd has no address.
  static std::string clientAddress(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (!info || !info->client_addr) return "";
    char text[INET6_ADDRSTRLEN] = "";
    const sockaddr* address = info->client_addr;
    if (address->sa_family == AF_INET)
      inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
    else if (address->sa_family == AF_INET6)
      inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof text);
    return text;
  }

  StorePool stores;
  FrontEndOptions options;
  RateLimit rate;
  MHD_Daemon* daemon = nullptr;
};

// `Inside` copies the options before the folder is resolved, so the resolved absolute path is
// written into that copy. It throws when the folder does not exist.
FrontEnd::FrontEnd(Store& root, const FrontEndOptions& options) : inside(std::make_unique<Inside>(root, options)) {
  if (!options.webFolder.empty()) {
    char resolved[PATH_MAX];
    if (!realpath(options.webFolder.c_str(), resolved)) throw std::runtime_error(options.webFolder + ": no such folder");
    inside->options.webFolder = resolved;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(options.port);
  // Only IPv4 is bound; a host that is not a dotted IPv4 address throws here.
  if (inet_pton(AF_INET, options.host.c_str(), &address.sin_addr) != 1)
    throw std::runtime_error(options.host + " is no IPv4 address");
  // A pool of `httpThreads` threads polls with epoll; the limits come from limits.h, and
  // `completed` frees each request's state.
  inside->daemon = MHD_start_daemon(
      MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_USE_ERROR_LOG, 0, nullptr, nullptr, &Inside::handle,
      inside.get(), MHD_OPTION_SOCK_ADDR, &address, MHD_OPTION_THREAD_POOL_SIZE, httpThreads,
      MHD_OPTION_CONNECTION_LIMIT, httpConnectionLimit, MHD_OPTION_PER_IP_CONNECTION_LIMIT,
      httpConnectionsPerAddress, MHD_OPTION_CONNECTION_TIMEOUT, httpIdleTimeoutSeconds,
      MHD_OPTION_CONNECTION_MEMORY_LIMIT, httpConnectionMemoryBytes, MHD_OPTION_NOTIFY_COMPLETED,
      &Inside::completed, nullptr, MHD_OPTION_END);
  if (!inside->daemon) throw std::runtime_error("cannot listen on " + options.host + ":" + std::to_string(options.port));
}

// Stopping the daemon in the body happens before `inside` is destroyed, so no callback can run on
// freed state.
FrontEnd::~FrontEnd() { MHD_stop_daemon(inside->daemon); }

// Reports the port actually bound, which matters when port 0 was asked for; it returns 0 if
// libmicrohttpd gives no answer.
uint16_t FrontEnd::port() const {
  const MHD_DaemonInfo* info = MHD_get_daemon_info(inside->daemon, MHD_DAEMON_INFO_BIND_PORT);
  return info ? info->port : 0;
}

bool parseListen(const std::string& text, std::string* host, uint16_t* port) {
  size_t colon = text.rfind(':');
  if (colon == std::string::npos) return false;
  *host = text.substr(0, colon);
  char* end = nullptr;
  unsigned long number = std::strtoul(text.c_str() + colon + 1, &end, 10);
  in_addr unused;
  // Rejects an empty port, trailing characters, a value over 65535 or a host that is not IPv4.
  // `*host` is already overwritten when this returns false.
  if (*end != '\0' || end == text.c_str() + colon + 1 || number > 65535 || inet_pton(AF_INET, host->c_str(), &unused) != 1)
    return false;
  *port = static_cast<uint16_t>(number);
  return true;
}
