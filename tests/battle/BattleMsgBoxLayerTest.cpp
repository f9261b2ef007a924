// The battle message box: its buttons by type, which of them close the box,
// the texts and the touches it swallows.

#include "DatabaseWorld.h"
#include "SceneQuery.h"
#include "TouchInput.h"

#include "battle/BattleMsgBoxLayer.h"
#include "ui/DisplayText.h"
#include "ui/ShadowLabel.h"

#include "gx/scene/Director.h"
#include "gx/scene/Layer.h"
#include "gx/scene/Scene.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Counts its handlers' calls and the touches that reach it.
class Counter : public gx::Layer {
public:
    static Counter* create() {
        auto* c = new Counter();
        c->init();
        c->autorelease();
        return c;
    }
    // The three handlers have the shape GX_CONTROL binds and ignore both arguments; the tests need
    // only the number of calls.
    void Yes(gx::Ref*, unsigned) { ++yes; }
    void No(gx::Ref*, unsigned) { ++no; }
    void OK(gx::Ref*, unsigned) { ++ok; }
    bool onTouchBegan(gx::Touch*) override {
        ++touches;
        return true;
    }
    int yes = 0, no = 0, ok = 0, touches = 0;
};

class BattleMsgBox : public ::testing::Test {
protected:
    // The counter lies under the box and takes touches itself, so a touch that the box lets
    // through shows up in its count.
    void SetUp() override {
        scene = w.runScene();
        counter = Counter::create();
        counter->setTouchEnabled(true);
        counter->setTouchPriority(10);
        scene->addChild(counter);
    }
    // Adds the box above the counter and steps once, so that it is up before a test taps it.
    BattleMsgBoxLayer* Show(BattleMsgBoxType type) {
        BattleMsgBoxLayer* box = BattleMsgBoxLayer::create(type, true);
        scene->addChild(box, 100);
        w.step();
        return box;
    }
    // Compares the pointer with the boxes found in the scene and does not read through it, so it
    // may be asked about a box that has closed and been freed.
    bool InScene(BattleMsgBoxLayer* box) {
        for (BattleMsgBoxLayer* b : zrtest::findNodes<BattleMsgBoxLayer>(scene))
            if (b == box)
                return true;
        return false;
    }

    zrtest::DatabaseWorld w;
    gx::Scene* scene = nullptr;
    Counter* counter = nullptr;
};

TEST_F(BattleMsgBox, ButtonsByType) {
    struct {
        BattleMsgBoxType type;
        bool yes, no, ok;
    } cases[] = {
        {BattleMsgBoxType_YesNo, true, true, false},
        {BattleMsgBoxType_OK, false, false, true},
        {BattleMsgBoxType_NetworkError, false, false, true},
        {BattleMsgBoxType(7), false, false, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.type);
        BattleMsgBoxLayer* box = BattleMsgBoxLayer::create(c.type, true);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetYesButton() != nullptr, c.yes);
        EXPECT_EQ(box->GetNoButton() != nullptr, c.no);
        EXPECT_EQ(box->GetOKButton() != nullptr, c.ok);
        const gx::Size win = gx::Director::getInstance()->getWinSize();
        // The second argument of create puts the box in the middle of the window. Without it the
        // box stays at (0, 0), as the network box below does.
        EXPECT_EQ(box->getPosition(), gx::Point(win.width / 2, win.height / 2));
    }
    BattleMsgBoxLayer* network = BattleMsgBoxLayer::create(BattleMsgBoxType_NetworkError, false);
    EXPECT_EQ(network->getPosition(), gx::Point(0, 0));
    // The network box brings its own title and message; nothing has set them here.
    EXPECT_EQ(network->GetTitleLabel()->getString(), ZRUI::DisplayText(3557));
    EXPECT_EQ(network->GetMessageLabel()->getString(), ZRUI::DisplayText(3665));
}

