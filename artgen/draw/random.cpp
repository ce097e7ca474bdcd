#include "artgen/draw/random.h"

SeededRandom SeededRandom::congruential(uint32_t seed) {
  return {Sequence::congruential, seed * 2654435761u + 12345u};
}

SeededRandom SeededRandom::xorshift(uint32_t seed) {
  return {Sequence::xorshift, seed ? seed : 1u};  // zero would stay zero
}

uint32_t SeededRandom::next() {
  if (sequence == Sequence::congruential) {
    state = state * 1664525u + 1013904223u;
  } else {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
  }
  return state;
}

double SeededRandom::unit() {
  uint32_t bits = next();
  // The low bits of a congruential step repeat in short cycles; its high ones are the random ones.
  uint32_t fraction = sequence == Sequence::congruential ? bits >> 8 : bits & 0xFFFFFFu;
  return fraction / 16777216.0;
}

double SeededRandom::range(double low, double high) { return low + (high - low) * unit(); }

int SeededRandom::below(int n) { return static_cast<int>(unit() * n) % n; }

float SeededRandom::sample() { return static_cast<float>(next() / 2147483647.5 - 1.0); }
