/*
 * Works out, from an offer's currency and number and the player's balances, how many generals a
 * pull draws, what is lacking, which text and button go with it, and what is deducted. Nothing is
 * kept between calls: the balances live in the ZRGameData passed in, and PayLocally alone changes
 * them. PayLocally does not refuse a price the player cannot meet but stops the balance at 0, so
 * Shortfall has to be asked first.
 */
#include "shop/GachaRules.h"

#include "data/ZRGameData.h"
#include "shop/SGachaData.h"

#include <algorithm>
#include <climits>

namespace {

// The subtraction runs in 64 bits and is clamped before narrowing, so a large total cannot wrap:
// 50 held less 80 gives 0.
int Less(int held, long long amount) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(held) - amount, 0, INT_MAX));
}

} // namespace

int GachaRules::HonorPulls(int honor, int price) {
    // Also keeps a zero price out of the division below.
    if (price < 1 || honor < 1)
        return 0;
    return std::min(kMaxHonorPulls, honor / price);
}

int GachaRules::PullCount(const SGachaData& offer, const ZRGameData& data) {
    switch (offer.g_type) {
    case EGACHA_TYPE_HONOR:
        // Depends on the current balance, so take the count before PayLocally lowers it: 900
        // points at 200 give 4 pulls, but 0 once those 800 are paid.
        return HonorPulls(data.mem_honor_cnt, offer.Price());
    case EGACHA_TYPE_SILVER:
        return 1;
    default:
        break;
    }
    switch (offer.g_sq) {
    case EGACHA_SQ_FIVE:
        return 5;
    case EGACHA_SQ_ELEVEN:
        return kMaxPulls;
    default:
        // One general for every other number (4, 5 and the offers of their own).
        return 1;
    }
}

GachaRules::Need GachaRules::Shortfall(const SGachaData& offer, int price, const ZRGameData& data) {
    Need need;
    switch (offer.g_type) {
    case EGACHA_TYPE_GOLD:
        need.held = static_cast<long long>(data.mem_gold) + data.mem_bonus_gold;
        // Missing stays 0 here whatever the gold; PayLocally tests the same condition, and the two
        // must agree.
        if (offer.g_sq == EGACHA_SQ_ONE && data.mem_gt_cnt > 0)
            return need;
        break;
    case EGACHA_TYPE_TICKET:
        need.held = data.mem_gt_cnt;
        break;
    case EGACHA_TYPE_HONOR:
        need.held = data.mem_honor_cnt;
        break;
    case EGACHA_TYPE_SILVER:
        need.held = data.mem_silv;
        break;
    default:
        // At least 1, so that an unknown currency never counts as enough, even at price 0.
        need.missing = price > 0 ? price : 1;
        return need;
    }
    need.missing = std::max<long long>(0, price - need.held);
    return need;
}

int GachaRules::ConfirmText(int sq, int tickets) {
    switch (sq) {
    case EGACHA_SQ_FIVE:
        return 3800;
    case EGACHA_SQ_ELEVEN:
        return 3801;
    case EGACHA_SQ_ONE:
        return tickets > 0 ? 3803 : 3802;
    default:
        return 0;
    }
}

bool GachaRules::Fits(const ZRGameData& data, int count) {
    return Fits(static_cast<long long>(data.m_pCardList->size()), count, data.card_limit_cnt);
}

bool GachaRules::PayLocally(ZRGameData& data, int type, int sq, int price, int count) {
    // Widened before multiplying; a count below 1 is charged as one pull.
    const long long total = static_cast<long long>(std::max(0, price)) * std::max(1, count);
    switch (type) {
    case EGACHA_TYPE_TICKET:
        data.mem_gt_cnt = Less(data.mem_gt_cnt, std::max(0, price));
        return false;
    case EGACHA_TYPE_HONOR:
        data.mem_honor_cnt = Less(data.mem_honor_cnt, total);
        return false;
    case EGACHA_TYPE_SILVER:
        data.mem_silv = Less(data.mem_silv, total);
        return false;
    case EGACHA_TYPE_GOLD:
        if (sq == EGACHA_SQ_ONE && data.mem_gt_cnt > 0) {
            --data.mem_gt_cnt;
            return true;
        }
        if (data.mem_gold >= price) {
            data.mem_gold -= std::max(0, price);
        } else {
            // Bonus gold covers the rest: price 300 with 120 gold and 500 bonus leaves 0 and 320.
            // This must run before mem_gold is zeroed.
            data.mem_bonus_gold = Less(data.mem_bonus_gold, static_cast<long long>(price) - data.mem_gold);
            data.mem_gold = 0;
        }
        return false;
    default:
        return false;
    }
}

std::string GachaRules::ButtonImage(int sq, bool onSale, int tickets) {
    switch (sq) {
    case EGACHA_SQ_FIVE:
        return "gacbutton_003";
    case EGACHA_SQ_ELEVEN:
        return onSale ? "gacbutton_004" : "gacbutton_008";
    case EGACHA_SQ_ONE:
        return tickets > 0 ? "gacbutton_005" : "gacbutton_006";
    case EGACHA_SQ_FOUR:
        return "gacbutton_007";
    case EGACHA_SQ_QUICK:
        return "gacbutton_009";
    default:
        return "";
    }
}
