/*
 * Turns the "arena_info" object of a reply into a plain value, holding counts, times and the
 * mission progress within their ranges.
 */
#include "arena/SARENA_INFO.h"

#include "data/ZRReply.h"

#include <climits>

namespace {

constexpr long long kLongest = 10LL * 365 * 24 * 3600; // no season lasts ten years

int Count(const ZRReply& info, const char* key) {
    // The limits are applied before the cast, so a number above INT_MAX cannot turn into a
    // negative count.
    return static_cast<int>(info.Clamped(key, 0, INT_MAX, 0));
}

} // namespace

SARENA_INFO SARENA_INFO::Read(const ZRReply& info) {
    SARENA_INFO out;
    out.season = Count(info, "season");
    // The upper limit is 315360000 seconds, which fits even a long of 32 bits.
    out.gap_mktime = static_cast<long>(info.Clamped("gap_mktime", 0, kLongest, 0));
    out.start_gap_mktime = static_cast<long>(info.Clamped("start_gap_mktime", 0, kLongest, 0));
    out.status_type = info.Int("status_type");
    // Taken without limits, unlike the counts, so a score below 0 is kept.
    out.score_val = info.Int("score_val");
    out.score_ranking = Count(info, "score_ranking");
    out.score_per = info.Float("score_per");
    out.win_val = Count(info, "win_val");
    out.win_ranking = Count(info, "win_ranking");
    out.win_per = info.Float("win_per");
    out.battle_total = Count(info, "battle_total");
    out.battle_win = Count(info, "battle_win");
    out.battle_lose = Count(info, "battle_lose");
    out.mission_level = Count(info, "mission_level");
    out.mission_per = static_cast<int>(info.Clamped("mission_per", 0, 100, 0));
    return out;
}
