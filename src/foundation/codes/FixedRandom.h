// Two linear congruential generators over one state, for sequences that a peer must be able to repeat from a seed. The
// game's own chance comes from Random. Main thread only.
#pragma once

#include <cstdint>

namespace veldrane {

class qv_rand {
public:
    static void g_srand(uint32_t seed) { g_next = seed; }
    static uint32_t g_seed() { return g_next; }

    // One of the `n` numbers from `min` on. Throws unless `n` is above 0.
    static int g_rand(int min, int n);
    // Throws for a span of 0.
    static float g_rand(float min, float span);
    // By the second generator.
    static int g_rand2(int min, int max);
    // Sets `r` to a number from 1 to 10000 and gives r / 10000.
    static float g_rand_10kf(int& r);
    // In [-range, range).
    static float g_float_range(float range);
    // In [0, range).
    static float g_float0(float range);

private:
    static inline uint32_t g_next = 1;
};

}  // namespace veldrane
