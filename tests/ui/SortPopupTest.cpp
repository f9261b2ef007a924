// The sort popup: one button per option in the type's grid, a press closes
// it and hands the option's index to the list, and nothing else gets through.

#include "BoxWorld.h"
#include "SceneQuery.h"
#include "TouchInput.h"

#include "data/ZRSQLite.h"
#include "ui/layerPopupSort.h"

#include "gx/scene/Scale9Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using zrtest::BoxWorld;

// The list screen's side: the tags it was handed and whether the popup was
// already closing when its handler ran.
struct SortList : gx::Ref {
    // One entry per call, so the size of the vector also shows whether one press was handed over
    // once or twice.
    std::vector<int> tags;
    std::vector<bool> closing;
    void BtnSort(gx::Ref* sender, unsigned) {
        // The cast is unchecked: the handler may only be bound to controls that are nodes, here
        // the popup's own buttons, whose tag is the option's index.
        tags.push_back(static_cast<gx::Node*>(sender)->getTag());
        // Looked up through the static pointer at the moment of the call. If no popup is
        // remembered any more, the entry below becomes false instead of a null pointer being
        // followed.
        layerPopupSort* popup = layerPopupSort::s_playerMsgBox;
        // A running action on the frame node counts as closing. This works because the popup
        // stands at full size as soon as it is made, with no zoom-in that could be mistaken for
        // the zoom-out.
        closing.push_back(popup && popup->GetFrameNode()->numberOfRunningActions() > 0);
    }
};

// What one type must build. texts[i], places[i] and the tag i all describe the same button, so the
// order of the two lists matters.
struct Grid {
    EPOPUP_SORT_TYPE type;
    std::vector<int> texts;
    std::vector<gx::Point> places; // relative to the middle of the popup
    gx::Size outer;
    gx::Point outerAt;
};

// Builds the popup of each type and compares the frame, then every button, with a row of the
// table. Nothing is pressed here.
TEST(SortPopup, EachTypeShowsItsOptionsInItsGrid) {
    // Both lists of a row need the same length: the button count is checked against texts alone,
    // and places is then read with the same index. The columns of the two larger grids are 154
    // apart (-156.5, -2.5, 151.5); their rows are 86 apart for GENERAL and 74 for MAKE_TREASURE.
    const Grid grids[] = {
        {EPOPUP_SORT_TYPE_GENERAL,
         {7025, 7027, 7212, 7213, 7028, 7214, 7215, 7217, 7219},
         {{-156.5f, 94.5f},
          {-2.5f, 94.5f},
          {151.5f, 94.5f},
          {-156.5f, 8.5f},
          {-2.5f, 8.5f},
          {151.5f, 8.5f},
          {-156.5f, -77.5f},
          {-2.5f, -77.5f},
          {151.5f, -77.5f}},
         {583, 321},
         {0, 10.5f}},
        {EPOPUP_SORT_TYPE_MAKE_TREASURE,
         {7032, 7212, 7221, 7222, 7223, 7224},
         {{-156.5f, 68.5f},
          {-2.5f, 68.5f},
          {151.5f, 68.5f},
          {-156.5f, -5.5f},
          {-2.5f, -5.5f},
          {151.5f, -5.5f}},
         {583, 200},
         {0, 36}},
        {EPOPUP_SORT_TYPE_EQUIPMENT, {7212, 7213}, {{-109.5f, 58.5f}, {110.5f, 58.5f}}, {583, 162}, {0, 55}},
        {EPOPUP_SORT_TYPE_MATERIAL, {7212, 7225}, {{-109.5f, 58.5f}, {110.5f, 58.5f}}, {583, 162}, {0, 55}},
    };
    for (const Grid& g : grids) {
        SCOPED_TRACE(static_cast<int>(g.type));
        BoxWorld w;
        layerPopupSort* popup = layerPopupSort::create(g.type);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(layerPopupSort::s_playerMsgBox, popup);
        // The test never adds the popup to anything, so create must have put it in the running
        // scene itself.
        EXPECT_EQ(popup->getParent(), w.scene());
        EXPECT_EQ(popup->getZOrder(), 0);
        // The buttons are children of this node, so their places count from here: the first
        // GENERAL button, at (-156.5, 94.5), lands on (163.5, 574.5) in the scene.
        EXPECT_EQ(popup->GetFrameNode()->getPosition(), gx::Point(320, 480));
        // At full size at once.
        EXPECT_FLOAT_EQ(popup->GetFrameNode()->getScale(), 1.0f);
        EXPECT_EQ(popup->GetOuterFrame()->getContentSize(), g.outer);
        EXPECT_EQ(popup->GetOuterFrame()->getPosition(), g.outerAt);
        auto labels = zrtest::findNodes<gx::Label>(popup->GetFrameNode());
        // Searched among all labels below the frame, because the test does not fix which of them
        // carries text 1120.
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                                [](gx::Label* l) { return l->getString() == BoxWorld::T(1120); }));

        const auto& buttons = popup->GetButtons();
        // Asserted and not merely expected, since the loop indexes texts and places by the number
        // of buttons.
        ASSERT_EQ(buttons.size(), g.texts.size());
        for (size_t i = 0; i < buttons.size(); ++i) {
            SCOPED_TRACE(i);
            gx::ControlButton* b = buttons[i];
            EXPECT_EQ(b->getParent(), popup->GetFrameNode());
            // The tag is the position within the type's own options, not the text ID: tag 1 means
            // text 7027 for GENERAL but 7225 for MATERIAL. A list has to read it together with the
            // type it opened.
            EXPECT_EQ(b->getTag(), static_cast<int>(i));
            EXPECT_EQ(b->getPosition(), g.places[i]);
            EXPECT_EQ(b->getPreferredSize(), gx::Size(131, 53));
            EXPECT_EQ(b->getTouchPriority(), -5);
            // Each option has its own text in the database.
            const std::string caption = b->getTitleForState(gx::ControlState::Normal);
            EXPECT_EQ(caption, BoxWorld::T(g.texts[i]));
            // If an ID were missing from the database, both sides of the comparison above could be
            // the same fallback text and agree. This line rules that out.
            EXPECT_NE(caption, BoxWorld::T(ZRSQLite::kFallbackTextID));
            EXPECT_EQ(b->getTitleColorForState(gx::ControlState::Normal), gx::Color3B(80, 16, 5));
            EXPECT_FLOAT_EQ(b->getTitleLabelForState(gx::ControlState::Normal)->getFontSize(), 32);
        }
    }
}

