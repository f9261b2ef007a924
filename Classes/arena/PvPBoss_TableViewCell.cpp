/*
 * Builds one row of the boss list and refills it. The constructor lays out the nodes once, with
 * the thumbnail, title and cost still blank, and ends in SetData, which writes what depends on the
 * boss. A reused row goes through that same SetData, so anything that varies by boss has to be set
 * there and not in the constructor.
 */
#include "arena/PvPBoss_TableViewCell.h"

#include "ZRUTIL.h"
#include "arena/PvPBossBattleData.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ShadowLabel.h"
#include "ui/ZRCellParts.h"
#include "ui/ZR_Default.h"

#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

namespace {

const gx::Size kThumb(104, 104);
// The slots stand 38 points apart; the filled and the empty picture of a slot share one x.
constexpr float kStarX[PvPBossBattleData::kStars] = {-75, -37, 1, 39, 77};

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

} // namespace

PvPBoss_TableViewCell::PvPBoss_TableViewCell(unsigned index, const gx::Size&, const PvPBossBattleData* boss) {
    // The frame is the row's centre, and the positions below are offsets from it: the box, 610
    // wide, reaches 305 to either side.
    gx::Node* frame = Defaults::MakeNodeFrame(this, gx::Point(305, 65));
    Defaults::MakeScale9Sprite(frame, Common("box 011").c_str(), gx::Size(610, 126), gx::Point(0, 0), 0);
    m_pThumb = ZRCellParts::MakePicture(frame, "", gx::Point(-241, 0), kThumb);
    Defaults::MakeScale9Sprite(frame, gx::Rect(), gx::Rect(13, 44, 10, 33), Common("box 006").c_str(),
                               gx::Size(298, 102), gx::Point(-31, 0), 0);
    m_pTitle = ShadowLabel::Create("", 24, gx::Point(-31, 32), gx::Color3B(255, 127, 0));
    if (m_pTitle)
        frame->addChild(m_pTitle);
    Defaults::MakeLabelTTF(frame, 1509, {.size = 24}, gx::Point(-130, -13));
    for (int i = 0; i < PvPBossBattleData::kStars; ++i) {
        m_pFilled[i] =
            ZRCellParts::MakePicture(frame, Common("icon_78"), gx::Point(kStarX[i], -13), gx::Size());
        m_pEmpty[i] =
            ZRCellParts::MakePicture(frame, Common("icon_79"), gx::Point(kStarX[i], -13), gx::Size());
    }
    Defaults::MakeScale9Sprite(frame, Common("box 001").c_str(), gx::Size(176, 45), gx::Point(210, 32), 0);
    if (gx::Sprite* seal = Defaults::MakeSprite(
            frame, ZRUTIL::GetResDir(0, "p_battle/pvp_ui/icon_084.png").c_str(), gx::Point(186, 37)))
        seal->setScale(0.9f);
    Defaults::MakeLabelTTF(frame, 55, {.size = 24}, gx::Point(220, 33));
    m_pSeal = Defaults::MakeLabelTTF(frame, "", {.size = 24}, gx::Point(240, 33));
    m_pChallenge =
        ZR_Default::MakeScale9CButton(frame, Common("button 005").c_str(), gx::Size(180, 62), kChallengeText,
                                      gx::Point(210, -26), {.size = 26, .effect = EFONT_EFF_SHADOW});
    SetData(index, boss);
}

gx::Sprite* PvPBoss_TableViewCell::GetStar(int i, bool filled) const {
    // An index outside the slots gives null instead of reading past the arrays.
    if (i < 0 || i >= PvPBossBattleData::kStars)
        return nullptr;
    return filled ? m_pFilled[i] : m_pEmpty[i];
}

void PvPBoss_TableViewCell::SetData(unsigned, const PvPBossBattleData* boss) {
    // The name is checked before it becomes part of a path; a null boss or a refused name leaves
    // the path empty.
    const std::string picture =
        boss && ZRUTIL::IsSafeFileName(boss->card_img) ? ZRUTIL::GetResDir(2, boss->card_img) : std::string();
    ZRCellParts::SetPicture(m_pThumb, picture, kThumb);
    if (m_pTitle)
        m_pTitle->setString(boss ? ZRUI::DisplayText(boss->bs_bat_title_sq) : "");
    // With 3 stars, slots 0 to 2 show filled and 3 and 4 empty. Both pictures are set each time,
    // so nothing stays from the row's last boss. A null boss shows five empty slots.
    const int stars = boss ? boss->Stars() : 0;
    for (int i = 0; i < PvPBossBattleData::kStars; ++i) {
        ZRCellParts::SetVisible(m_pFilled[i], i < stars);
        ZRCellParts::SetVisible(m_pEmpty[i], i >= stars);
    }
    ZRCellParts::SetText(m_pSeal, boss ? std::to_string(boss->bs_bat_seal) : "");
    // A row without a boss has nothing to challenge, so its button is hidden.
    ZRCellParts::SetVisible(m_pChallenge, boss != nullptr);
}