TEST_F(BattleMsgBox, OKAndNoCloseAndRunTheHandlerYesOnlyRunsIt) {
    BattleMsgBoxLayer* ok = Show(BattleMsgBoxType_OK);
    ok->SetOKButtonHandler(counter, GX_CONTROL(Counter::OK));
    // The box closes itself on OK, so the handler has no closing to do.
    zrtest::tapNode(ok->GetOKButton());
    EXPECT_EQ(counter->ok, 1);
    EXPECT_FALSE(InScene(ok));

    BattleMsgBoxLayer* yesNo = Show(BattleMsgBoxType_YesNo);
    yesNo->SetYesButtonHandler(counter, GX_CONTROL(Counter::Yes));
    yesNo->SetNoButtonHandler(counter, GX_CONTROL(Counter::No));
    // Yes runs its handler and leaves the box up, which is why the same box can still be answered
    // with No below.
    zrtest::tapNode(yesNo->GetYesButton());
    EXPECT_EQ(counter->yes, 1);
    EXPECT_TRUE(InScene(yesNo)) << "Yes leaves the closing to its handler";
    zrtest::tapNode(yesNo->GetNoButton());
    EXPECT_EQ(counter->no, 1);
    EXPECT_FALSE(InScene(yesNo));
    EXPECT_EQ(counter->touches, 0) << "the box swallowed every touch";

    // Gone: the screen below takes touches again.
    zrtest::tap(gx::Point(320, 480));
    EXPECT_EQ(counter->touches, 1);
}

TEST_F(BattleMsgBox, TheOKOfBothOKBoxesRunsItsHandlerOnceAndCloses) {
    for (BattleMsgBoxType type : {BattleMsgBoxType_OK, BattleMsgBoxType_NetworkError}) {
        SCOPED_TRACE(type);
        // Both types share one counter, so it starts again from 0 for the second.
        counter->ok = 0;
        BattleMsgBoxLayer* box = Show(type);
        box->SetOKButtonHandler(counter, GX_CONTROL(Counter::OK));
        // Handlers of the buttons the box does not have bind nothing.
        box->SetYesButtonHandler(counter, GX_CONTROL(Counter::Yes));
        box->SetNoButtonHandler(counter, GX_CONTROL(Counter::No));
        zrtest::tapNode(box->GetOKButton());
        EXPECT_EQ(counter->ok, 1);
        EXPECT_FALSE(InScene(box));
        // A further frame would bring out a second call that was merely queued by the tap.
        w.step();
        EXPECT_EQ(counter->ok, 1);
        EXPECT_EQ(counter->yes + counter->no, 0);
    }
}

TEST_F(BattleMsgBox, TextsAndTheSubMessage) {
    BattleMsgBoxLayer* box = Show(BattleMsgBoxType_OK);
    box->SetTitleAndMessage("Error !", "Too few AP", nullptr);
    EXPECT_EQ(box->GetTitleLabel()->getString(), "Error !");
    EXPECT_EQ(box->GetMessageLabel()->getString(), "Too few AP");
    // The message sits at 15 while there is no sub-message. Setting one lifts it by 25 to 40,
    // which makes room for the line below it.
    EXPECT_FLOAT_EQ(box->GetMessageLabel()->getPosition().y, 15);
    box->SetSubMessageWithColor("-3012", gx::Color3B(255, 0, 0));
    EXPECT_EQ(box->GetSubMessageLabel()->getString(), "-3012");
    EXPECT_FLOAT_EQ(box->GetMessageLabel()->getPosition().y, 40);
    // Passing null keeps the title already shown, so a caller need not know the old text to leave
    // it alone.
    box->SetTitleWithColor(nullptr, gx::Color3B(0, 0, 0));
    EXPECT_EQ(box->GetTitleLabel()->getString(), "Error !") << "a null text changes nothing";
    // Touches anywhere on the screen stop at the box.
    zrtest::tap(gx::Point(20, 20));
    EXPECT_EQ(counter->touches, 0);
}

} // namespace
