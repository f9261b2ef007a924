#pragma once
// The module's random numbers, from the process-wide lrand48 generator, and
// streams of their own for rules that must not be moved by other draws (a
// battle whose pictures, particles and sounds draw too). A stream is seeded
// once, from the process-wide generator or a given number, and then draws
// only for its owner. Main thread only.

class ZR_Random {
public:
    // An lrand48-kind sequence of its own.
    class Stream {
    public:
        explicit Stream(long seed = 0) { Seed(seed); }
        void Seed(long seed);
        long Next();

    private:
        unsigned short m_state[3] = {};
    };

    // A number from a to a + n inclusive; a when n < 0. The first call of the
    // process seeds the generator from the clock.
    static int Range(int a, int n);
    // The same from a stream of its own.
    static int Range(Stream& stream, int a, int n);
    // One draw of the process-wide generator to seed a stream with.
    static long SeedForStream();

    // Whether the generator was seeded. A test that seeds it itself sets this
    // so that its own seed is kept.
    static bool s_bInit;
};
