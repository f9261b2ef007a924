// The plain message box: one live instance, its layout for short and long
// texts, its open and close animations on the virtual clock, the order of
// its handlers and the touches it keeps from the screens below.

#include "BoxWorld.h"
#include "SceneQuery.h"
#include "TouchInput.h"

#include "ui/ZR_Default.h"
#include "ui/layerMsgBox.h"

#include "gx/scene/Scale9Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using zrtest::BoxWorld;

// Works on the shared instance, so calling it while a box is open fills that box again instead of
// adding a second one. A second caption is passed even for type 0, which hides that button.
layerMsgBox* OpenBox(int type, const char* title, const char* text, const char* b1 = "OK",
                     const char* b2 = "Back") {
    layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
    box->Init(type, title, text, b1, b2);
    return box;
}

// Position and size must each agree to within half a unit, which absorbs rounding in the drawn
// geometry.
bool Near(const gx::Rect& r, const gx::Rect& want) {
    return std::fabs(r.origin.x - want.origin.x) < 0.5f && std::fabs(r.origin.y - want.origin.y) < 0.5f &&
           std::fabs(r.size.width - want.size.width) < 0.5f &&
           std::fabs(r.size.height - want.size.height) < 0.5f;
}

// Compares the near and the far edges with half a unit of slack, so a rectangle that just touches
// the border still counts as inside.
bool Inside(const gx::Rect& inner, const gx::Rect& outer) {
    return inner.origin.x >= outer.origin.x - 0.5f && inner.origin.y >= outer.origin.y - 0.5f &&
           inner.origin.x + inner.size.width <= outer.origin.x + outer.size.width + 0.5f &&
           inner.origin.y + inner.size.height <= outer.origin.y + outer.size.height + 0.5f;
}

// boundingBox is in the parent's coordinates, so the parent converts the origin. The size is taken
// over as it is and misses any scale of the nodes above. It is therefore right only when the box
// is fully open, and the tests move the clock on before they use it. The node must have a parent.
gx::Rect WorldBox(const gx::Node* node) {
    gx::Rect b = node->boundingBox();
    const gx::Point o = node->getParent()->convertToWorldSpace(b.origin);
    return gx::Rect(o, b.size);
}

TEST(MsgBox, OneLiveBoxOnTheRunningSceneAtZOrder100) {
    BoxWorld w;
    EXPECT_FALSE(layerMsgBox::IsActive());
    layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(layerMsgBox::IsActive());
    EXPECT_EQ(layerMsgBox::sharedlayerMsgBox(), box);
    EXPECT_EQ(box->getParent(), w.scene());
    EXPECT_EQ(box->getZOrder(), layerMsgBox::kSceneZOrder);
    EXPECT_EQ(zrtest::findNodes<layerMsgBox>(w.scene()).size(), 1u);
    // Button 1 is on the right of button 2, both above the blocker.
    EXPECT_GT(box->GetButton1()->getPositionX(), box->GetButton2()->getPositionX());
    // The smaller number gets a touch first: the box's buttons at -5 come before the blocker at
    // -4, which in turn comes before screen buttons at -3 or higher.
    EXPECT_EQ(box->GetButton1()->getTouchPriority(), -5);
    EXPECT_EQ(box->GetBlockButton()->getTouchPriority(), -4);
    // Init has not been called yet, so this is the caption the box gives its button by itself.
    EXPECT_EQ(box->GetButton1()->getTitleForState(gx::ControlState::Normal), BoxWorld::T(1));
}

