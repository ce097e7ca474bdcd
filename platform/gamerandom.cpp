#include <cstdint>

#include "platform/platform.h"

namespace {

// The GNU C library's default generator: an additive feedback generator over 31 words (each new
// word the sum of those 31 and 3 places back) seeded by a Park-Miller sequence, whose first 310
// outputs are thrown away; rand() returns a word halved.
const int lagLong = 31, lagShort = 3;
const int warmUpDraws = 310;
const int32_t parkMillerModulus = 2147483647;
const int32_t parkMillerFactor = 16807;

struct AdditiveFeedback {
  uint32_t words[lagLong];
  int front = lagShort, rear = 0;

  uint32_t next() {
    words[front] += words[rear];
    uint32_t drawn = words[front] >> 1;
    front = (front + 1) % lagLong;
    rear = (rear + 1) % lagLong;
    return drawn;
  }
};

// Schrage's method keeps 16807 * x mod (2^31 - 1) within 32 bits.
int32_t parkMillerStep(int32_t x) {
  const int32_t quotient = parkMillerModulus / parkMillerFactor;
  const int32_t remainder = parkMillerModulus % parkMillerFactor;
  int32_t next = parkMillerFactor * (x % quotient) - remainder * (x / quotient);
  return next < 0 ? next + parkMillerModulus : next;
}

AdditiveFeedback seeded(unsigned seed) {
  AdditiveFeedback generator;
  int32_t word = seed == 0 ? 1 : static_cast<int32_t>(seed);
  generator.words[0] = static_cast<uint32_t>(word);
  for (int i = 1; i < lagLong; i++) {
    word = parkMillerStep(word);
    generator.words[i] = static_cast<uint32_t>(word);
  }
  for (int i = 0; i < warmUpDraws; i++) generator.next();
  return generator;
}

AdditiveFeedback generator = seeded(1);

}  // namespace

int gameRandom() { return static_cast<int>(generator.next() % 32768); }
void seedGameRandom(unsigned seed) { generator = seeded(seed); }
