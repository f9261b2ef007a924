#pragma once
// The module's random numbers, from the process-wide lrand48 generator.
// Main thread only.

class ZR_Random {
public:
    // A number from a to a + n inclusive; a when n < 0. The first call of the
    // process seeds the generator from the clock.
    static int Range(int a, int n);

    // Whether the generator was seeded. A test that seeds it itself sets this
    // so that its own seed is kept.
    static bool s_bInit;
};