TEST(MsgBox, LayoutOfShortAndLongTexts) {
    struct Case {
        const char* name;
        const char* title;
        const char* text;
        const char* note;
    } cases[] = {
        {"nothing at all", "", "", nullptr},
        {"title only", "Notice", "", nullptr},
        {"short text", "Notice", "Saved.", nullptr},
        {"long text", "Notice",
         "The town hall has been upgraded and every building around it now produces more silver for "
         "the treasury, so come back later and collect it before it runs over.",
         nullptr},
        {"text and note", "Notice", "Saved.", "The next upgrade takes four hours."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxWorld w;
        layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
        if (c.note)
            box->Init(1, c.title, c.text, c.note, "OK", "Back");
        else
            box->Init(1, c.title, c.text, "OK", "Back");
        w.advance(0.5f); // fully open

        const gx::Size frame = box->GetOuterFrame()->getPreferredSize();
        // An empty text counts as zero whatever its label measures, while the title's height is
        // counted even when the title is empty.
        const float textH = *c.text ? box->GetTextLabel()->getContentSize().height : 0;
        const float noteH = c.note ? box->GetNoteLabel()->getContentSize().height + 20 : 0;
        const float titleH = box->GetTitleLabel()->getContentSize().height;
        // At least 300 x 220; otherwise the text's box and 80 across, the
        // labels and 142.5 down.
        EXPECT_FLOAT_EQ(frame.width, *c.text || c.note ? 480.0f : 300.0f);
        // With a title 30 high and a text 50 high the sum is 222.5, which just beats the minimum;
        // a text of 40 gives 212.5 and the frame stays at 220. A note adds its own height and a
        // gap of 20.
        EXPECT_FLOAT_EQ(frame.height, std::max(220.0f, titleH + textH + noteH + 142.5f));
        EXPECT_EQ(box->GetNoteLabel()->isVisible(), c.note != nullptr);

        // Drawn centred on the screen, with the labels and buttons inside it.
        const gx::Rect drawn = w.drawnRect("popup_002");
        // The screen's centre is (320, 480), so the smallest frame, 300 x 220, must start at (170,
        // 370).
        EXPECT_TRUE(
            Near(drawn, gx::Rect(320 - frame.width / 2, 480 - frame.height / 2, frame.width, frame.height)))
            << drawn.origin << " " << drawn.size.width << "x" << drawn.size.height;
        for (gx::Node* n :
             {static_cast<gx::Node*>(box->GetButton1()), static_cast<gx::Node*>(box->GetButton2()),
              static_cast<gx::Node*>(box->GetTitleLabel())})
            EXPECT_TRUE(Inside(WorldBox(n), drawn)) << n->describe();
        if (*c.text) {
            EXPECT_TRUE(Inside(WorldBox(box->GetTextLabel()), drawn));
        }
        // The buttons sit below the text, and the text below the title.
        EXPECT_LT(WorldBox(box->GetButton1()).origin.y + 50, WorldBox(box->GetTextLabel()).origin.y + 1);
        if (*c.text) {
            EXPECT_LE(WorldBox(box->GetTextLabel()).origin.y + textH,
                      WorldBox(box->GetTitleLabel()).origin.y + 0.5f);
        }
    }
}

TEST(MsgBox, ALongerTextGrowsTheBoxByItsExtraHeight) {
    BoxWorld w;
    // Two lines: already taller than the 220 minimum.
    layerMsgBox* box = OpenBox(0, "Notice", "One line.\nTwo lines.");
    const float shortH = box->GetOuterFrame()->getPreferredSize().height;
    const float shortText = box->GetTextLabel()->getContentSize().height;
    box->Init(0, "Notice", "One line.\nTwo lines.\nThree lines.\nFour lines.\nFive lines.", "OK", nullptr);
    const float longText = box->GetTextLabel()->getContentSize().height;
    // If the first box sat at the minimum, part of the extra text would vanish in the spare room
    // and the frame would grow by less than the text. This check keeps the sum below meaningful.
    ASSERT_GT(shortH, 220);
    ASSERT_GT(longText, shortText);
    EXPECT_FLOAT_EQ(box->GetOuterFrame()->getPreferredSize().height, shortH + (longText - shortText));
}

TEST(MsgBox, ALongCaptionWidensItsButton) {
    BoxWorld w;
    layerMsgBox* box = OpenBox(1, "Notice", "Go?", "OK", "No");
    EXPECT_EQ(box->GetButton1()->getPreferredSize(), gx::Size(100, 50));
    EXPECT_EQ(box->GetButton2()->getPreferredSize(), gx::Size(100, 50));

    const char* wide = "Go to the shop now";
    box->Init(1, "Notice", "Go?", wide, wide);
    const float caption =
        box->GetButton1()->getTitleLabelForState(gx::ControlState::Normal)->getContentSize().width;
    // The caption must be wider than the normal 100, or the button would keep its usual width and
    // the next lines would prove nothing.
    ASSERT_GT(caption, 100);
    EXPECT_FLOAT_EQ(box->GetButton1()->getPreferredSize().width, caption);
    // The two buttons follow different rules: button 1 is exactly as wide as its caption and
    // button 2 is 20 wider. A caption of 150 gives 150 and 170.
    EXPECT_FLOAT_EQ(box->GetButton2()->getPreferredSize().width, caption + 20);
    w.advance(0.5f);
    EXPECT_NEAR(WorldBox(box->GetButton1()).size.width, caption, 0.5f);
    // The two stay apart: x = W / 3 - (button 1 width) / 2.
    const float W = box->GetOuterFrame()->getPreferredSize().width;
    EXPECT_FLOAT_EQ(box->GetButton1()->getPositionX(), W / 3 - caption / 2);
    // Button 2 mirrors button 1, so its place also comes from the width of button 1 and not from
    // its own. For a frame of 480 and a caption of 150 the two are at 85 and -85.
    EXPECT_FLOAT_EQ(box->GetButton2()->getPositionX(), -(W / 3 - caption / 2));
}

TEST(MsgBox, OneButtonOrTwoByType) {
    BoxWorld w;
    layerMsgBox* box = OpenBox(0, "Notice", "Saved.");
    EXPECT_FALSE(box->GetButton2()->isVisible());
    // A single button moves to the middle of the box. The next Init, on the same box, must undo
    // both this and the hiding of button 2.
    EXPECT_FLOAT_EQ(box->GetButton1()->getPositionX(), 0);
    box->Init(1, "Notice", "Sure?", "Yes", "No");
    EXPECT_TRUE(box->GetButton2()->isVisible());
    EXPECT_EQ(box->GetButton2()->getTitleForState(gx::ControlState::Normal), "No");

    // The note form: type 0 hides button 2 at once.
    box->Init(0, "Notice", "Saved.", "A note", "OK", "unused");
    EXPECT_FALSE(box->GetButton2()->isVisible());
    EXPECT_EQ(box->GetNoteLabel()->getString(), "A note");
    // And a form without a note afterwards hides the old one.
    box->Init(0, "Notice", "Saved.", "OK", nullptr);
    EXPECT_FALSE(box->GetNoteLabel()->isVisible());
    // The old note has to be emptied as well as hidden, so that nothing of it is left on the
    // reused box.
    EXPECT_EQ(box->GetNoteLabel()->getString(), "");
}

TEST(MsgBox, ColoursGoToTheirLabelOnly) {
    BoxWorld w;
    layerMsgBox* box = OpenBox(0, "Notice", "Saved.");
    const gx::Color3B red(255, 0, 0);
    box->SetColor(ELAYER_MSG_BOX_TEXT_TITLE, red);
    EXPECT_EQ(box->GetTitleLabel()->getColor(), red);
    // The title is drawn with a second label as its shadow. SetColor must leave that one black, or
    // the shadow would take on the title's colour.
    EXPECT_EQ(box->GetTitleShadowLabel()->getColor(), gx::Color3B::black());
    box->SetColor(ELAYER_MSG_BOX_TEXT_NOTE, red);
    EXPECT_EQ(box->GetNoteLabel()->getColor(), red);
    EXPECT_EQ(box->GetTextLabel()->getColor(), gx::Color3B::white());
    // A number that belongs to no label must be ignored without changing the labels there are.
    box->SetColor(7, red); // no such label
    EXPECT_EQ(box->GetTextLabel()->getColor(), gx::Color3B::white());
}

TEST(MsgBox, OpensFromATenthToFullSizeInThreeTenthsWhileFadingIn) {
    BoxWorld w;
    layerMsgBox* box = OpenBox(0, "Notice", "Saved.");
    gx::Node* frame = box->GetFrameNode();
    // Read before the clock moves, so Init itself must set the starting scale and opacity.
    // Otherwise the box could show at full size for a moment.
    EXPECT_FLOAT_EQ(frame->getScale(), 0.1f);
    EXPECT_EQ(box->GetOuterFrame()->getOpacity(), 0);

    w.advance(0.15f);
    // Ease-out of rate 5: t^(1/5) of the way at time fraction t.
    EXPECT_NEAR(frame->getScale(), 0.1f + 0.9f * std::pow(0.5f, 0.2f), 0.01f);
    EXPECT_NEAR(box->GetOuterFrame()->getOpacity(), 128, 3);
    w.advance(0.15f);
    EXPECT_FLOAT_EQ(frame->getScale(), 1.0f);
    EXPECT_EQ(box->GetOuterFrame()->getOpacity(), 255);
}

TEST(MsgBox, PressingAButtonShrinksTheBoxFor03SecondsThenRemovesIt) {
    for (int type : {0, 1}) {
        SCOPED_TRACE(type);
        BoxWorld w;
        layerMsgBox* box = OpenBox(type, "Notice", "Saved.");
        w.advance(0.5f);
        // Only the press is sent, without a release, which shows that closing starts as soon as
        // the finger goes down.
        zrtest::touchDown(zrtest::nodeCentre(box->GetButton1()));
        EXPECT_EQ(BoxWorld::effectPlays(0), 1u);
        w.advance(0.15f);
        EXPECT_TRUE(layerMsgBox::IsActive());
        EXPECT_LT(box->GetFrameNode()->getScale(), 1.0f);
        EXPECT_GT(box->GetFrameNode()->getScale(), 0.1f);
        EXPECT_LT(box->GetOuterFrame()->getOpacity(), 255);
        // Together with the 0.15 s before, this passes the 0.3 s of the animation. The box is gone
        // afterwards, so the checks below ask the class and the scene and do not use the box
        // pointer.
        w.advance(0.2f);
        EXPECT_FALSE(layerMsgBox::IsActive());
        EXPECT_TRUE(zrtest::findNodes<layerMsgBox>(w.scene()).empty());
        // Ends the touch that is still down, so the next round starts with no finger on the
        // screen.
        zrtest::touchUp(gx::Point(320, 480));
        // The next box is a fresh one.
        EXPECT_NE(layerMsgBox::sharedlayerMsgBox(), nullptr);
    }
}

// The clock does not move between the press and the checks, so the box must leave the scene within
// the press itself. It is pressed on button 2 to show that this button closes the box too.
TEST(MsgBox, TypeTwoIsRemovedAtOnce) {
    BoxWorld w;
    layerMsgBox* box = OpenBox(2, "Quit?", "Leave the game?", "Yes", "No");
    w.advance(0.5f);
    zrtest::touchDown(zrtest::nodeCentre(box->GetButton2()));
    EXPECT_FALSE(layerMsgBox::IsActive());
    EXPECT_TRUE(zrtest::findNodes<layerMsgBox>(w.scene()).empty());
    EXPECT_TRUE(w.drawnWith("popup_002").empty());
    zrtest::touchUp(gx::Point(320, 480));
}

TEST(MsgBox, TheDefaultCloseRunsBeforeTheCallersHandlers) {
    // Records what the box looks like at the moment the handler runs, since the order of the two
    // closing steps cannot be seen after the tap is over.
    struct Seen : gx::Ref {
        std::vector<std::string> order;
        bool closing = false;
        bool visible = true;
        void Yes(gx::Ref*, unsigned) {
            order.push_back("yes");
            // Reads the static pointer directly. sharedlayerMsgBox() makes a new box when there is
            // none, which would hide the fact that the old one has gone.
            layerMsgBox* box = layerMsgBox::s_playerMsgBox;
            closing = box && box->GetFrameNode()->numberOfRunningActions() > 0;
            // Counts as not visible both when the box has been hidden and when the pointer is
            // already null.
            visible = box && box->isVisible();
        }
        void No(gx::Ref*, unsigned) { order.push_back("no"); }
    };
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        BoxWorld w;
        Seen* seen = new Seen();
        layerMsgBox* box = OpenBox(type, "Buy?", "Spend 30 gold?", "Yes", "No");
        // The first handler goes to button 1 and the second to button 2. They are added to the
        // box's own closing step and do not replace it.
        box->SetEvent(seen, gx::ControlEvent::TouchDown, GX_CONTROL(Seen::Yes), GX_CONTROL(Seen::No));
        w.advance(0.5f);
        zrtest::tapNode(box->GetButton1());
        EXPECT_EQ(seen->order, std::vector<std::string>{"yes"});
        // The box was already on its way out when the handler ran.
        if (type == 1)
            EXPECT_TRUE(seen->closing);
        else
            EXPECT_FALSE(seen->visible);
        // Two handlers answer the same press, but the sound must play once.
        EXPECT_EQ(BoxWorld::effectPlays(0), 1u);
        // Gives up the reference that came with new, after the last read of what was recorded.
        seen->release();
    }
}

