// The AP and BP potion boxes against the veteran: the stocks shown once they
// came (three, or fewer), picking, the full-points refusal read from the
// clock, a use that stores the points and counts the potion out, failures
// that change nothing, and the caller's handler: replaced by the next
// caller, dropped on close, never reaching a screen that left.

#include "../town/EtcScreenWorld.h"
#include "../ui/CellKit.h"

#include "ZRTextFill.h"
#include "shop/layerPotionAPMsgBox.h"
#include "shop/layerPotionBPMsgBox.h"
#include "ui/DisplayText.h"
#include "ui/ZRLayer.h"
#include "zrserver/Fault.h"

#include "gx/core/Create.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using zrserver::Fault;
using zrtest::EtcScreenWorld;

// Expected texts are looked up by their id, so the tests check which text is shown and do not
// depend on its wording.
std::string T(int id) {
    return ZRUI::DisplayText(id);
}

// Describes one of the two boxes so that the same test body can run on both. The kinds are the
// potion numbers in slot order; the number of the picked slot is what a use sends to the server.
struct Twin {
    const char* name;
    std::function<layerPotionMsgBox*()> open;
    std::function<layerPotionMsgBox*()> live;
    const char* stockPath;
    int title;
    std::vector<int> counts; // the veteran's
    std::vector<int> kinds;
};

// The order matters: tests take entry 0 as AP and entry 1 as BP. Each box has one empty slot, slot
// 1 for AP and slot 2 for BP, so tests pick slot 0 for AP and slot 1 for BP when they need a
// potion to drink.
const Twin kTwins[] = {
    {"AP",
     [] { return layerPotionAPMsgBox::sharedMsgBox(); },
     [] { return layerPotionAPMsgBox::s_playerMsgBox; },
     layerPotionAPMsgBox::kStockPath,
     3779,
     {2, 0, 5},
     {1, 2, 3}},
    {"BP",
     [] { return layerPotionBPMsgBox::sharedMsgBox(); },
     [] { return layerPotionBPMsgBox::s_playerMsgBox; },
     layerPotionBPMsgBox::kStockPath,
     3780,
     {1, 3, 0},
     {4, 5, 6}},
};

// Logs in and opens the hub before a test begins. A constructor cannot use ASSERT, so the result
// of the login is kept in ready and each test asserts it first.
struct PotionWorld : EtcScreenWorld {
    bool ready = false;
    PotionWorld() {
        ready = loginVeteran();
        openQuietHub(ESELECT_OFFICE_LAYER_NONE);
    }
    // Advances until the game data is no longer waiting for a reply. Anything a reply changes may
    // only be checked after this.
    void settleReplies() {
        advanceUntilReplies([&] { return !data()->m_bWaiting; });
    }
    gx::Scene* scene() { return gx::Director::getInstance()->getRunningScene(); }
    // The twin's box with its stocks shown.
    layerPotionMsgBox* openBox(const Twin& t) {
        // InitData sends the stock request and the box is complete only when the reply is in, so
        // the order is open, InitData, settle. A null box is passed on for the test to assert.
        layerPotionMsgBox* box = t.open();
        if (!box)
            return nullptr;
        box->InitData();
        settleReplies();
        return box;
    }
    void tapSlot(layerPotionMsgBox* box, int slot) { zrtest::tapNode(box->GetSlotButton(slot)); }
    // AP or BP this far below the cap, read now.
    void pointsBelowCap(bool ap, int below) {
        ZRGameData* d = data();
        // Points grow with the time passed since they were read. Stamping them with the present
        // moment makes the distance to the cap exactly the one asked for.
        const long now = d->m_GlobalTimer.NowTime();
        if (ap) {
            // The AP cap is a value in the player's data, the BP cap a constant, so the two
            // branches cannot share one formula.
            d->mem_ap = d->max_ap - below;
            d->ap_time = now;
        } else {
            d->mem_bp = ZRGameData::kMaxBP - below;
            d->bp_time = now;
        }
    }
};