TEST(SortPopup, ThaiCaptionsAreSmaller) {
    BoxWorld w;
    // Set before create, because the captions get their font size while the buttons are built.
    // Language 3 gives 26 where the grid test expects 32.
    ZRGameData::GetInst()->m_eLanguage = 3;
    layerPopupSort* popup = layerPopupSort::create(EPOPUP_SORT_TYPE_EQUIPMENT);
    ASSERT_NE(popup, nullptr);
    for (gx::ControlButton* b : popup->GetButtons())
        EXPECT_FLOAT_EQ(b->getTitleLabelForState(gx::ControlState::Normal)->getFontSize(), 26);
}

// Follows one press to the end: touch down, the zoom-out starts, the bound handler gets the
// button, and the popup leaves the scene and the static pointer once the zoom-out is over.
TEST(SortPopup, APressClosesThePopupAndHandsTheOptionsTagToTheList) {
    struct Press {
        EPOPUP_SORT_TYPE type;
        size_t option;
    };
    // The last option of three grids (8 of 0 to 8, 5 of 0 to 5, 1 of 0 to 1) and one from the
    // middle of the nine.
    const Press presses[] = {
        {EPOPUP_SORT_TYPE_GENERAL, 4},
        {EPOPUP_SORT_TYPE_GENERAL, 8},
        {EPOPUP_SORT_TYPE_MAKE_TREASURE, 5},
        {EPOPUP_SORT_TYPE_MATERIAL, 1},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(testing::Message() << p.type << " " << p.option);
        BoxWorld w;
        // The test holds the reference that new gives and drops it at the end of the pass, when
        // the popup is gone and no button can call the list any more.
        auto* list = new SortList();
        layerPopupSort* popup = layerPopupSort::create(p.type);
        ASSERT_NE(popup, nullptr);
        popup->SetEvent(list, gx::ControlEvent::TouchDown, GX_CONTROL(SortList::BtnSort));
        w.step();

        // Down and up are sent apart, since the handler is bound to TouchDown and the checks that
        // follow must run while the finger is still down.
        zrtest::touchDown(zrtest::nodeCentre(popup->GetButtons()[p.option]));
        EXPECT_EQ(list->tags, std::vector<int>{static_cast<int>(p.option)});
        // The zoom-out had begun when the list's handler ran.
        EXPECT_EQ(list->closing, std::vector<bool>{true});
        EXPECT_EQ(BoxWorld::effectPlays(0), 1u);
        // Lifting the finger on a popup that is already closing must not choose again; the count
        // of tags is checked once more at the end.
        zrtest::touchUp(zrtest::nodeCentre(popup->GetButtons()[p.option]));

        // At 0.2 s the popup is still shrinking and still remembered; by 0.35 s in all it must be
        // gone. A change to the length of the zoom-out has to keep between these two.
        w.advance(0.2f);
        ASSERT_EQ(layerPopupSort::s_playerMsgBox, popup);
        EXPECT_LT(popup->GetFrameNode()->getScale(), 1.0f);
        w.advance(0.15f);
        EXPECT_EQ(layerPopupSort::s_playerMsgBox, nullptr);
        EXPECT_TRUE(zrtest::findNodes<layerPopupSort>(w.scene()).empty());
        EXPECT_EQ(list->tags.size(), 1u);
        list->release();
    }
}

