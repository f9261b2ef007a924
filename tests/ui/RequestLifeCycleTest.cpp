// A screen's request from send to reply, against the stand-in server: the
// reply taken, every failure with its standard box, the busy slot (with the
// box, quietly, or sent on a client of its own), a reply
// handed in that is not the screen's, and a request still out when the
// screen leaves (or when a list that is no screen lets go of it): its
// waiting layer goes at once and its reply reaches nobody.

#include "RequestWorld.h"

#include "network/ZRFormBody.h"
#include "ui/ZRLayer.h"
#include "ui/ZRRequest.h"
#include "zrserver/Fault.h"

#include "gx/core/Create.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using zrserver::Fault;
using zrtest::RequestWorld;

// Sends requests both through a screen's SendRequest and TakeReply and through a bare ZRRequest,
// and counts what comes back. AskingScreen and AskingList hold the counters that their handlers
// raise. The first test walks a table: a row gets its own world, acts out its timing, lets
// everything settle, and is then judged by the counters, the body the server received and the box
// on show. The second test compares the shared client g_pAPICall with a client of the request's
// own, and checks the waiting layer and the shared slot for both.
constexpr const char* kPath = "/etc/Etc_Update.php";

// A screen asking the way every screen does.
struct AskingScreen : ZRLayer {
    // The rule handed to TakeReply. In the table EREPLY_RESULT_POSITIVE takes results 1 and 2 and
    // refuses 0 and -3766, while EREPLY_RESULT_ONE refuses 2.
    EREPLY_RESULT accept = EREPLY_RESULT_POSITIVE;
    EREQUEST_BUSY busy = EREQUEST_BUSY_BOX;
    int finished = 0;
    int accepted = 0;
    int dropped = 0;
    int value = 0;

    static AskingScreen* create() { return gx::initialised(new AskingScreen()); }
    bool Ask() {
        ZRFormBody body;
        // The & in the value shows that the body is encoded: the server must see fm_name=a%26b,
        // since a bare & would end the field.
        body.add("fm_name", "a&b");
        return SendRequest(kPath, body, GX_CALLO(AskingScreen::finish_Ask), busy);
    }
    void finish_Ask(gx::Ref* sender) {
        // Counted before the reply is judged, so a refused reply leaves finished at 1 and accepted
        // at 0.
        ++finished;
        // A failed reply comes back false and the handler just returns; the box that the table
        // expects is put up by the take itself, not by this screen.
        const ZRReply reply = TakeReply(sender, accept);
        if (!reply)
            return;
        ++accepted;
        value = reply.Int("value");
        // A second take of the same reply reads nothing.
        if (TakeReply(sender))
            value = -1;
    }
    // Tells the screen that its request was withdrawn. A reply that arrives normally must not
    // raise this count.
    void RequestDropped() override { ++dropped; }
};

// A list (no screen) holding a request of its own.
struct AskingList : gx::Ref {
    // Bound to the list, which is the target of the handler passed to Send. The list is a plain
    // Ref with no place in a scene, so the test has to call Drop itself.
    ZRRequest request{this};
    int finished = 0;
    int value = 0;
    // Also used as the handler for /slow.php, which goes out through g_pAPICall and not through
    // this request; those rows look at finished and not at value.
    void finish_Ask(gx::Ref* sender) {
        ++finished;
        value = request.Take(sender).Int("value");
    }
};

enum Timing {
    kStays,   // the screen stays until the reply
    kLeaves,  // it leaves the scene (still alive) while the request is out
    kGoes,    // it leaves and is destroyed while the request is out
    kBusy,    // the slot is taken by another request
    kForeign, // a reply of another request is handed to its handler
    kListLetsGo,
};

// One row: what the server does, when the screen acts, and what must be seen afterwards. The busy
// mode comes last with a default, so that most rows can leave it out.
struct Case {
    const char* name;
    const char* reply; // null: the fault
    Fault fault;
    EREPLY_RESULT accept;
    Timing timing;
    // Whether a request must reach kPath. In the busy rows it is also the expected return value of
    // Ask.
    bool sent;
    int finished;
    bool accepted;
    int title, text; // the box; 0: none
    EREQUEST_BUSY busy = EREQUEST_BUSY_BOX;
};