TEST(PotionBoxes, EachBoxShowsItsThreeStocksOnceTheyCame) {
    for (const Twin& t : kTwins) {
        SCOPED_TRACE(t.name);
        PotionWorld w;
        ASSERT_TRUE(w.ready);
        // Drops the requests of the login and the hub, so that those counted below come from the
        // box alone.
        w.server().clearRecord();
        layerPotionMsgBox* box = t.open();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getParent(), w.scene());
        EXPECT_EQ(box->getZOrder(), layerPotionMsgBox::kSceneZOrder);
        box->InitData();
        EXPECT_FALSE(box->isVisible()) << "hidden until the stocks come";
        w.settleReplies();
        EXPECT_TRUE(box->isVisible());
        const auto sent = w.server().requestsTo(t.stockPath);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].body, "");
        // For AP the counts 2, 0, 5 give the opacities 255, kEmptyOpacity, 255: an empty potion is
        // still drawn, only fainter.
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(box->GetCount(i), t.counts[i]);
            EXPECT_EQ(box->GetPotionKind(i), t.kinds[i]);
            EXPECT_EQ(box->GetCountLabel(i)->getString(), std::to_string(t.counts[i]));
            EXPECT_EQ(box->GetPicture(i)->getOpacity(), t.counts[i] ? 255 : layerPotionMsgBox::kEmptyOpacity);
        }
        // The title has no getter, so every label below the box is searched for its text.
        bool title = false;
        for (gx::Label* label : zrtest::findNodes<gx::Label>(box))
            title |= label->getString() == T(t.title);
        EXPECT_TRUE(title);
        EXPECT_FALSE(box->GetUseButton()->isEnabled()) << "nothing picked yet";
        // A selection of -1 means that no slot is picked.
        EXPECT_EQ(box->GetSelected(), -1);
    }
}

TEST(PotionBoxes, FewerThanThreeStocksLeaveTheOtherSlotsEmpty) {
    PotionWorld w;
    ASSERT_TRUE(w.ready);
    // One stock only, with its numbers written as strings: potion 1 with a count of 4. It fills
    // slot 0, and the remaining slots must fall back to count 0 and kind 0.
    w.server().addJson(layerPotionAPMsgBox::kStockPath,
                       R"({"result":1,"portion_data":[{"ptn_sq":"1","ptn_cnt":"4"}]})", true);
    layerPotionMsgBox* box = w.openBox(kTwins[0]);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetCount(0), 4);
    for (int i : {1, 2}) {
        EXPECT_EQ(box->GetCount(i), 0);
        EXPECT_EQ(box->GetPotionKind(i), 0);
        EXPECT_EQ(box->GetPicture(i)->getOpacity(), layerPotionMsgBox::kEmptyOpacity);
    }
    // A tap on a slot without stock must neither select it nor wake the use button.
    w.tapSlot(box, 2);
    EXPECT_EQ(box->GetSelected(), -1);
    EXPECT_FALSE(box->GetUseButton()->isEnabled());
    w.server().addJson(layerPotionAPMsgBox::kStockPath, R"({"result":1,"portion_data":[]})", true);
    // The same box is asked for its stocks again, this time with an empty list, which must be
    // accepted as a valid reply.
    box->InitData();
    w.settleReplies();
    EXPECT_FALSE(box->GetUseButton()->isEnabled()) << "all three empty";
}

TEST(PotionBoxes, PickingAnEmptyPotionKeepsTheChoiceBefore) {
    PotionWorld w;
    ASSERT_TRUE(w.ready);
    layerPotionMsgBox* box = w.openBox(kTwins[0]);
    ASSERT_NE(box, nullptr);
    w.tapSlot(box, 0);
    EXPECT_EQ(box->GetSelected(), 0);
    EXPECT_TRUE(box->GetSelectMark()->isVisible());
    // The mark moves to the picked slot: -155 is slot 0 and 131 is slot 2. Checking it beside
    // GetSelected shows that the picture and the selection agree.
    EXPECT_FLOAT_EQ(box->GetSelectMark()->getPositionX(), -155);
    EXPECT_TRUE(box->GetUseButton()->isEnabled());
    // Slot 1 of the AP box has a count of 0, so the tap is ignored and both the selection and the
    // mark stay on slot 0.
    w.tapSlot(box, 1);
    EXPECT_EQ(box->GetSelected(), 0);
    EXPECT_FLOAT_EQ(box->GetSelectMark()->getPositionX(), -155);
    w.tapSlot(box, 2);
    EXPECT_EQ(box->GetSelected(), 2);
    EXPECT_FLOAT_EQ(box->GetSelectMark()->getPositionX(), 131);
}

