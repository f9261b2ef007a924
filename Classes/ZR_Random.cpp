#include "ZR_Random.h"

#include <cstdlib>
#include <ctime>

bool ZR_Random::s_bInit = false;

namespace {

void SeedOnce() {
    if (!ZR_Random::s_bInit) {
        srand48(static_cast<long>(std::time(nullptr)));
        ZR_Random::s_bInit = true;
    }
}

int Draw(long value, int a, int n) {
    // A negative width has no value to draw from; the modulo would divide by
    // zero at -1.
    if (n < 0)
        return a;
    long long draw = value % (static_cast<long long>(n) + 1);
    return static_cast<int>(a + draw);
}

} // namespace

void ZR_Random::Stream::Seed(long seed) {
    // As srand48 lays out its seed.
    m_state[0] = 0x330E;
    m_state[1] = static_cast<unsigned short>(seed & 0xFFFF);
    m_state[2] = static_cast<unsigned short>((seed >> 16) & 0xFFFF);
}

long ZR_Random::Stream::Next() {
    return nrand48(m_state);
}

int ZR_Random::Range(int a, int n) {
    SeedOnce();
    if (n < 0)
        return a;
    return Draw(lrand48(), a, n);
}

int ZR_Random::Range(Stream& stream, int a, int n) {
    if (n < 0)
        return a;
    return Draw(stream.Next(), a, n);
}

long ZR_Random::SeedForStream() {
    SeedOnce();
    return lrand48();
}
