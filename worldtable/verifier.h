// Verifiers: threads that claim queued games from the store, re-play each in the sandbox and
// write the verdict. Never the threads that answer requests.
#pragma once
#include <atomic>

#include "worldtable/sandbox.h"
#include "worldtable/store.h"

// What a finished check says about the recording.
Verdict verdictOf(const CheckRun& run, const CheckLimits& limits);

// Runs workers verifiers, each on its own connection to root's database, until stop is set.
// Every claim holds its game for leaseSeconds.
void runVerifiers(Store& root, Sandbox& sandbox, unsigned workers, unsigned leaseSeconds,
                  const std::atomic<bool>& stop);