// Goes around the cap from both sides: exactly at it, one below it, and below it when stored but
// grown up to it since. The last case fails if the box compares the stored number without adding
// what the elapsed time brought.
TEST(PotionBoxes, PointsAtTheirCapAsTheClockReadsThemRefuseTheUse) {
    struct Case {
        const char* name;
        size_t twin;
        int below;
        long since; // seconds since the points were read
        bool refused;
    };
    const Case cases[] = {
        {"AP at the maximum", 0, 0, 0, true},
        {"AP a hundredth below", 0, 1, 0, false},
        {"AP below, but grown to the maximum since", 0, 100, 200, true},
        {"BP 3,599", 1, 1, 0, false},
        {"BP 3,600", 1, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PotionWorld w;
        ASSERT_TRUE(w.ready);
        const Twin& t = kTwins[c.twin];
        layerPotionMsgBox* box = w.openBox(t);
        ASSERT_NE(box, nullptr);
        // Picks a slot that has stock in each box, so a missing request can only come from the
        // refusal and not from an empty choice.
        w.tapSlot(box, c.twin == 0 ? 0 : 1);
        w.pointsBelowCap(c.twin == 0, c.below);
        // Moves the reading into the past instead of advancing the clock. With 100 missing and 200
        // seconds gone, the points count as full although mem_ap still says otherwise.
        if (c.twin == 0)
            w.data()->ap_time -= c.since;
        w.server().clearRecord();
        zrtest::tapNode(box->GetUseButton());
        w.settleReplies();
        // A refusal is decided before anything is sent: it shows a message and the server sees no
        // request.
        EXPECT_EQ(w.server().requestsTo(layerPotionMsgBox::kUsePath).size(), c.refused ? 0u : 1u);
        if (c.refused) {
            EXPECT_EQ(w.boxTitle(), T(3554));
            EXPECT_EQ(w.boxText(), T(3636));
        }
    }
}

TEST(PotionBoxes, AUseStoresTheReplysPointsAndCountsThePotionOut) {
    for (const Twin& t : kTwins) {
        SCOPED_TRACE(t.name);
        PotionWorld w;
        ASSERT_TRUE(w.ready);
        // Tells the twins apart by address, since the loop variable refers to the array element
        // itself.
        const bool ap = &t == &kTwins[0];
        layerPotionMsgBox* box = w.openBox(t);
        ASSERT_NE(box, nullptr);
        const int slot = ap ? 0 : 1;
        w.tapSlot(box, slot);
        // Well below the cap, so that the use is not refused.
        w.pointsBelowCap(ap, 500);
        w.server().clearRecord();
        zrtest::tapNode(box->GetUseButton());
        w.settleReplies();
        const auto sent = w.server().requestsTo(layerPotionMsgBox::kUsePath);
        ASSERT_EQ(sent.size(), 1u);
        // The body carries the kind of the potion and not its slot: slot 0 of AP sends 1, slot 1
        // of BP sends 5.
        EXPECT_EQ(sent[0].body, "fm_ptn_sq=" + std::to_string(t.kinds[slot]));
        ZRGameData* data = w.data();
        if (ap) {
            // The points come from the reply as a total and are not added to what was there. The
            // stored time and the date text are the same moment, once in seconds and once in UTC.
            EXPECT_EQ(data->mem_ap, 4600);
            EXPECT_EQ(data->ap_time, 1767225660);
            EXPECT_EQ(data->ap_dttm, "2026-01-01 00:01:00");
        } else {
            EXPECT_EQ(data->mem_bp, 3600);
            EXPECT_EQ(data->bp_time, 1767225660);
            EXPECT_EQ(data->bp_dttm, "2026-01-01 00:01:00");
        }
        EXPECT_EQ(w.boxTitle(), T(3554));
        // Opening again returns the box that is still up, so this only reads the potion names. The
        // name of the drunk potion is filled into the message.
        EXPECT_EQ(w.boxText(), ZRUTIL::FillText(T(3783), {T(t.open()->GetKind().nameTexts[slot])}));
        // The count drops by one without a new stock request: 2 becomes 1 for AP, 3 becomes 2 for
        // BP.
        EXPECT_EQ(box->GetCount(slot), t.counts[slot] - 1);
        EXPECT_EQ(box->GetCountLabel(slot)->getString(), std::to_string(t.counts[slot] - 1));
        EXPECT_TRUE(box->isVisible()) << "the box stays open";
        // Takes away the message about the use, which would otherwise still be up when the use
        // button is tapped next.
        w.closeBox();
        // Drunk to the last: the slot empties and the use button rests.
        for (int n = box->GetCount(slot); n > 0; --n) {
            // Needed in every round, because the reply before has raised the points. For BP it set
            // them to the cap, and the next use would be refused.
            w.pointsBelowCap(ap, 500);
            // The slot is not tapped again: the selection outlives a use as long as potions are
            // left.
            zrtest::tapNode(box->GetUseButton());
            w.settleReplies();
            w.closeBox();
        }
        EXPECT_EQ(box->GetCount(slot), 0);
        EXPECT_EQ(box->GetSelected(), -1);
        EXPECT_FALSE(box->GetUseButton()->isEnabled());
        EXPECT_EQ(box->GetPicture(slot)->getOpacity(), layerPotionMsgBox::kEmptyOpacity);
        // One request per potion, counting the first use above the loop: 2 for AP and 3 for BP.
        EXPECT_EQ(w.server().requestsTo(layerPotionMsgBox::kUsePath).size(),
                  static_cast<size_t>(t.counts[slot]));
    }
}

TEST(PotionBoxes, AFailedStockRequestTakesTheBoxAwayAndTheNextCallerGetsAFreshOne) {
    struct Case {
        const char* name;
        Fault fault;
        int title, text;
    };
    // A failed transfer shows the general error text. A refusal by the server shows the text whose
    // id is the result without its sign, so -3011 gives text 3011.
    const Case cases[] = {
        {"server error", Fault::httpStatus(500), 3557, 3665},
        {"refused", Fault::httpStatus(200, R"({"result":-3011})"), 3554, 3011},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PotionWorld w;
        ASSERT_TRUE(w.ready);
        w.server().injectFault(layerPotionAPMsgBox::kStockPath, c.fault);
        layerPotionMsgBox* box = w.openBox(kTwins[0]);
        // The box has been taken down by now, so the pointer is only compared with null and
        // nothing is called on it.
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(w.boxTitle(), T(c.title));
        EXPECT_EQ(w.boxText(), T(c.text));
        // The shared pointer must be cleared along with the box, or the next caller would be
        // handed one that is gone.
        EXPECT_EQ(layerPotionAPMsgBox::s_playerMsgBox, nullptr);
        EXPECT_TRUE(zrtest::findNodes<layerPotionAPMsgBox>(w.scene()).empty());
        w.closeBox();
        // The second request is answered normally, which shows that an earlier failure leaves
        // nothing behind that blocks a new box.
        layerPotionMsgBox* next = w.openBox(kTwins[0]);
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(next->isVisible());
    }
}

TEST(PotionBoxes, AFailedUseChangesNothing) {
    struct Case {
        const char* name;
        Fault fault;
        int title, text;
    };
    // The third case arrives as a reply but cannot be parsed; it is reported like a server error.
    const Case cases[] = {
        {"server error", Fault::httpStatus(500), 3557, 3665},
        {"refused", Fault::httpStatus(200, R"({"result":-3011})"), 3554, 3011},
        {"not JSON", Fault::notJson(), 3557, 3665},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PotionWorld w;
        ASSERT_TRUE(w.ready);
        layerPotionMsgBox* box = w.openBox(kTwins[0]);
        ASSERT_NE(box, nullptr);
        w.tapSlot(box, 2);
        w.pointsBelowCap(true, 800);
        // Read after the points were set and before the tap, so the comparison covers exactly the
        // failed use.
        const int ap = w.data()->mem_ap;
        const long time = w.data()->ap_time;
        w.server().injectFault(layerPotionMsgBox::kUsePath, c.fault);
        zrtest::tapNode(box->GetUseButton());
        w.settleReplies();
        EXPECT_EQ(w.boxTitle(), T(c.title));
        EXPECT_EQ(w.boxText(), T(c.text));
        EXPECT_EQ(w.data()->mem_ap, ap);
        EXPECT_EQ(w.data()->ap_time, time);
        // The count goes down only after a successful reply, so the 5 potions and the choice of
        // slot 2 are still there for another try.
        EXPECT_EQ(box->GetCount(2), 5);
        EXPECT_EQ(box->GetSelected(), 2);
        EXPECT_TRUE(box->GetUseButton()->isEnabled()) << "it may be tried again";
    }
}

// Whoever binds the middle button.
struct Caller : ZRLayer {
    int calls = 0;
    static Caller* create() { return gx::initialised(new Caller()); }
    void BtnShop(gx::Ref*, unsigned) { ++calls; }
};

TEST(PotionBoxes, TheMiddleButtonCallsOnlyTheLastCallerAndNeverOneThatLeft) {
    for (bool leaves : {false, true}) {
        SCOPED_TRACE(leaves ? "the caller left" : "the caller stays");
        PotionWorld w;
        ASSERT_TRUE(w.ready);
        Caller* first = Caller::create();
        Caller* second = Caller::create();
        // Keeps both callers alive until the end of the round. Without it a caller removed from
        // the scene could be gone when its calls are read.
        gx::RefGuard keepFirst(first), keepSecond(second);
        w.scene()->addChild(first);
        w.scene()->addChild(second);
        layerPotionMsgBox* box = w.openBox(kTwins[0]);
        ASSERT_NE(box, nullptr);
        // The first caller binds its action while the box is up; the later SetEvent has to replace
        // this binding and not add to it.
        box->SetEvent(first, gx::ControlEvent::TouchDown, GX_CONTROL(Caller::BtnShop));
        // The second caller reuses the box that is still up.
        ASSERT_EQ(kTwins[0].open(), box);
        box->InitData();
        box->SetEvent(second, gx::ControlEvent::TouchDown, GX_CONTROL(Caller::BtnShop));
        w.settleReplies();
        // Leaves after binding and before the tap, so the box still knows a target that is no
        // longer on the scene.
        if (leaves)
            second->removeFromParent();
        w.step();
        zrtest::tapNode(box->GetMiddleButton());
        EXPECT_EQ(first->calls, 0);
        EXPECT_EQ(second->calls, leaves ? 0 : 1);
        // The button closes the box even when there is nobody left to call. The shared pointer is
        // cleared at once, while the node itself stays until the closing is over, half a second
        // later at most.
        EXPECT_TRUE(box->IsClosing());
        EXPECT_EQ(layerPotionAPMsgBox::s_playerMsgBox, nullptr) << "the next caller builds a new box";
        w.advance(0.5f);
        EXPECT_TRUE(zrtest::findNodes<layerPotionAPMsgBox>(w.scene()).empty());
    }
}

// A caller that is no screen and lets go of its screen.
struct Listener : gx::Ref {
    int calls = 0;
    void BtnShop(gx::Ref*, unsigned) { ++calls; }
};

TEST(PotionBoxes, ACallerThatLetGoOfItsScreenIsNotCalled) {
    PotionWorld w;
    ASSERT_TRUE(w.ready);
    auto* listener = new Listener();
    layerPotionMsgBox* box = w.openBox(kTwins[0]);
    ASSERT_NE(box, nullptr);
    box->SetEvent(listener, gx::ControlEvent::TouchDown, GX_CONTROL(Listener::BtnShop));
    // The listener is still alive here, so a count of 0 shows that the box dropped its target and
    // not merely that the target had been destroyed.
    layerPopup::ForgetTarget(listener);
    zrtest::tapNode(box->GetMiddleButton());
    w.advance(0.5f);
    EXPECT_EQ(listener->calls, 0);
    // Balances the new above; the count had to be read first.
    listener->release();
}

TEST(PotionBoxes, TheCloseButtonClosesWithoutTheCallersAction) {
    PotionWorld w;
    ASSERT_TRUE(w.ready);
    Caller* caller = Caller::create();
    w.scene()->addChild(caller);
    layerPotionMsgBox* box = w.openBox(kTwins[1]);
    ASSERT_NE(box, nullptr);
    box->SetEvent(caller, gx::ControlEvent::TouchDown, GX_CONTROL(Caller::BtnShop));
    // Closing this way goes through the same clean-up as the middle button, with the shared
    // pointer cleared and the node removed, but skips the bound action.
    zrtest::tapNode(box->GetCloseButton());
    w.advance(0.5f);
    EXPECT_EQ(caller->calls, 0);
    EXPECT_EQ(layerPotionBPMsgBox::s_playerMsgBox, nullptr);
    EXPECT_TRUE(zrtest::findNodes<layerPotionBPMsgBox>(w.scene()).empty());
}

TEST(PotionBoxes, ABusyRequestSlotShowsItsBoxAndTheBoxStaysHidden) {
    PotionWorld w;
    ASSERT_TRUE(w.ready);
    w.server().addJson("/slow.php", R"({"result":1})");
    w.server().injectFault("/slow.php", Fault::delay(1.0));
    // Occupies the request slot with a call that stays unanswered for a second. The result 0
    // confirms that it was accepted, so the stock request that follows finds the slot taken.
    ASSERT_EQ(g_pAPICall->Call(nullptr, nullptr, g_strDomain + "/slow.php", ""), 0);
    layerPotionMsgBox* box = kTwins[0].open();
    ASSERT_NE(box, nullptr);
    box->InitData();
    EXPECT_EQ(w.boxText(), T(3796));
    // The stocks were never asked for, so the box must not appear without them.
    EXPECT_FALSE(box->isVisible());
    // Lets the held reply go, so that it is not still pending when the world is taken down.
    w.server().releaseDelays();
}

} // namespace
