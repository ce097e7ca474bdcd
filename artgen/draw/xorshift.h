// The fixed-seed bit source behind the scattered details and the noise, so every run of the
// generator draws and sounds the same.
#pragma once
#include <cstdint>

class XorShift {
 public:
  explicit XorShift(uint32_t seed) : state(seed ? seed : 1u) {}  // zero would stay zero
  uint32_t next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }

 private:
  uint32_t state;
};
