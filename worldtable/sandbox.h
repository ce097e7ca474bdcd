// Re-plays a stranger's recording with the game's own `--replay FILE --check` in a separate
// process that cannot hurt the server: limits on CPU time, wall time, memory, open files and
// file size (none may be written), a clean environment, no network, killed on time-out.
// bubblewrap adds its namespaces (nothing of the machine but the system's libraries, the game
// and its archive, all read-only) where user namespaces work; a seccomp deny-list and the
// limits apply either way.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum class SandboxKind { bubblewrap, limitsOnly };
const char* sandboxDescription(SandboxKind kind);

struct CheckLimits {
  unsigned cpuSeconds = 0;
  unsigned wallSeconds = 0;
  size_t memoryBytes = 0;
};

struct CheckRun {
  bool ran = false;          // false: the sandbox itself could not start (not the game's fault)
  std::string trouble;       // why it could not start
  bool timedOut = false;     // killed at the wall-time limit
  int exitCode = -1;         // when it exited
  int signal = 0;            // when a signal ended it
  std::string output, errors;  // what it printed, each up to checkOutputBytes
};

class Sandbox {
 public:
  // game: the game's binary; archive: the zandor.dat it was built with.
  Sandbox(const std::string& game, const std::string& archive, const CheckLimits& limits);
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  // Tries bubblewrap with the game's --help; false (with the reason) when it cannot run here.
  bool tryBubblewrap(std::string* reason);
  void useKind(SandboxKind chosen) { kind = chosen; }
  SandboxKind currentKind() const { return kind; }
  const CheckLimits& checkLimits() const { return limits; }
  // Plays the recording through `game --replay recording.rep --check`.
  CheckRun check(const std::vector<uint8_t>& recording);

 private:
  CheckRun run(const std::vector<std::string>& gameArguments, const std::vector<uint8_t>* recording);

  std::string game, archive;
  CheckLimits limits;
  SandboxKind kind = SandboxKind::limitsOnly;
  std::vector<uint8_t> filter;  // the seccomp program, as BPF
  std::string workFolder;       // private; one folder per check inside
};
