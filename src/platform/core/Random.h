// The one source of chance, for the main thread. A seed gives the same numbers on every machine.
#pragma once

#include <cstdint>

namespace veldrane {

// A generator of its own, for looks (particles) that must not use up the game's numbers.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 0);

    uint32_t Next();
    // Never `high` itself; an empty range gives `low`.
    int Range(int low, int high);
    // Both ends included.
    float Range(float low, float high);

private:
    uint64_t mState = 0;
};

class Random {
public:
    static void Seed(uint64_t seed);
    // Seeds the generator and makes it deaf to later calls of Seed, so that start-up does not undo a chosen seed.
    static void Pin(uint64_t seed);

    static uint32_t Next();
    static int Range(int low, int high);
    static float Range(float low, float high);
};

}  // namespace veldrane
