/*
 * Builds a list row's shared parts once and refills them whenever the row is shown. InitRow has to
 * run first, since ShowRow writes into the sprites and labels made there. The background hangs on
 * the cell itself, while labels and marks hang in the content node, so a slide moves the texts and
 * leaves the bar in place.
 */
#include "story/StoryListCell.h"

#include "ZRUTIL.h"
#include "battle/StoryBattleData.h"
#include "ui/Defaults.h"
#include "ui/ZRCellParts.h"

#include "gx/actions/Actions.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"

namespace {

std::string RowPicture() {
    return ZRUTIL::GetResDir(0, g_StoryBattleData.m_eBattleKind == ESTORY_BATTLE_KIND_STORY
                                    ? "p_battle/story/bar_013.png"
                                    : "p_battle/story/bar_014.png");
}

// Both marks stand on the same point, which works because ShowRow shows at most one of them.
gx::Sprite* Mark(gx::Node* parent, const char* picture) {
    gx::Sprite* mark =
        ZRCellParts::MakePicture(parent, ZRUTIL::GetResDir(0, picture), gx::Point(490, 80), gx::Size());
    ZRCellParts::SetVisible(mark, false);
    return mark;
}

} // namespace

bool StoryListCell::InitRow(const gx::Color3B& numberColour) {
    if (!gx::TableViewCell::init())
        return false;
    m_pBackground =
        ZRCellParts::MakePicture(this, RowPicture(), gx::Point(kWidth / 2, kHeight / 2), gx::Size());
    m_pContent = Defaults::MakeNodeFrame(this, gx::Point(0, 0));
    m_pNumberLabel =
        Defaults::MakeLabelTTF(m_pContent, "", {.size = 22, .colour = numberColour}, gx::Point(75, 90));
    // Left-aligned in a box 390 wide that starts at x 55.
    m_pNameLabel =
        Defaults::MakeLabelTTF(m_pContent, "", {.font = EFONT_ROLE_TALK, .size = 32, .alignment = 0x10},
                               gx::Point(55 + 195, 50), gx::Size(390, 0));
    m_pProgressMark = Mark(m_pContent, "p_battle/story/icon_021.png");
    m_pClearMark = Mark(m_pContent, "p_battle/story/icon_047.png");
    return true;
}

void StoryListCell::ShowRow(int index, const std::string& number, const std::string& name,
                            const std::string& state, bool animate) {
    m_nIndex = index;
    // The picture is chosen again on every call, as the global kind can differ from the one
    // InitRow saw.
    ZRCellParts::SetPicture(m_pBackground, RowPicture(), gx::Size());
    ZRCellParts::SetText(m_pNumberLabel, number);
    ZRCellParts::SetText(m_pNameLabel, name);
    ZRCellParts::SetVisible(m_pProgressMark, state == "I");
    ZRCellParts::SetVisible(m_pClearMark, state == "Y");
    if (!m_pContent)
        return;
    // A row filled again may still be sliding; left running, the old move would go on changing x
    // after it is set below.
    m_pContent->stopAllActions();
    if (!animate || index < 0 || index > kSlideRows) {
        m_pContent->setPositionX(0);
        return;
    }
    // Row 3 waits at x 600 for 3 x 0.02 = 0.06 s and arrives at 0.16 s; row 5 fails the test above
    // and stands at 0 at once.
    m_pContent->setPositionX(kSlideFrom);
    m_pContent->runAction(gx::Sequence::createWithTwoActions(
        gx::DelayTime::create(static_cast<float>(index) * kSlideStagger),
        gx::EaseOut::create(gx::MoveTo::create(kSlideTime, gx::Point(0, 0)), kSlideRate)));
}
