// feierabendjob-table: a world high-score table in which every score was played. The server
// re-plays each submitted recording with the game's own checker before it is listed.
//   serve --db FILE.sqlite|postgresql://… --listen HOST:PORT [--web DIR] [choices]
//   verify --db FILE.sqlite|postgresql://… [--workers N] [choices]
//   hide ID --db FILE.sqlite|postgresql://…
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>

#include "worldtable/frontend.h"
#include "worldtable/limits.h"
#include "worldtable/sandbox.h"
#include "worldtable/store.h"
#include "worldtable/text.h"
#include "worldtable/verifier.h"

namespace {

// Printed on stderr when no command is given and on stdout for --help. It is also appended to the
// messages for an unknown command, a stray word and a missing required option.
const char* const usage =
    "Usage: feierabendjob-table serve --db DB --listen HOST:PORT [--web DIR] [--verifiers N] [CHECKS]\n"
    "       feierabendjob-table verify --db DB [--workers N] [CHECKS]\n"
    "       feierabendjob-table hide ID --db DB\n"
    "  DB is an SQLite file (FILE.sqlite) or postgresql://USER@HOST/NAME.\n"
    "  serve answers the API (and with --web serves the browser build's folder DIR on the same\n"
    "  address); its verifiers (1 unless --verifiers says otherwise; 0 for a front end only)\n"
    "  re-play the submitted games. verify runs verifiers only, on any machine that reaches DB.\n"
    "  CHECKS: --game PATH        the game that re-plays (default: feierabendjob beside this program)\n"
    "          --archive PATH     the zandor.dat it was built with (default: beside this program)\n"
    "          --sandbox auto|bubblewrap|limits   how the re-play is fenced in (default: auto)\n"
    "          --lease-seconds N  a claimed game goes back to the queue after N s (default 60)\n"
    "          --check-seconds N  CPU seconds for one re-play (default 10; wall time 3x)\n"
    "  --submissions-per-minute N  per client address, with a burst of as many (default 30)\n";

// Every mistake in the command line or the setup ends the program here with status 2, the same
// status as a call without arguments.
[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "feierabendjob-table: %s\n", message.c_str());
  std::exit(2);
}

