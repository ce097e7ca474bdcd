// Submissions per client address, counted in memory only (no address is ever stored): a bucket
// per address that refills at a steady rate.
#pragma once
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

class RateLimit {
 public:
  RateLimit(double burst, double perMinute) : burst(burst), perSecond(perMinute / 60) {}
  // True when the address may submit now (and counts the submission).
  bool allow(const std::string& address);

 private:
  struct Bucket {
    double tokens;
    std::chrono::steady_clock::time_point updated;
  };
  void forgetFullBuckets(std::chrono::steady_clock::time_point now);

  double burst, perSecond;
  std::mutex lock;
  std::unordered_map<std::string, Bucket> buckets;
  std::chrono::steady_clock::time_point lastSweep = std::chrono::steady_clock::now();
};
