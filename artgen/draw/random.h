// The generator's one seeded random source: the scattered details of the pictures and the noise
// of the sounds all draw from it, so every run of the generator makes the same bytes.
#pragma once
#include <cstdint>

class SeededRandom {
 public:
  // The site's scenery was laid out with a linear congruential sequence, the screens' details
  // and the sounds' noise with a xorshift one. Each picture and sound keeps the sequence it was
  // made with, so no brick, cloud or hiss moves.
  static SeededRandom congruential(uint32_t seed);
  static SeededRandom xorshift(uint32_t seed);

  uint32_t next();                        // the next 32 bits
  double unit();                          // 0 <= value < 1, from 24 of them
  double range(double low, double high);  // low <= value < high
  int below(int n);                       // 0 <= value < n
  float sample();                         // -1 .. 1 from all 32 bits: one sample of white noise

 private:
  enum class Sequence { congruential, xorshift };
  SeededRandom(Sequence sequence, uint32_t state) : sequence(sequence), state(state) {}

  Sequence sequence;
  uint32_t state;
};
