/*
 * Runs worker threads that each loop: claim a job, re-play its recording in the sandbox, turn the
 * run into a verdict, and write it back under the job's token. Every thread works through its own
 * store taken from another(). After a database error, the thread drops that store and reconnects
 * after a pause. When the sandbox cannot start, no verdict is written, so the game stays running
 * until its lease expires and a later claim takes it.
 */
#include "worldtable/verifier.h"

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <thread>
#include <vector>

#include "worldtable/limits.h"
#include "worldtable/text.h"

namespace {

// The checker's last line on a match: "score S floors F level L".
bool readResult(const std::string& output, int* score, int* floors) {
  // Every matching line overwrites score and floors, so the last match wins. A partial match can
  // still change them; verdictOf zeroes both for any game it does not verify.
  std::istringstream lines(output);
  std::string line;
  bool found = false;
  while (std::getline(lines, line)) {
    int level;
    if (std::sscanf(line.c_str(), "score %d floors %d level %d", score, floors, &level) == 3) found = true;
  }
  return found;
}

// The first line of what the checker said, as a reason.
std::string firstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  return shortened(validUtf8(line), reasonBytesLimit);
}

void log(const char* format, const std::string& a, const std::string& b = "") {
  std::fprintf(stderr, format, a.c_str(), b.c_str());
  std::fflush(stderr);
}

void verifyForever(Store& root, Sandbox& sandbox, unsigned leaseSeconds, const std::atomic<bool>& stop) {
  std::unique_ptr<Store> store;
  while (!stop) {
    try {
      // The store is created here rather than up front, so a connection dropped after an error is
      // rebuilt on the next pass.
      if (!store) store = root.another();
      std::optional<Job> job = store->claim(leaseSeconds);
      if (!job) {
        store->waitForWork(idlePollMilliseconds);
        continue;
      }
      log("claimed %s\n", job->id);
      CheckRun run = sandbox.check(job->recording);
      if (!run.ran) {  // the server's trouble: the game goes back to the queue with the lease
        log("could not check %s: %s\n", job->id, run.trouble);
        std::this_thread::sleep_for(std::chrono::milliseconds(databaseRetryMilliseconds));
        continue;
      }
      Verdict verdict = verdictOf(run, sandbox.checkLimits());
      if (!store->finish(*job, verdict)) {
        log("lost the lease on %s%s\n", job->id);
      } else if (verdict.verified) {
        log("verified %s score %s\n", job->id, std::to_string(verdict.score));
      } else {
        log("refused %s: %s\n", job->id, verdict.reason);
      }
    } catch (const std::exception& error) {
      log("verifier: %s%s\n", error.what());
      store.reset();
      std::this_thread::sleep_for(std::chrono::milliseconds(databaseRetryMilliseconds));
    }
  }
}

}  // namespace

Verdict verdictOf(const CheckRun& run, const CheckLimits& limits) {
  Verdict verdict;
  // The time-out is checked first because the run killed at the wall limit also ends with a
  // signal. After it, any remaining SIGKILL is reported as the CPU limit.
  if (run.timedOut) {
    verdict.reason = "its re-play took longer than " + std::to_string(limits.wallSeconds) + " s";
  } else if (run.signal == SIGXCPU || (run.signal == SIGKILL && !run.timedOut)) {
    verdict.reason = "its re-play used more than " + std::to_string(limits.cpuSeconds) + " s of CPU time";
  } else if (run.signal == SIGSYS) {
    verdict.reason = "its re-play tried something a re-play may not do (a forbidden system call)";
  } else if (run.signal != 0) {
    verdict.reason = std::string("its re-play crashed (") + strsignal(run.signal) + ")";
  } else if (run.exitCode != 0) {
    // The error stream is preferred and the output is the fallback. When both are empty, the exit
    // code is named instead. Example: exit 3 with no text gives "its re-play failed (exit code
    // 3)".
    std::string said = firstLine(run.errors.empty() ? run.output : run.errors);
    verdict.reason = said.empty() ? "its re-play failed (exit code " + std::to_string(run.exitCode) + ")" : said;
  } else if (!readResult(run.output, &verdict.score, &verdict.floors)) {
    verdict.reason = "its re-play printed no result";
  } else {
    verdict.verified = true;
  }
  if (!verdict.verified) verdict.score = verdict.floors = 0;
  return verdict;
}

void runVerifiers(Store& root, Sandbox& sandbox, unsigned workers, unsigned leaseSeconds,
                  const std::atomic<bool>& stop) {
  // All threads share the sandbox, the root store and the stop flag by reference. The call returns
  // only after every thread has seen stop and finished its current pass.
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < workers; i++)
    threads.emplace_back([&] { verifyForever(root, sandbox, leaseSeconds, stop); });
  for (std::thread& thread : threads) thread.join();
}
