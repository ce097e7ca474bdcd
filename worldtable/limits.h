// Every limit of the world table in one place, each with its unit in its name.
#pragma once
#include <cstddef>

// Submissions. A whole working day packs to 2 to 4 KiB; anything near this is no game of ours.
const size_t bodyLimitBytes = 1u << 20;
// A body found too large while it streams in (chunked, without a length) is read on and dropped
// so that it can be answered 413 at its end, up to this much; past it the connection is closed.
const size_t droppedBodyLimitBytes = 16u << 20;

// The front end (libmicrohttpd).
const unsigned httpThreads = 8;
const unsigned httpConnectionLimit = 512;        // open connections in all
const unsigned httpConnectionsPerAddress = 64;   // open connections from one client address
const unsigned httpIdleTimeoutSeconds = 15;      // a silent connection is closed after this
const size_t httpConnectionMemoryBytes = 64u << 10;  // libmicrohttpd's buffer per connection

// Rate limit on submissions, per client address, kept in memory only: a bucket of this many
// submissions that refills at this rate. A player sends one game every three minutes; an outbox
// that was offline for a week sends its backlog within a few minutes.
const double submissionsBurst = 30;
const double submissionsPerMinute = 30;
const size_t rateBucketsKept = 100000;   // addresses remembered at most; past it no new one may submit
const unsigned rateSweepSeconds = 600;   // buckets full again for this long are forgotten

// The tables.
const int tableEntriesPerLevel = 100;
const size_t nameBytesLimit = 64;  // a name in a recording is at most 255 bytes; the game keeps 10

// Verification.
const unsigned leaseSeconds = 60;          // a claimed game goes back to the queue after this
const unsigned checkCpuSeconds = 10;       // CPU time of one re-play (a whole day needs < 1 s)
const unsigned checkWallSeconds = 30;      // killed after this however little CPU it used
const size_t checkMemoryBytes = 1536u << 20;  // address space of one re-play
const unsigned checkOpenFiles = 64;
const size_t checkOutputBytes = 64u << 10;   // what the checker prints is read up to this
const size_t reasonBytesLimit = 400;         // a refusal's reason as stored
const unsigned idlePollMilliseconds = 500;   // an idle verifier looks for work this often
const unsigned databaseRetryMilliseconds = 1000;  // after a failed database call

// The databases.
const unsigned sqliteBusyMilliseconds = 10000;  // a writer waits this long for another's lock
const unsigned postgresConnectTimeoutSeconds = 10;
