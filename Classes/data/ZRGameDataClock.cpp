// ZRGameData: AP, BP and the free-recruit wait on the server clock, and gold.

#include "data/ZRGameData.h"

#include <algorithm>

namespace {

// Points that grow by one a second up to a limit. Time passing never lowers
// them: not when the clock reads earlier than the last update, and not when
// the points stand above the limit (a potion may put them there).
void Grow(int& points, long& since, long now, int limit) {
    if (now <= since)
        return;
    long grown = std::min<long>(static_cast<long>(points) + (now - since), limit);
    points = std::max(points, static_cast<int>(grown));
    since = now;
}

} // namespace

int ZRGameData::GetAP() {
    Grow(mem_ap, ap_time, m_GlobalTimer.NowTime(), max_ap);
    return mem_ap;
}

int ZRGameData::GetBP() {
    Grow(mem_bp, bp_time, m_GlobalTimer.NowTime(), kMaxBP);
    return mem_bp;
}

long ZRGameData::GetEmployableTime() const {
    long now = m_GlobalTimer.NowTime();
    return now < emp_end_time ? emp_end_time - now : 0;
}

int ZRGameData::SpendGold(int amount) {
    if (amount < 0 || static_cast<long long>(mem_gold) + mem_bonus_gold < amount)
        return 0;
    if (mem_gold >= amount) {
        mem_gold -= amount;
    } else {
        mem_bonus_gold -= amount - mem_gold;
        mem_gold = 0;
    }
    return 1;
}
