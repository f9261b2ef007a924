/*
 * Names arena rewards, picks their pictures and words the ranks they are given for. The
 * constructor works out both names once through RewardName, which ST_ArenaMissionReward uses as
 * well, while the picture names are looked up on each call. Text numbers are sums: a base plus the
 * kind for amounts, a base plus the value for cards, potions and tickets.
 */
#include "arena/ST_ArenaReward.h"

#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "ui/DisplayText.h"

#include <climits>

namespace {

constexpr int kAmountTexts = 4500;
constexpr long long kCardTexts = 10000;
constexpr long long kPotionTexts = 4510;
constexpr long long kTicketTexts = 4520;
constexpr int kBigTicket = 4522;
constexpr int kRangeText = 1638;
constexpr int kRangeSuffix = 1637;
constexpr int kShareSuffix = 1639;

// "name xN" of the text `base + value`; "" when there is no such text.
std::string Counted(long long base, int value, int count) {
    // Added as long long so that a very large value cannot overflow before the range test. A
    // potion of value 3 and count 2 looks up text 4513 and gives its name followed by " x2".
    const long long id = base + value;
    if (id < 1 || id > INT_MAX)
        return "";
    bool found = false;
    const std::string name = ZRUI::DisplayTextIfAny(static_cast<int>(id), found);
    return found ? name + " x" + std::to_string(count) : "";
}

std::string CardThumbnail(int value) {
    // Value 25 gives "card10025"; a sum outside the range of int gives no file name.
    const long long card = kCardTexts + value;
    return card < 1 || card > INT_MAX ? "" : ZRUTIL::GetResDir(2, "card" + std::to_string(card));
}

} // namespace

ST_ArenaReward::ST_ArenaReward(bool share, int reward1Kind, int reward1Value, int reward1Count,
                               int reward2Kind, int reward2Value, int reward2Count, int startPoint,
                               int endPoint)
    : m_bShare(share), m_nReward1Kind(reward1Kind), m_nReward1Value(reward1Value),
      m_nReward1Count(reward1Count), m_nReward2Kind(reward2Kind), m_nReward2Value(reward2Value),
      m_nReward2Count(reward2Count), m_nStartPoint(startPoint), m_nEndPoint(endPoint),
      m_strReward1Name(RewardName(reward1Kind, reward1Value, reward1Count)),
      m_strReward2Name(RewardName(reward2Kind, reward2Value, reward2Count)) {
    autorelease();
}

std::string ST_ArenaReward::RewardName(int kind, int value, int count) {
    switch (kind) {
    case EGIFT_BONUS_GOLD:
    case EGIFT_SILVER:
    case EGIFT_TICKET_COUNT:
    case EGIFT_POINT:
    case EGIFT_SEAL:
        // For these kinds the value is the amount itself: the kind picks the text, the value is
        // filled in and the count is not used.
        return ZRUTIL::FillText(ZRUI::DisplayText(kAmountTexts + kind), {value});
    case EGIFT_CARD:
        return Counted(kCardTexts, value, count);
    case EGIFT_POTION:
        return Counted(kPotionTexts, value, count);
    case EGIFT_TICKET:
        return Counted(kTicketTexts, value, count);
    default:
        // A kind not listed has no name, which callers see as an empty string.
        return "";
    }
}

std::string ST_ArenaReward::GetRewardFileName_01(int kind, int value) {
    switch (kind) {
    case EGIFT_CARD:
        return CardThumbnail(value);
    case EGIFT_TICKET:
        return ZRUTIL::GetResDir(4, value < kBigTicket ? "icon_gift_000" : "icon_gift_00");
    default:
        return ST_Gift::KindIcon(static_cast<EGIFT_KIND>(kind), value);
    }
}

std::string ST_ArenaReward::GetRewardFileName_02(int kind, int value) {
    switch (kind) {
    case EGIFT_BONUS_GOLD:
        return ZRUTIL::GetResDir(6, "gold_001");
    case EGIFT_SILVER:
        return ZRUTIL::GetResDir(6, "silver_005");
    case EGIFT_TICKET_COUNT:
        return ZRUTIL::GetResDir(11, "ticket");
    case EGIFT_POINT:
        return ZRUTIL::GetResDir(11, "union_pt");
    case EGIFT_SEAL:
        return ZRUTIL::GetResDir(11, "icon_077");
    default:
        // Only the amount kinds have a picture of their own here; cards, tickets and the rest
        // share the one from GetRewardFileName_01.
        return GetRewardFileName_01(kind, value);
    }
}

std::string ST_ArenaReward::RankText() const {
    // A share row shows its end point alone: from 11 to 20 reads " 20 ".
    if (m_bShare)
        return " " + std::to_string(m_nEndPoint) + " ";
    // A range of a single rank is shown as one number, so 1 to 1 reads " 1 " and not as a range.
    if (m_nStartPoint == m_nEndPoint)
        return " " + std::to_string(m_nStartPoint) + " ";
    return " " + ZRUTIL::FillText(ZRUI::DisplayText(kRangeText), {m_nStartPoint, m_nEndPoint}) + " ";
}

int ST_ArenaReward::RankSuffixText() const {
    // Follows the same flag as RankText, so number and suffix match when they are shown together.
    return m_bShare ? kShareSuffix : kRangeSuffix;
}
