// A reply that changes the player's record whether or not its screen is
// still there: applied always, shown (with its boxes) only while the screen
// is in the scene; the screen that leaves takes the waiting layer with it.

#include "RequestWorld.h"

#include "network/ZRFormBody.h"
#include "ui/ZRLayer.h"
#include "ui/ZRRecordReply.h"
#include "zrserver/Fault.h"

#include "gx/core/Create.h"

#include <gtest/gtest.h>

namespace {

using zrserver::Fault;
using zrtest::RequestWorld;

constexpr const char* kPath = "/etc/Etc_Present_Get.php";

// Counts which hooks ran, so a case can tell a reply that was applied from one that was also shown
// or reported as failed.
struct SilverReply : ZRRecordReply {
    bool usable = true;
    int applied = 0, shown = 0, failed = 0;
    ZRLayer* shownOn = nullptr;

    explicit SilverReply(EREPLY_RESULT accept) : ZRRecordReply(accept) {}
    // Checks before it changes anything, so a reply it turns down leaves the record alone.
    // Returning false sends an accepted reply down the failure path, with ShowFailed and a box
    // while the screen is there.
    bool Apply(const ZRReply& reply) override {
        if (!usable || !reply.Has("add_silver"))
            return false;
        ++applied;
        ZRGameData::GetInst()->mem_silv += reply.Int("add_silver");
        return true;
    }
    void Show(const ZRReply&) override {
        ++shown;
        // Noted while Show runs, to be compared later with the screen that sent the request.
        shownOn = Screen();
    }
    void ShowFailed() override { ++failed; }
};

struct ClaimScreen : ZRLayer {
    int dropped = 0;
    static ClaimScreen* create() { return gx::initialised(new ClaimScreen()); }
    // Runs when the screen leaves the scene with its request still out; the test expects exactly
    // one call.
    void RequestDropped() override { ++dropped; }
};

// kLeaves takes the screen out of the scene but keeps the object, while kGoes also releases it.
// kLetGo drops the sender's reference to the reply right after sending, and kBusy finds the
// request slot already taken.
enum Timing { kStays, kLeaves, kGoes, kNoScreen, kBusy, kLetGo };

struct Case {
    const char* name;
    const char* reply; // null: the fault
    Fault fault;
    EREPLY_RESULT accept;
    bool usable;
    Timing timing;
    int silver; // added
    // Set to -1 for kLetGo, where the reply is no longer at hand and the loop skips these checks.
    int shown, failed;
    // A refusal shows its result without the sign as the text number: -7 gives 7, and 2 gives 2.
    int title, text; // the box; 0: none
};

TEST(RecordReply, AppliedAlwaysShownOnlyWhileTheScreenIsThere) {
    const Fault none = Fault::delay(0);
    const Fault late = Fault::delay(30);
    const char* const ok = R"({"result":1,"add_silver":"500"})";
    const Case cases[] = {
        {"accepted", ok, none, EREPLY_RESULT_POSITIVE, true, kStays, 500, 1, 0, 0, 0},
        {"refused", R"({"result":-7})", none, EREPLY_RESULT_POSITIVE, true, kStays, 0, 0, 1, 3554, 7},
        {"2 where only 1 counts", R"({"result":2,"add_silver":"500"})", none, EREPLY_RESULT_ONE, true, kStays,
         0, 0, 1, 3554, 2},
        {"no reply", nullptr, Fault::drop(), EREPLY_RESULT_POSITIVE, true, kStays, 0, 0, 1, 3557, 3665},
        {"of no use", ok, none, EREPLY_RESULT_POSITIVE, false, kStays, 0, 0, 1, 3557, 3665},
        {"accepted after the screen left", ok, late, EREPLY_RESULT_POSITIVE, true, kLeaves, 500, 0, 0, 0, 0},
        {"refused after the screen left", R"({"result":-7})", late, EREPLY_RESULT_POSITIVE, true, kLeaves, 0,
         0, 0, 0, 0},
        {"no result after the screen left", R"({"add_silver":"500"})", late, EREPLY_RESULT_POSITIVE, true,
         kLeaves, 0, 0, 0, 0, 0},
        {"accepted after the screen was destroyed", ok, late, EREPLY_RESULT_POSITIVE, true, kGoes, 500, 0, 0,
         0, 0},
        {"sent without a screen", ok, none, EREPLY_RESULT_POSITIVE, true, kNoScreen, 500, 0, 0, 0, 0},
        {"the sender let go at once", ok, none, EREPLY_RESULT_POSITIVE, true, kLetGo, 500, -1, -1, 0, 0},
        {"busy slot", ok, none, EREPLY_RESULT_POSITIVE, true, kBusy, 0, 0, 0, 3554, 3796},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RequestWorld w;
        if (c.reply)
            w.server().addJson(kPath, c.reply);
        // Other cases need no fault. For a leaving screen the delay holds the reply back until
        // releaseDelays.
        if (!c.reply || c.timing == kLeaves || c.timing == kGoes)
            w.server().injectFault(kPath, c.fault);
        ZRGameData* d = w.data();
        d->mem_silv = 1000;
        ClaimScreen* screen = ClaimScreen::create();
        // The test's own reference keeps the screen readable after it has left the scene; kGoes
        // gives it up early.
        screen->retain();
        w.scene()->addChild(screen);
        auto* reply = new SilverReply(c.accept);
        reply->usable = c.usable;

        if (c.timing == kBusy) {
            ASSERT_TRUE(w.takeTheSlot(screen));
            // Send fails at once and must not mark the screen as requesting. The expected box
            // appears although ShowFailed is not called.
            EXPECT_FALSE(reply->Send(screen, kPath, ZRFormBody()));
            EXPECT_FALSE(screen->IsRequesting());
        } else {
            ASSERT_TRUE(reply->Send(c.timing == kNoScreen ? nullptr : screen, kPath, ZRFormBody()));
            EXPECT_TRUE(w.waiting());
            EXPECT_TRUE(reply->IsOut());
            EXPECT_EQ(screen->IsRequesting(), c.timing != kNoScreen);
        }
        if (c.timing == kLetGo) {
            // The reply has to keep itself alive while it is out: the silver is still expected
            // even though the sender let go.
            reply->release();
            reply = nullptr;
        }
        if (c.timing == kLeaves || c.timing == kGoes) {
            // The request must have reached the server before the screen leaves, or the case would
            // not test a late reply.
            ASSERT_TRUE(w.sentTo(kPath));
            screen->removeFromParent();
            EXPECT_FALSE(w.waiting()) << "the waiting layer went with the screen";
            EXPECT_FALSE(screen->IsRequesting());
            EXPECT_EQ(screen->dropped, 1);
            if (c.timing == kGoes) {
                screen->release();
                screen = nullptr;
            }
            // Released only now, so the reply arrives after the screen has gone.
            w.server().releaseDelays();
        }
        w.settle();

        EXPECT_EQ(d->mem_silv, 1000 + c.silver);
        EXPECT_FALSE(w.waiting());
        EXPECT_FALSE(d->m_bWaiting);
        if (reply) {
            EXPECT_FALSE(reply->IsOut());
            // Silver stands for the whole effect: 500 added means one Apply that succeeded, 0
            // means none.
            EXPECT_EQ(reply->applied, c.silver ? 1 : 0);
            EXPECT_EQ(reply->shown, c.shown);
            EXPECT_EQ(reply->failed, c.failed);
            if (c.shown) {
                EXPECT_EQ(reply->shownOn, screen);
            }
        }
        if (screen) {
            EXPECT_FALSE(screen->IsRequesting());
        }
        // Two zeros mean that no box may be open, which also covers a refusal that arrives after
        // the screen left.
        RequestWorld::expectBox(c.title, c.text);
        if (reply)
            reply->release();
        if (screen)
            screen->release();
    }
}

} // namespace
