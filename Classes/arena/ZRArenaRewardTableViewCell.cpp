/*
 * Builds a reward row with two labels for the text after the rank, one for ranges and one for
 * shares, because the two differ in size and style. SetData picks one by the reward's share flag,
 * empties and hides the other, and places the chosen one by the measured width of the rank text.
 * The flag is kept in the row, so GetRankSuffix returns the label that was last filled.
 */
#include "arena/ZRArenaRewardTableViewCell.h"

#include "ZRUTIL.h"
#include "arena/ArenaLabels.h"
#include "arena/ST_ArenaReward.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZRCellParts.h"

#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"

namespace {

const gx::Size kIcon1(116, 117);
const gx::Size kIcon2(64, 66);
const gx::Color3B kGold(255, 204, 51);
const gx::Point kRankAt(-190, -41);
constexpr float kRangeSuffixY = -41;
constexpr float kShareSuffixY = -38;

// Leaves an empty text empty, so that a reward without a name does not become a label of two
// spaces.
std::string Padded(const std::string& text) {
    return text.empty() ? text : " " + text + " ";
}

} // namespace

ZRArenaRewardTableViewCell::ZRArenaRewardTableViewCell(unsigned index, const gx::Size& cellSize,
                                                       const ST_ArenaReward* reward) {
    gx::Node* frame = Defaults::MakeNodeFrame(this, gx::Point(cellSize.width / 2, cellSize.height / 2));
    Defaults::MakeScale9Sprite(frame, ZRUTIL::GetResDir(11, "arrbtn_03").c_str(), gx::Size(602, 127),
                               gx::Point(0, 0), 0);
    m_pIcon1 = ZRCellParts::MakePicture(frame, "", gx::Point(-242, -0.5f), kIcon1);
    m_pName1 = ArenaLabels::Stroked(
        frame, "", {.font = EFONT_ROLE_NUMBER, .size = 26, .colour = kGold, .alignment = 0x10},
        gx::Point(-182, 29));
    m_pRank =
        ArenaLabels::Outlined(frame, "", {.font = EFONT_ROLE_NUMBER, .size = 48, .alignment = 0x00}, kRankAt);
    m_pRangeSuffix =
        ArenaLabels::Outlined(frame, "", {.size = 48, .alignment = 0x00}, gx::Point(0, kRangeSuffixY));
    // White in every row, new or reused.
    m_pShareSuffix =
        Defaults::MakeLabelTTF(frame, "", {.size = 30, .alignment = 0x00}, gx::Point(0, kShareSuffixY));
    m_pName2 = ArenaLabels::Stroked(frame, "", {.size = 20, .colour = kGold, .alignment = 0x02},
                                    gx::Point(296.5f, -58));
    m_pIcon2 = ZRCellParts::MakePicture(frame, "", gx::Point(247, 4), kIcon2);
    SetData(index, reward);
}

gx::Label* ZRArenaRewardTableViewCell::GetRankSuffix() const {
    return m_bShare ? m_pShareSuffix : m_pRangeSuffix;
}

void ZRArenaRewardTableViewCell::SetData(unsigned, const ST_ArenaReward* reward) {
    // Set before GetRankSuffix is called below, which chooses the label by it; a null reward falls
    // to the range label.
    m_bShare = reward && reward->m_bShare;
    ZRCellParts::SetPicture(
        m_pIcon1,
        reward ? ST_ArenaReward::GetRewardFileName_01(reward->m_nReward1Kind, reward->m_nReward1Value) : "",
        kIcon1);
    ZRCellParts::SetPicture(
        m_pIcon2,
        reward ? ST_ArenaReward::GetRewardFileName_02(reward->m_nReward2Kind, reward->m_nReward2Value) : "",
        kIcon2);
    ZRCellParts::SetText(m_pName1, reward ? Padded(reward->m_strReward1Name) : "");
    ZRCellParts::SetText(m_pName2, reward ? Padded(reward->m_strReward2Name) : "");
    ZRCellParts::SetText(m_pRank, reward ? reward->RankText() : "");
    gx::Label* shown = GetRankSuffix();
    gx::Label* hidden = m_bShare ? m_pRangeSuffix : m_pShareSuffix;
    ZRCellParts::SetText(shown, reward ? Padded(ZRUI::DisplayText(reward->RankSuffixText())) : "");
    // The other label may still hold the text of the row's previous reward.
    ZRCellParts::SetText(hidden, "");
    ZRCellParts::SetVisible(shown, reward != nullptr);
    ZRCellParts::SetVisible(hidden, false);
    // Must follow the new rank text, whose width it uses. A rank 100 wide puts the suffix at -190
    // + 100 - 15 = -105. The sum counts from the rank's own x, so both labels need the same
    // alignment.
    if (shown && m_pRank)
        shown->setPositionX(kRankAt.x + m_pRank->getContentSize().width - kSuffixOverlap);
}