TEST(MsgBox, InitClearsTheHandlersOfEveryEvent) {
    // The exit dialog binds its "quit" to touch-up-inside; an error box
    // shown on the same instance must not quit when its OK is pressed.
    BoxWorld w;
    zrtest::HandlerLog* hub = w.handlers();
    layerMsgBox* box = OpenBox(2, "Quit?", "Leave the game?", "Yes", "No");
    box->SetEvent(hub, gx::ControlEvent::TouchUpInside, GX_CONTROL(zrtest::HandlerLog::A),
                  GX_CONTROL(zrtest::HandlerLog::B));
    // Several events can be bound in one call by joining them with |. Together with the call
    // above, three events now have a handler that Init has to remove.
    box->SetEvent(hub, gx::ControlEvent::TapWithoutDrag | gx::ControlEvent::TouchUpOutside,
                  GX_CONTROL(zrtest::HandlerLog::A));
    // Fills the box that is already open instead of making another; the two checks below confirm
    // this by the same pointer and the new title.
    ZRGameData::GetInst()->RequestErrorRetryMsg();
    ASSERT_EQ(layerMsgBox::sharedlayerMsgBox(), box);
    EXPECT_EQ(box->GetTitleLabel()->getString(), BoxWorld::T(3557));
    w.advance(0.5f);
    // The tap sends both press and release, so a leftover touch-up-inside handler would get its
    // chance to run.
    zrtest::tapNode(box->GetButton1());
    w.advance(0.5f);
    EXPECT_TRUE(hub->calls.empty());
    EXPECT_FALSE(layerMsgBox::IsActive()); // the default close still works
}

