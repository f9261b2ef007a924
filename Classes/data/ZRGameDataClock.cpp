// ZRGameData: AP, BP and the free-recruit wait on the server clock, and gold.

#include "data/ZRGameData.h"
#include "data/ZRGlobalTimer.h"

#include <algorithm>

namespace {

// Points that grow by one a second up to a limit, and never past it. Time
// passing never lowers them: not when the clock reads earlier than the last
// update, and not when the points stand above the limit (a potion's reply or
// the tutorial's AP offer may put them there). The times are held in the
// clock's range first, so their difference cannot overflow.
void Grow(int& points, long& since, long now, int limit) {
    since = ZRGlobalTimer::Hold(since);
    now = ZRGlobalTimer::Hold(now);
    if (now <= since)
        return;
    if (points < limit)
        points = static_cast<int>(std::min<long long>(static_cast<long long>(points) + (now - since), limit));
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
    const long now = ZRGlobalTimer::Hold(m_GlobalTimer.NowTime());
    const long end = ZRGlobalTimer::Hold(emp_end_time);
    return now < end ? end - now : 0;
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
