#include "data/ZRGlobalTimer.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace {

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

ZRGlobalTimer::ElapsedFn s_pfnElapsed = nullptr;

} // namespace

ZRGlobalTimer::ZRGlobalTimer() {
    SaveTime(static_cast<long>(std::time(nullptr)));
}

void ZRGlobalTimer::SaveTime(long serverTime) {
    m_lServerTime = Hold(serverTime);
    m_dElapsedAtSave = Elapsed();
}

long ZRGlobalTimer::NowTime() const {
    double passed = Elapsed() - m_dElapsedAtSave;
    // A source that was swapped for one with another origin must not turn time back either.
    if (!(passed > 0))
        passed = 0;
    if (passed > static_cast<double>(kMaxTime))
        passed = static_cast<double>(kMaxTime);
    // Both parts lie in [0, kMaxTime]: the sum cannot overflow.
    return Hold(m_lServerTime + static_cast<long>(std::floor(passed)));
}

void ZRGlobalTimer::SetElapsedSource(ElapsedFn source) {
    s_pfnElapsed = source;
}

double ZRGlobalTimer::Elapsed() {
    return s_pfnElapsed ? s_pfnElapsed() : SteadySeconds();
}
