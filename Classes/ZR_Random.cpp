#include "ZR_Random.h"

#include <cstdlib>
#include <ctime>

bool ZR_Random::s_bInit = false;

int ZR_Random::Range(int a, int n) {
    if (!s_bInit) {
        srand48(static_cast<long>(std::time(nullptr)));
        s_bInit = true;
    }
    // A negative width has no value to draw from; the modulo would divide by
    // zero at -1.
    if (n < 0)
        return a;
    long long draw = lrand48() % (static_cast<long long>(n) + 1);
    return static_cast<int>(a + draw);
}