TEST(RequestLifeCycle, FromSendToReplyOrToTheScreenLeaving) {
    // Fills the fault field of rows that have a reply and no delay; it is not injected for them.
    const Fault none = Fault::delay(0);
    // A result that is read but not accepted gives title 3554 and the text of its magnitude, so
    // -3766 shows text 3766 and a refused 2 shows text 2. A reply with no usable result gives 3557
    // and 3665, the same box as a dropped connection, HTTP 500 or a body that is not JSON.
    const Case cases[] = {
        {"accepted", R"({"result":1,"value":"7"})", none, EREPLY_RESULT_POSITIVE, kStays, true, 1, true, 0,
         0},
        {"result 2 accepted", R"({"result":"2","value":7})", none, EREPLY_RESULT_POSITIVE, kStays, true, 1,
         true, 0, 0},
        {"result 2 refused where only 1 counts", R"({"result":2})", none, EREPLY_RESULT_ONE, kStays, true, 1,
         false, 3554, 2},
        {"refused", R"({"result":-3766})", none, EREPLY_RESULT_POSITIVE, kStays, true, 1, false, 3554, 3766},
        {"result 0", R"({"result":0})", none, EREPLY_RESULT_POSITIVE, kStays, true, 1, false, 3554, 0},
        {"no result", R"({"value":"7"})", none, EREPLY_RESULT_POSITIVE, kStays, true, 1, false, 3557, 3665},
        {"result of another type", R"({"result":[1]})", none, EREPLY_RESULT_POSITIVE, kStays, true, 1, false,
         3557, 3665},
        {"dropped connection", nullptr, Fault::drop(), EREPLY_RESULT_POSITIVE, kStays, true, 1, false, 3557,
         3665},
        {"HTTP 500", nullptr, Fault::httpStatus(500), EREPLY_RESULT_POSITIVE, kStays, true, 1, false, 3557,
         3665},
        {"not JSON", nullptr, Fault::notJson(), EREPLY_RESULT_POSITIVE, kStays, true, 1, false, 3557, 3665},
        {"busy slot", R"({"result":1})", none, EREPLY_RESULT_POSITIVE, kBusy, false, 0, false, 3554, 3796},
        {"busy slot, quietly", R"({"result":1})", none, EREPLY_RESULT_POSITIVE, kBusy, false, 0, false, 0, 0,
         EREQUEST_BUSY_QUIET},
        {"busy slot, a client of its own", R"({"result":1,"value":"7"})", none, EREPLY_RESULT_POSITIVE, kBusy,
         true, 1, true, 0, 0, EREQUEST_BUSY_OWN_CLIENT},
        {"a client of its own refused", R"({"result":-3766})", none, EREPLY_RESULT_POSITIVE, kBusy, true, 1,
         false, 3554, 3766, EREQUEST_BUSY_OWN_CLIENT},
        {"not its reply", R"({"result":1,"value":"7"})", none, EREPLY_RESULT_POSITIVE, kForeign, true, 1,
         false, 0, 0},
        {"left while out", R"({"result":1,"value":"7"})", Fault::delay(30), EREPLY_RESULT_POSITIVE, kLeaves,
         true, 0, false, 0, 0},
        {"left and destroyed while out", R"({"result":1})", Fault::delay(30), EREPLY_RESULT_POSITIVE, kGoes,
         true, 0, false, 0, 0},
        {"refused after it left", R"({"result":-3766})", Fault::delay(30), EREPLY_RESULT_POSITIVE, kLeaves,
         true, 0, false, 0, 0},
        {"a list lets go of it", R"({"result":1})", Fault::delay(30), EREPLY_RESULT_POSITIVE, kListLetsGo,
         true, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for the row, so the server's request count starts from zero and the later
        // check for exactly one request holds.
        RequestWorld w;
        if (c.reply)
            w.server().addJson(kPath, c.reply);
        // Rows with no reply need the fault as their answer; the leaving rows have a reply as well
        // and need the delay to hold it back.
        if (!c.reply || c.timing == kLeaves || c.timing == kGoes || c.timing == kListLetsGo)
            w.server().injectFault(kPath, c.fault);
        AskingScreen* screen = AskingScreen::create();
        screen->accept = c.accept;
        screen->busy = c.busy;
        // The test's own reference keeps the screen readable after removeFromParent. It is given
        // back at the end of the row, or early in the kGoes case.
        screen->retain();
        w.scene()->addChild(screen);
        AskingList* list = new AskingList();

        switch (c.timing) {
        case kStays:
            ASSERT_TRUE(screen->Ask());
            EXPECT_TRUE(screen->IsRequesting());
            EXPECT_TRUE(w.waiting());
            break;
        case kBusy: {
            w.server().addJson("/slow.php", R"({"result":1})");
            w.server().injectFault("/slow.php", Fault::delay(30));
            // Occupies the shared slot with a request whose handler belongs to the list. The delay
            // on /slow.php keeps it occupied until releaseDelays below.
            ASSERT_EQ(g_pAPICall->Call(list, GX_CALLO(AskingList::finish_Ask), g_strDomain + "/slow.php", ""),
                      0);
            // With the slot taken, the box and quiet modes must return false, and the mode with
            // its own client must return true.
            EXPECT_EQ(screen->Ask(), c.sent);
            EXPECT_EQ(screen->IsRequesting(), c.sent);
            EXPECT_EQ(w.waiting(), c.sent) << "a request out on a client of its own waits too";
            w.server().releaseDelays();
            break;
        }
        case kForeign:
            // Bypasses SendRequest but names the screen's handler, so the handler runs with a
            // reply the screen has no request for. It must count one finish, accept nothing and
            // show no box.
            ASSERT_EQ(g_pAPICall->Call(screen, GX_CALLO(AskingScreen::finish_Ask), g_strDomain + kPath, ""),
                      0);
            break;
        case kLeaves:
        case kGoes:
            ASSERT_TRUE(screen->Ask());
            // Makes sure the request has reached the server before the screen leaves, so the row
            // covers a request that is really out.
            ASSERT_TRUE(w.sentTo(kPath));
            w.step();
            screen->removeFromParent();
            EXPECT_FALSE(w.waiting()) << "the waiting layer goes with the screen";
            EXPECT_FALSE(w.data()->m_bWaiting);
            EXPECT_FALSE(screen->IsRequesting());
            EXPECT_EQ(screen->dropped, 1);
            // Gives up the test's reference while the reply is still held back. The pointer is
            // cleared so that the counter checks at the end are skipped; what is left to check is
            // that the late reply raises no box.
            if (c.timing == kGoes) {
                screen->release();
                screen = nullptr;
            }
            w.server().releaseDelays();
            break;
        case kListLetsGo:
            ASSERT_TRUE(list->request.Send(kPath, ZRFormBody().add("fm_name", "a&b"),
                                           GX_CALLO(AskingList::finish_Ask)));
            EXPECT_TRUE(w.waiting());
            ASSERT_TRUE(w.sentTo(kPath));
            // Drop returns true when it withdrew a request, and the waiting layer must be gone at
            // once, without another frame.
            EXPECT_TRUE(list->request.Drop());
            EXPECT_FALSE(w.waiting());
            EXPECT_FALSE(list->request.Drop()) << "nothing left to drop";
            w.server().releaseDelays();
            break;
        }
        // Lets held-back replies arrive before anything is checked, so a reply wrongly delivered
        // to a screen that left would show up in the counters.
        w.settle();

        // Zero for a refused send even after the slot came free, which shows that a busy request
        // is not queued for later.
        EXPECT_EQ(w.server().requestsTo(kPath).size(), c.sent ? 1u : 0u);
        // The foreign request was sent directly with an empty body, so the form check does not
        // apply to it.
        if (c.sent && c.timing != kForeign) {
            EXPECT_EQ(w.server().requestsTo(kPath)[0].body, "fm_name=a%26b");
        }
        EXPECT_FALSE(w.waiting());
        EXPECT_FALSE(w.data()->m_bWaiting);
        if (screen) {
            EXPECT_EQ(screen->finished, c.finished);
            EXPECT_EQ(screen->accepted, c.accepted ? 1 : 0);
            EXPECT_EQ(screen->value, c.accepted ? 7 : 0);
            EXPECT_FALSE(screen->IsRequesting());
            // Only the row that leaves and stays alive can show a drop; in the others the request
            // had ended or was not started.
            EXPECT_EQ(screen->dropped, c.timing == kLeaves ? 1 : 0);
        }
        EXPECT_EQ(list->finished, c.timing == kBusy ? 1 : 0)
            << "only the busy slot's own reply reached the list";
        RequestWorld::expectBox(c.title, c.text);
        if (screen)
            screen->release();
        list->release();
    }
}

// A request in the background: without the waiting layer, and on a client
// of its own it neither waits for the screens' slot nor takes it.
TEST(RequestLifeCycle, ABackgroundRequestNeitherWaitsNorTakesTheSlot) {
    struct Background {
        const char* name;
        bool ownClient;
        bool slotTaken;
        EREQUEST_WAIT wait;
        bool sent, waiting;
    };
    // In the third row the slot is taken and the request has no client of its own, so Send returns
    // false, no layer appears and the shared client stays busy with the other request.
    const Background cases[] = {
        {"shared client, waiting layer", false, false, EREQUEST_WAIT_LAYER, true, true},
        {"shared client, no waiting layer", false, false, EREQUEST_WAIT_NONE, true, false},
        {"shared client taken", false, true, EREQUEST_WAIT_NONE, false, false},
        {"its own client while the slot is taken", true, true, EREQUEST_WAIT_NONE, true, false},
        {"its own client, waiting layer", true, false, EREQUEST_WAIT_LAYER, true, true},
    };
    for (const Background& c : cases) {
        SCOPED_TRACE(c.name);
        RequestWorld w;
        w.server().addJson(kPath, R"({"result":1,"value":"7"})");
        w.server().addJson("/slow.php", R"({"result":1})");
        // Held back until releaseDelays near the end of the row, so the slot stays taken during
        // the whole life of the request under test.
        w.server().injectFault("/slow.php", Fault::delay(30));
        auto* other = new AskingList();
        if (c.slotTaken) {
            ASSERT_EQ(
                g_pAPICall->Call(other, GX_CALLO(AskingList::finish_Ask), g_strDomain + "/slow.php", ""), 0);
        }
        auto* list = new AskingList();
        // Has to come before Send, which otherwise goes through the shared client.
        if (c.ownClient)
            list->request.UseClient(ZRRequestAPI::Create());
        // The quiet mode matters in the row with the taken slot: a refusal must leave no message
        // box, which is checked below.
        EXPECT_EQ(
            list->request.Send(kPath, {}, GX_CALLO(AskingList::finish_Ask), EREQUEST_BUSY_QUIET, c.wait),
            c.sent);
        EXPECT_EQ(list->request.IsPending(), c.sent);
        EXPECT_EQ(w.waiting(), c.waiting);
        // The shared client is busy because of the other request or because this one uses it. In
        // the last row neither holds, as false || (true && !true) gives false.
        EXPECT_EQ(g_pAPICall->IsBusy(), c.slotTaken || (c.sent && !c.ownClient));
        // Real time passes between the frames while the other request stays out.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Waits for this request alone, since the slow one is still out. A request that was not
        // sent is not pending, so the loop ends at once.
        while (list->request.IsPending() && std::chrono::steady_clock::now() < deadline) {
            w.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(list->request.IsPending());
        EXPECT_EQ(list->finished, c.sent ? 1 : 0);
        EXPECT_EQ(list->value, c.sent ? 7 : 0);
        EXPECT_FALSE(w.waiting());
        EXPECT_FALSE(layerMsgBox::IsActive());
        // The other reply is let out and delivered while the test still holds its list; the lists
        // are released after that.
        w.server().releaseDelays();
        w.settle();
        list->release();
        other->release();
    }
}

} // namespace
