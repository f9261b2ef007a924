/*
 * Free functions that keep no state of their own: the row holds its content node and marks and
 * passes them in. MakeStateMarks hands the two sprites back through its reference parameters, and
 * ShowState later takes the same two to switch them.
 */
#include "story/StoryRowParts.h"

#include "ZRUTIL.h"
#include "battle/StoryBattleData.h"
#include "ui/ZRCellParts.h"

#include "gx/actions/Actions.h"
#include "gx/scene/Sprite.h"

namespace StoryRowParts {

std::string RowPicture() {
    return ZRUTIL::GetResDir(0, g_StoryBattleData.m_eBattleKind == ESTORY_BATTLE_KIND_STORY
                                    ? "p_battle/story/bar_013.png"
                                    : "p_battle/story/bar_014.png");
}

void SlideIn(gx::Node* content, int index, bool animate) {
    if (!content)
        return;
    content->stopAllActions();
    // Index 4 still slides and 5 does not; a negative index counts as a row that stands still.
    if (!animate || index < 0 || index > kSlideRows) {
        content->setPositionX(0);
        return;
    }
    content->setPositionX(kSlideFrom);
    // The target takes its y from the node, so the slide changes x alone whatever the content's
    // height. Index 2 waits 0.04 s and arrives at 0.14 s.
    content->runAction(gx::Sequence::createWithTwoActions(
        gx::DelayTime::create(static_cast<float>(index) * kSlideStagger),
        gx::EaseOut::create(gx::MoveTo::create(kSlideTime, gx::Point(0, content->getPositionY())),
                            kSlideRate)));
}

// The letters are compared exactly, so an empty or unknown state hides both marks, and the two can
// never show together.
void ShowState(gx::Sprite* progress, gx::Sprite* cleared, const std::string& state) {
    ZRCellParts::SetVisible(progress, state == "I");
    ZRCellParts::SetVisible(cleared, state == "Y");
}

void MakeStateMarks(gx::Node* parent, float x, float y, gx::Sprite*& progress, gx::Sprite*& cleared) {
    progress = ZRCellParts::MakePicture(parent, ZRUTIL::GetResDir(0, "p_battle/story/icon_021.png"),
                                        gx::Point(x, y), gx::Size());
    cleared = ZRCellParts::MakePicture(parent, ZRUTIL::GetResDir(0, "p_battle/story/icon_047.png"),
                                       gx::Point(x, y), gx::Size());
    ZRCellParts::SetVisible(progress, false);
    ZRCellParts::SetVisible(cleared, false);
}

} // namespace StoryRowParts
