/*
 * Keeps a token bucket for each client address, all guarded by one mutex. Each address starts with
 * burst tokens, gains perSecond tokens as time passes up to burst, and spends one per allowed
 * submission. Full buckets are swept out, and new addresses are refused while the table stays
 * full.
 */
#include "worldtable/ratelimit.h"

#include <algorithm>

#include "worldtable/limits.h"

bool RateLimit::allow(const std::string& address) {
  auto now = std::chrono::steady_clock::now();
  std::lock_guard<std::mutex> hold(lock);
  if (now - lastSweep > std::chrono::seconds(rateSweepSeconds) || buckets.size() >= rateBucketsKept)
    forgetFullBuckets(now);
  auto found = buckets.find(address);
  if (found == buckets.end()) {
    if (buckets.size() >= rateBucketsKept) return false;  // a flood of addresses: nobody new for now
    found = buckets.emplace(address, Bucket{burst, now}).first;
  }
  Bucket& bucket = found->second;
  double elapsed = std::chrono::duration<double>(now - bucket.updated).count();
  // With 30 per minute (0.5 a second), an empty bucket holds 2 tokens 4 s later.
  bucket.tokens = std::min(burst, bucket.tokens + elapsed * perSecond);
  bucket.updated = now;
  if (bucket.tokens < 1) return false;
  bucket.tokens -= 1;
  return true;
}

// A bucket that has refilled completely remembers nothing worth keeping.
void RateLimit::forgetFullBuckets(std::chrono::steady_clock::time_point now) {
  lastSweep = now;
  for (auto at = buckets.begin(); at != buckets.end();) {
    double elapsed = std::chrono::duration<double>(now - at->second.updated).count();
    if (at->second.tokens + elapsed * perSecond >= burst)
      at = buckets.erase(at);
    else
      ++at;
  }
}
