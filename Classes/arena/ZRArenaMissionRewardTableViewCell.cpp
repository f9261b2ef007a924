/*
 * Builds the plate and the row's four changing parts once, and leaves what they show to SetData,
 * which the constructor calls last. SetData writes all four on each call, so nothing of the
 * previous reward stays when the table reuses the row. The picture follows the same kind rule as
 * the first reward of a ranking row.
 */
#include "arena/ZRArenaMissionRewardTableViewCell.h"

#include "ZRUTIL.h"
#include "arena/ArenaLabels.h"
#include "arena/ST_ArenaMissionReward.h"
#include "arena/ST_ArenaReward.h"
#include "ui/Defaults.h"
#include "ui/ZRCellParts.h"

#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"

namespace {

const gx::Size kPicture(116, 117);
const gx::Color3B kGold(255, 204, 51);

} // namespace

ZRArenaMissionRewardTableViewCell::ZRArenaMissionRewardTableViewCell(unsigned index, const gx::Size& cellSize,
                                                                     const ST_ArenaMissionReward* reward) {
    // Half the cell height both centres the frame and places the parts inside it: at a height of
    // 125, h is 62.5, which puts the picture at y 0, the name at 29.5 and the level at -26.5.
    const float h = cellSize.height / 2;
    gx::Node* frame = Defaults::MakeNodeFrame(this, gx::Point(cellSize.width / 2, h));
    Defaults::MakeScale9Sprite(frame, ZRUTIL::GetResDir(11, "arrbtn_03").c_str(), gx::Size(602, 127),
                               gx::Point(0, 0), 0);
    m_pPicture = ZRCellParts::MakePicture(frame, "", gx::Point(-242, h - 62.5f), kPicture);
    m_pName = ArenaLabels::Stroked(
        frame, "", {.font = EFONT_ROLE_NUMBER, .size = 26, .colour = kGold, .alignment = 0x10},
        gx::Point(-172, h - 33));
    m_pLevel = ArenaLabels::Outlined(frame, "", {.font = EFONT_ROLE_NUMBER, .size = 48, .alignment = 0x10},
                                     gx::Point(-170, h - 89));
    m_pReceived = ZRCellParts::MakePicture(frame, ZRUTIL::GetResDir(11, "attendevent_005"),
                                           gx::Point(243, h - 89.5f), gx::Size(64, 61));
    SetData(index, reward);
}

std::string ZRArenaMissionRewardTableViewCell::GetRewardImgName(const ST_ArenaMissionReward* reward) {
    return reward ? ST_ArenaReward::GetRewardFileName_01(reward->m_nKind, reward->m_nValue) : "";
}

std::string ZRArenaMissionRewardTableViewCell::LevelText(int level) {
    return " Mission LV.  " + std::to_string(level) + " ";
}

void ZRArenaMissionRewardTableViewCell::SetData(unsigned, const ST_ArenaMissionReward* reward) {
    ZRCellParts::SetPicture(m_pPicture, GetRewardImgName(reward), kPicture);
    ZRCellParts::SetText(m_pName, reward ? " " + reward->getRewardName() + " " : "");
    ZRCellParts::SetText(m_pLevel, reward ? LevelText(reward->m_nLevel) : "");
    // The mark keeps its picture for good; only its visibility follows the reward, and a null
    // reward hides it.
    ZRCellParts::SetVisible(m_pReceived, reward && reward->m_bReceived);
}
