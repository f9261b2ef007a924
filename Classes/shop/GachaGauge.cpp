/*
 * Turns a recruit count into level, progress and bar percent by walking a table of bounds.
 */
#include "shop/GachaGauge.h"

#include <algorithm>

const int GachaGauge::kBound[kLevels + 1] = {0, 30, 60, 100, 140, 190, 240, 300, 360, 430, 500, 999};
const int GachaGauge::kSize[kLevels] = {30, 30, 40, 40, 50, 50, 60, 60, 70, 70, 499};

int GachaGauge::Held(long long count) {
    return static_cast<int>(std::clamp<long long>(count, 0, kCycle - 1));
}

// From level 0, count 45 passes 0 and 30 and stops below 60: level 2, progress 15 of 30. From
// level 3, count 10 lies below 60, so it is placed anew at level 1 and returns false.
bool GachaGauge::Evaluate(int& count, State& state) {
    // A negative count would read the bound before the first.
    count = std::clamp(count, 0, kCycle);
    int from = std::clamp(state.level, 0, kLevels);
    // A count below its level's start (the gauge set back) is placed anew,
    // which is no level reached.
    const bool placedAnew = from > 0 && count < kBound[from - 1];
    if (placedAnew)
        from = 0;
    bool reached = false;
    bool fitted = false;
    for (int i = from; i <= kLevels; ++i) {
        if (count < kBound[i]) {
            state.level = i;
            state.progress = i > 0 ? count - kBound[i - 1] : 0;
            state.size = kSize[std::max(i, 1) - 1];
            reached = i > from;
            fitted = true;
            break;
        }
        if (count == kBound[i]) {
            // A count on a bound opens the next level: 30 gives level 2 at 0, and 999 wraps to
            // level 1.
            state.level = i + 1 > kLevels ? 1 : i + 1;
            state.progress = 0;
            state.size = kSize[state.level - 1];
            reached = true;
            fitted = true;
            break;
        }
    }
    if (!fitted || placedAnew)
        reached = false;
    if (count > kCycle - 1)
        count = 0;
    return reached;
}

int GachaGauge::Percent(const State& state) {
    if (state.size <= 0)
        return 0;
    return std::clamp(static_cast<int>(state.progress * 100.0 / state.size), 0, 100);
}

// At level 11, shown 995 and server 5 count on through 999 to 0, then up to 5.
bool GachaGauge::Counting(int shown, int server, int level) {
    return shown < server || (level == kLevels && shown > server);
}
