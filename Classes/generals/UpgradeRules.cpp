/*
 * Works out the numbers behind the upgrade screens and the HP-up request. Stats rise towards max
 * while speed falls towards it, so the speed functions compare the other way round. The previews
 * cut a gain down to what fits; the count checks decide whether a number of copies may be chosen
 * at all, and refuse one with copies to spare. Results come back by value and nothing is stored.
 */
#include "generals/UpgradeRules.h"

#include "data/ZRCardData.h"
#include "generals/layerHPUp.h"
#include "network/ZRFormBody.h"

#include <algorithm>
#include <cmath>
#include <string>

UpgradeRules::StatPreview UpgradeRules::PreviewStat(int cur, int max, float gain, float ceiling, int count) {
    StatPreview p;
    // Cut to a whole number after multiplying: a gain of 2.5 with 3 copies is 7.5 and counts as 7,
    // not 6.
    const int total = static_cast<int>(gain * static_cast<float>(count));
    int increase = ceiling < static_cast<float>(cur + total)
                       ? static_cast<int>(ceiling - static_cast<float>(cur))
                       : total;
    // What passes the ceiling is not gained: the new value agrees with the
    // increase, and neither passes the limit.
    increase = std::max(increase, 0);
    // With cur 90, ceiling 95, gain 4 and 3 copies the total of 12 would reach 102, so the
    // increase is 5 and the new value 95. If max is 93, the value stops there and the increase
    // becomes 3.
    p.newValue = std::min(cur + increase, max);
    p.increase = std::max(p.newValue - cur, 0);
    return p;
}

UpgradeRules::SpeedPreview UpgradeRules::PreviewSpeed(float cur, float max, float gain, int count) {
    SpeedPreview p;
    p.decrease = gain * static_cast<float>(count);
    // Here max is the lowest speed allowed: 3.0 less 4 copies of 0.25 would be 2.0, but with a
    // limit of 2.5 the result is 2.5.
    p.newValue = std::max(cur - p.decrease, max);
    return p;
}

namespace {

int Difference(int rarity, int grade) {
    // The range 0 to 5 matches the entries of kRates. A grade at or above the rarity gives 0, the
    // sure rate; rarity 5 with grade 3 gives 2, which is 60%.
    return std::clamp(rarity - grade, 0, 5);
}

} // namespace

const char* UpgradeRules::SuccessRate(int rarity, int grade) {
    static const char* const kRates[] = {"100%", "75%", "60%", "40%", "20%", "10%"};
    return kRates[Difference(rarity, grade)];
}

int UpgradeRules::SuccessBand(int rarity, int grade) {
    return std::min(Difference(rarity, grade), 2);
}

UpgradeRules::CountCheck UpgradeRules::CheckStatCount(int cur, int max, float gain, float ceiling,
                                                      int count) {
    CountCheck c;
    const int total = static_cast<int>(gain * static_cast<float>(count));
    const int next = cur + total;
    c.increase = total;
    // With cur 90, ceiling 95 and 3 copies, a gain of 4 is refused, since one copy still fits (5 -
    // 4 is not below 0). A gain of 6 does not fit even once, so the count is accepted.
    if (ceiling < static_cast<float>(next)) {
        // Past the ceiling: only when even one copy passes it.
        c.accepted = static_cast<float>(static_cast<int>(ceiling - static_cast<float>(cur))) - gain < 0;
        if (c.accepted && next >= max)
            c.increase = max - cur;
        return c;
    }
    if (next > max) {
        // Accepted if one copy fewer would not pass max. With cur 90, max 100 and gain 4, 3 copies
        // reach 102 and 102 - 4 fits, so the increase is cut to 10; 4 copies reach 106 and are
        // refused.
        c.accepted = max >= static_cast<int>(static_cast<float>(next) - gain);
        c.increase = max - cur;
        return c;
    }
    if (next == max)
        c.increase = max - cur;
    c.accepted = true;
    return c;
}

UpgradeRules::SpeedCheck UpgradeRules::CheckSpeedCount(float cur, float max, float gain, int count) {
    SpeedCheck c;
    float p = cur - gain * static_cast<float>(count);
    c.decrease = gain * static_cast<float>(count);
    // With cur 3.0, limit 2.5 and gain 0.25, 3 copies reach 2.25 and are accepted with a decrease
    // of 0.5; 4 copies reach 2.0 and are refused, because 3 were enough to get to the limit.
    if (p < max) {
        // The copies before the last one reach the limit already.
        if (p + gain < max)
            return c;
        p = max;
    }
    if (p == max)
        c.decrease = cur - max;
    c.accepted = true;
    return c;
}

// The size is tested first so that index 4 exists; it also turns away longer codes such as IAAK10.
bool UpgradeRules::IsAwakening(const std::string& kindCode) {
    return kindCode.size() == 5 && kindCode.compare(0, 4, "IAAK") == 0 && kindCode[4] >= '1' &&
           kindCode[4] <= '6';
}

int UpgradeRules::CountKind(const std::string& kindCode) {
    if (kindCode == "IAWEA")
        return 1;
    if (kindCode == "IABOK")
        return 2;
    if (kindCode == "IAHOS")
        return 3;
    return IsAwakening(kindCode) ? 4 : 0;
}

ZRFormBody UpgradeRules::HPUpBody(int generalMcSq, const std::vector<ZRCardData*>& materials) {
    ZRFormBody body;
    body.add("fm_mc_sq", generalMcSq);
    int i = 0;
    for (const ZRCardData* card : materials) {
        if (!card)
            continue;
        // The number rises only for cards that are there, so a null between two cards leaves no
        // gap: they become fm_submc1_sq and fm_submc2_sq.
        const std::string name = "fm_submc" + std::to_string(++i) + "_sq";
        body.add(name.c_str(), card->mc_sq);
    }
    return body;
}

long long UpgradeRules::MaterialCost(const std::vector<ZRCardData*>& materials) {
    long long cost = 0;
    // Skips null entries as HPUpBody does, so the cost covers the same cards as the body.
    for (const ZRCardData* card : materials)
        if (card)
            cost += layerHPUp::returnHpSilver(card->card_rarity);
    return cost;
}

int UpgradeRules::SlotAt(int row, float x, float cellWidth, int listSize) {
    // The negated test turns away a NaN width as well as zero and negative ones.
    if (row < 0 || !(cellWidth > 0))
        return -1;
    // A width of 500 gives slots of 100: x 250 is column 2, and in row 1 that is slot 7, or -1 if
    // the list has just 7 entries. An x of -10 counts as column 0.
    const int column = std::clamp(static_cast<int>(std::floor(x / (cellWidth / 5))), 0, 4);
    const int slot = row * 5 + column;
    return slot < listSize ? slot : -1;
}