TEST(MsgBox, InitWhileClosingKeepsTheSameBoxOnScreen) {
    BoxWorld w;
    layerMsgBox* box = OpenBox(0, "Notice", "First.");
    w.advance(0.5f);
    zrtest::tapNode(box->GetButton1());
    // Only 0.1 s of the 0.3 s closing time has passed, so the box still exists but is due to be
    // removed.
    w.advance(0.1f);
    ASSERT_TRUE(layerMsgBox::IsActive());
    layerMsgBox* again = layerMsgBox::sharedlayerMsgBox();
    EXPECT_EQ(again, box);
    again->Init(0, "Notice", "Second.", "OK", nullptr);
    // Far longer than the closing takes. If Init left the old shrinking or the removal at its end
    // in place, the box would be gone or too small by now.
    w.advance(1.0f);
    EXPECT_TRUE(layerMsgBox::IsActive());
    EXPECT_EQ(zrtest::findNodes<layerMsgBox>(w.scene()).size(), 1u);
    EXPECT_FLOAT_EQ(box->GetFrameNode()->getScale(), 1.0f);
    EXPECT_EQ(box->GetOuterFrame()->getOpacity(), 255);
    EXPECT_EQ(box->GetTextLabel()->getString(), "Second.");

    // A type-2 box re-opened from its own handler comes back too.
    box->Init(2, "Quit?", "Leave?", "Yes", "No");
    w.advance(0.5f);
    struct Reopen : gx::Ref {
        // The box's own close has already run when this is called, so Init must make the box
        // visible again and not only change its texts.
        void Again(gx::Ref*, unsigned) {
            layerMsgBox::sharedlayerMsgBox()->Init(0, "Notice", "Third.", "OK", nullptr);
        }
    };
    Reopen* reopen = new Reopen();
    box->SetEvent(reopen, gx::ControlEvent::TouchDown, GX_CONTROL(Reopen::Again));
    zrtest::tapNode(box->GetButton1());
    w.advance(0.5f);
    ASSERT_TRUE(layerMsgBox::IsActive());
    // Goes through the static pointer and not through box, so the check does not depend on the
    // earlier instance still being the live one.
    EXPECT_TRUE(layerMsgBox::s_playerMsgBox->isVisible());
    EXPECT_EQ(layerMsgBox::s_playerMsgBox->GetTextLabel()->getString(), "Third.");
    reopen->release();
}