// Takes the running program's path from /proc/self/exe and swaps its file name for name:
// /opt/t/feierabendjob-table with "zandor.dat" gives /opt/t/zandor.dat. readlink writes no
// terminating zero, so the string is built from length. If the link cannot be read, the bare name
// is returned.
std::string besideThisProgram(const char* name) {
  char self[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return name;
  std::string path(self, static_cast<size_t>(length));
  return path.substr(0, path.rfind('/') + 1) + name;
}

// Reads a numeric option, or fallback when it is absent. strtoul must consume the whole value, and
// the value must be no more than 100000. For example "4" gives 4, while "4x" or an empty value
// fail. "0" fails unless zeroAllowed, as for --verifiers, where 0 means a front end only.
unsigned positive(const std::map<std::string, std::string>& options, const std::string& key, unsigned fallback,
                  bool zeroAllowed = false) {
  auto found = options.find(key);
  if (found == options.end()) return fallback;
  char* end = nullptr;
  unsigned long value = std::strtoul(found->second.c_str(), &end, 10);
  if (*end != '\0' || found->second.empty() || value > 100000 || (value == 0 && !zeroAllowed))
    fail(key + " needs a whole number" + (zeroAllowed ? "" : " above 0"));
  return static_cast<unsigned>(value);
}

// --key value pairs after the command (and its one plain argument, if it takes one).
std::map<std::string, std::string> readOptions(int argc, char** argv, int from, std::string* plain) {
  std::map<std::string, std::string> options;
  // Each --key takes the next word as its value, so a repeated key keeps its last value. A word
  // without -- is taken once, and only when plain is given (hide). serve and verify pass nullptr,
  // so any such word ends the program.
  for (int i = from; i < argc; i++) {
    std::string word = argv[i];
    if (word.rfind("--", 0) != 0) {
      if (!plain || !plain->empty()) fail("unexpected " + word + "\n" + usage);
      *plain = word;
      continue;
    }
    // A trailing --key with nothing after it is an error rather than an empty value.
    if (i + 1 >= argc) fail(word + " needs a value");
    options[word] = argv[++i];
  }
  return options;
}

std::string required(const std::map<std::string, std::string>& options, const std::string& key) {
  auto found = options.find(key);
  if (found == options.end()) fail(std::string("needs ") + key + "\n" + usage);
  return found->second;
}

std::string optional(const std::map<std::string, std::string>& options, const std::string& key,
                     const std::string& fallback) {
  auto found = options.find(key);
  return found == options.end() ? fallback : found->second;
}

// The sandbox as the choices say; auto takes bubblewrap where it runs. One line says which.
std::unique_ptr<Sandbox> makeSandbox(const std::map<std::string, std::string>& options) {
  unsigned cpu = positive(options, "--check-seconds", checkCpuSeconds);
  // Wall time is the CPU seconds times the whole-number ratio of the default wall limit to the
  // default CPU limit. With a ratio of 3, --check-seconds 4 allows 12 s in all.
  CheckLimits limits{cpu, cpu * (checkWallSeconds / checkCpuSeconds), checkMemoryBytes};
  std::string game = optional(options, "--game", besideThisProgram("feierabendjob"));
  std::string archive = optional(options, "--archive", besideThisProgram("zandor.dat"));
  std::unique_ptr<Sandbox> sandbox;
  // The Sandbox constructor resolves the game and archive paths; any exception there ends the
  // program with its reason.
  try {
    sandbox = std::make_unique<Sandbox>(game, archive, limits);
  } catch (const std::exception& error) {
    fail(std::string("the checker cannot be set up: ") + error.what());
  }
  std::string choice = optional(options, "--sandbox", "auto");
  if (choice != "auto" && choice != "bubblewrap" && choice != "limits") fail("--sandbox is auto, bubblewrap or limits");
  std::string why = "not asked for";
  // auto and bubblewrap both probe bubblewrap. Under auto a failed probe stays with the limits
  // sandbox, and only the log line says why; under bubblewrap it is fatal. limits never probes, so
  // why keeps "not asked for".
  if (choice != "limits" && sandbox->tryBubblewrap(&why)) {
    sandbox->useKind(SandboxKind::bubblewrap);
  } else if (choice == "bubblewrap") {
    fail("bubblewrap cannot run here: " + why);
  }
  // The temporary reason string lives until the end of this statement, long enough for fprintf.
  // Shifting memoryBytes right by 20 turns bytes into MiB.
  std::fprintf(stderr, "feierabendjob-table: re-plays run in %s%s; %u s CPU, %u s in all, %zu MiB\n",
               sandboxDescription(sandbox->currentKind()),
               sandbox->currentKind() == SandboxKind::bubblewrap ? "" : (" (bubblewrap: " + why + ")").c_str(), cpu,
               limits.wallSeconds, limits.memoryBytes >> 20);
  return sandbox;
}

// fail never returns, so the catch needs no return of its own.
std::unique_ptr<Store> openOrFail(const std::string& where) {
  try {
    return openStore(where);
  } catch (const std::exception& error) {
    fail(error.what());
  }
}

// The database as the log names it: never a password.
std::string databaseName(const std::string& where) {
  // A PostgreSQL URL may carry a password, so only the kind is logged; an SQLite path is shown
  // whole.
  return isPostgresUrl(where) ? "PostgreSQL" : "SQLite " + where;
}

// SIGINT and SIGTERM end the program in order; every thread started after this leaves them to main.
sigset_t stopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // Threads inherit the mask, so this must run before any thread starts. Then SIGINT and SIGTERM
  // wait for main's sigwait instead of ending the process.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

// Blocks the calling thread until one of the blocked stop signals arrives; which one does not
// matter.
void waitForStop(const sigset_t& signals) {
  int received = 0;
  sigwait(&signals, &received);
}

int serve(const std::map<std::string, std::string>& options) {
  // Set first, so every thread started below inherits the blocked mask.
  sigset_t signals = stopSignals();
  std::string where = required(options, "--db");
  FrontEndOptions front;
  if (!parseListen(required(options, "--listen"), &front.host, &front.port)) fail("--listen needs HOST:PORT, e.g. 127.0.0.1:8080");
  front.webFolder = optional(options, "--web", "");
  // The burst equals the per-minute rate: with 30, a client may send 30 at once and then one every
  // 2 s.
  front.submissionsPerMinute = front.submissionsBurst =
      positive(options, "--submissions-per-minute", static_cast<unsigned>(submissionsPerMinute));
  unsigned verifiers = positive(options, "--verifiers", 1, true);
  unsigned lease = positive(options, "--lease-seconds", leaseSeconds);
  std::unique_ptr<Store> store = openOrFail(where);
  // With --verifiers 0 no sandbox is built, so the game and archive need not exist on a
  // front-end-only machine.
  std::unique_ptr<Sandbox> sandbox = verifiers > 0 ? makeSandbox(options) : nullptr;
  std::unique_ptr<FrontEnd> frontEnd;
  try {
    frontEnd = std::make_unique<FrontEnd>(*store, front);
  } catch (const std::exception& error) {
    fail(error.what());
  }
  std::fprintf(stderr, "feierabendjob-table: serving http://%s:%u/ from %s%s with %u verifier(s)\n", front.host.c_str(),
               frontEnd->port(), databaseName(where).c_str(),
               front.webFolder.empty() ? "" : (" and the page in " + front.webFolder).c_str(), verifiers);
  std::atomic<bool> stop{false};
  std::thread verifying;
  // The lambda holds store, sandbox and stop by reference; they stay alive because verifying is
  // joined before this function returns.
  if (sandbox) verifying = std::thread([&] { runVerifiers(*store, *sandbox, verifiers, lease, stop); });
  waitForStop(signals);
  // Shutdown runs in order: the flag tells the verifiers to stop, resetting frontEnd stops the
  // answering, and the join waits for the verifiers. store and sandbox are destroyed only after
  // all of that.
  stop = true;
  frontEnd.reset();
  if (verifying.joinable()) verifying.join();
  return 0;
}

int verify(const std::map<std::string, std::string>& options) {
  sigset_t signals = stopSignals();
  std::string where = required(options, "--db");
  // verify needs at least one worker, and unlike serve it always builds a sandbox.
  unsigned workers = positive(options, "--workers", 1);
  unsigned lease = positive(options, "--lease-seconds", leaseSeconds);
  std::unique_ptr<Store> store = openOrFail(where);
  std::unique_ptr<Sandbox> sandbox = makeSandbox(options);
  std::fprintf(stderr, "feierabendjob-table: %u verifier(s) on %s\n", workers, databaseName(where).c_str());
  std::atomic<bool> stop{false};
  std::thread verifying([&] { runVerifiers(*store, *sandbox, workers, lease, stop); });
  waitForStop(signals);
  stop = true;
  verifying.join();
  return 0;
}

int hide(const std::string& id, const std::map<std::string, std::string>& options) {
  // The id is checked before the database is opened, so a malformed id fails without a connection.
  // A false from store->hide means no row had this id.
  if (!isGameId(id)) fail("hide needs a game's id (64 hex digits)");
  std::unique_ptr<Store> store = openOrFail(required(options, "--db"));
  if (!store->hide(id)) fail("no game " + id);
  std::printf("%s is off the tables\n", id.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Writing to a peer that has gone away then fails with EPIPE instead of ending the process.
  signal(SIGPIPE, SIG_IGN);
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
    std::fputs(usage, argc < 2 ? stderr : stdout);
    // Without a command the usage is an error (status 2); asked for with --help it is not.
    return argc < 2 ? 2 : 0;
  }
  std::string command = argv[1];
  std::string plain;
  // Only hide takes a plain word, its game id, which readOptions puts into plain.
  if (command == "serve") return serve(readOptions(argc, argv, 2, nullptr));
  if (command == "verify") return verify(readOptions(argc, argv, 2, nullptr));
  if (command == "hide") {
    std::map<std::string, std::string> options = readOptions(argc, argv, 2, &plain);
    return hide(plain, options);
  }
  fail("unknown command " + command + "\n" + usage);
}
