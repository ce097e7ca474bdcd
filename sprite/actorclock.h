// The actors' clock: platform tick readings kept as the signed milliseconds actors store.
#pragma once
#include "platform/platform.h"

inline int actorNow() { return static_cast<int>(platformTicks()); }

// Milliseconds from one reading to a later one; wraps with the counter instead of overflowing.
inline int ticksBetween(int earlier, int later) {
  return static_cast<int>(static_cast<Uint32>(later) - static_cast<Uint32>(earlier));
}