TEST(MsgBox, TouchesBelowTheBoxAreBlocked) {
    BoxWorld w;
    zrtest::HandlerLog* screen = w.handlers();
    // Screen buttons at the usual priorities, in a corner the box does not cover.
    std::vector<gx::ControlButton*> buttons;
    // -4 equals the blocker's own priority, so the blocker must also win a tie. The four buttons
    // lie on top of each other, and one tap tries them all.
    for (int priority : {0, 1, -3, -4}) {
        gx::ControlButton* b = ZR_Default::MakeIconButton(w.scene(), gx::Rect(0, 0, 1, 1), gx::Size(100, 100),
                                                          gx::Point(60, 60));
        b->setTouchPriority(priority);
        b->addHandler(screen, GX_CONTROL(zrtest::HandlerLog::A), gx::ControlEvent::TouchDown);
        buttons.push_back(b);
    }
    w.step();
    layerMsgBox* box = OpenBox(0, "Notice", "Saved.");
    w.advance(0.5f);
    zrtest::tap(gx::Point(60, 60));
    // A corner with no button of the screen, where a tap must pass without any effect.
    zrtest::tap(gx::Point(600, 900));
    EXPECT_TRUE(screen->calls.empty());

    // The box's own button still works, and once it is gone the screen does too.
    zrtest::tapNode(box->GetButton1());
    w.advance(0.5f);
    ASSERT_FALSE(layerMsgBox::IsActive());
    zrtest::tap(gx::Point(60, 60));
    // The button that takes the touch keeps it, so one tap on the four stacked buttons gives one
    // call and not four.
    EXPECT_EQ(screen->calls.size(), 1u);
}

} // namespace