// Three inputs that choose nothing: a tap outside the panel, a tap in a gap of the panel, and the
// back key. Neither the list nor the screen below may hear of them.
TEST(SortPopup, TapsOutsideItsButtonsAndTheBackKeyLeaveItOpen) {
    BoxWorld w;
    zrtest::HandlerLog* screen = w.handlers();
    // The list's own sort button, under the popup.
    gx::ControlButton* below =
        ZR_Default::MakeIconButton(w.scene(), gx::Rect(0, 0, 1, 1), gx::Size(100, 100), gx::Point(60, 60));
    // Bound so that a tap falling through the popup leaves an entry in the screen's log.
    below->addHandler(screen, GX_CONTROL(zrtest::HandlerLog::A), gx::ControlEvent::TouchDown);
    auto* list = new SortList();
    layerPopupSort* popup = layerPopupSort::create(EPOPUP_SORT_TYPE_GENERAL);
    ASSERT_NE(popup, nullptr);
    popup->SetEvent(list, gx::ControlEvent::TouchDown, GX_CONTROL(SortList::BtnSort));
    w.step();

    // Below the panel, and on the panel between two buttons.
    zrtest::tap(gx::Point(60, 60));
    // x = 74.5 is the middle of the gap between two columns: buttons 131 wide at -2.5 and 151.5
    // end at 63 and begin at 86.
    zrtest::tap(gx::Point(320 + 74.5f, 480 + 94.5f));
    zrtest::pressBack();
    // Much longer than the zoom-out, so a closing started by mistake would have finished by now
    // and cleared the static pointer.
    w.advance(1.0f);
    EXPECT_TRUE(screen->calls.empty());
    EXPECT_TRUE(list->tags.empty());
    EXPECT_EQ(layerPopupSort::s_playerMsgBox, popup);
    EXPECT_EQ(popup->getParent(), w.scene());
    EXPECT_FLOAT_EQ(popup->GetFrameNode()->getScale(), 1.0f);
    EXPECT_EQ(BoxWorld::effectPlays(0), 0u);
    list->release();
}

TEST(SortPopup, OnlyTheLatestPopupIsRemembered) {
    BoxWorld w;
    layerPopupSort* first = layerPopupSort::create(EPOPUP_SORT_TYPE_EQUIPMENT);
    layerPopupSort* second = layerPopupSort::create(EPOPUP_SORT_TYPE_MATERIAL);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(layerPopupSort::s_playerMsgBox, second);

    // A type without options builds nothing and leaves the pointer alone.
    const size_t children = w.scene()->getChildren().size();
    // Callers can get null from create, and the scene and the remembered popup must then be as
    // they were.
    EXPECT_EQ(layerPopupSort::create(static_cast<EPOPUP_SORT_TYPE>(4)), nullptr);
    EXPECT_EQ(layerPopupSort::create(static_cast<EPOPUP_SORT_TYPE>(-1)), nullptr);
    EXPECT_EQ(w.scene()->getChildren().size(), children);
    EXPECT_EQ(layerPopupSort::s_playerMsgBox, second);

    // The older one going does not forget the newer.
    first->VisibleAction(false);
    // Long enough for the first popup to finish closing, as in the press test above.
    w.advance(0.35f);
    // A popup may clear the static pointer only while it points to itself. Otherwise the second
    // one would still be on screen with nobody able to reach it through the pointer.
    EXPECT_EQ(layerPopupSort::s_playerMsgBox, second);
    EXPECT_EQ(zrtest::findNodes<layerPopupSort>(w.scene()), std::vector<layerPopupSort*>{second});
}

} // namespace
