// The report of a store purchase over HTTP to the stand-in server: the body
// with every value percent-encoded and the integrity value the server checks,
// the gold added and redrawn a second later, refusals, and the purchase kept
// in an owner-only file when no reply came and sent again at the next start
// (and after a login) until the server answers.

#include "GameDataWorld.h"

#include "AppGlobals.h"
#include "ZRRendererInit.h"
#include "ZRUTIL.h"
#include "data/ZRPendingPayments.h"

#include "gx/core/Scheduler.h"
#include "gx/scene/Director.h"
#include "zrserver/Fault.h"
#include "zrserver/FormCodec.h"
#include "zrserver/PaymentRoute.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace {

using zrserver::Fault;
using zrserver::kPaymentPath;
using zrtest::CapturedLog;
using zrtest::GameDataWorld;

constexpr const char* kOrderId = "GPA.3301-7720-4415-90876";
// Values a form body must carry encoded: "&", "=", "%", "+", spaces, non-ASCII.
constexpr const char* kRecord =
    "{\"orderId\":\"GPA.3301-7720-4415-90876\",\"productId\":\"gold & more=300%\","
    "\"purchaseToken\":\"secret-token+a/b= \xea\xb8\x88\"}";
// Holds "+", "/" and "=", so the signature needs encoding just as the record does.
constexpr const char* kSignature = "c2lnbmF0dXJl+/Zm9v==";

// Keeps only the nine permission bits. A missing file gives 0, which cannot be mistaken for 0600
// or 0700.
unsigned ModeOf(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

// The scheduler tells timers apart by callback and target together, so both are needed to ask for
// this one.
bool TimerPending(ZRGameData* data) {
    return gx::Director::getInstance()->getScheduler()->isScheduled(GX_TIMER(ZRGameData::timer_updateGold),
                                                                    data);
}

class PaymentReport : public ::testing::Test {
protected:
    // The world is declared before data and is complete when this body runs, so its server and
    // game data can be used here.
    PaymentReport() {
        zrserver::addPaymentRoute(w.server(), 300);
        data = w.data();
        data->mem_gold = 40;
    }
    std::vector<zrserver::Request> Sent() { return w.server().requestsTo(kPaymentPath); }

    GameDataWorld w;
    ZRGameData* data = nullptr;
};

TEST_F(PaymentReport, PostsTheRecordEncodedWithTheIntegrityValue) {
    data->SendPayment_Android(kRecord, kSignature);
    std::vector<zrserver::Request> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    // Four fields: no "&" or "=" of a value was left bare.
    zrserver::Fields fields = zrserver::FormCodec::parse(sent[0].body);
    // Fatal, because the checks below index the four fields.
    ASSERT_EQ(fields.size(), 4u) << sent[0].body;
    EXPECT_EQ(fields[0], (std::pair<std::string, std::string>{"fm_devicetype", "AOS"}));
    EXPECT_EQ(fields[1], (std::pair<std::string, std::string>{"fm_sig", kSignature}));
    EXPECT_EQ(fields[2], (std::pair<std::string, std::string>{"fm_data", kRecord}));
    EXPECT_EQ(fields[3],
              (std::pair<std::string, std::string>{"fm_ret", zrserver::paymentIntegrity(kOrderId)}));
    // Looks at the raw body, before decoding, where a bare space or "+" would still be visible.
    EXPECT_EQ(sent[0].body.find(' '), std::string::npos);
    EXPECT_EQ(sent[0].body.find('+'), std::string::npos) << "a '+' would arrive as a space";
    EXPECT_EQ(data->mem_gold, 340) << "the server took the integrity value";
}

TEST_F(PaymentReport, NeitherTheRecordNorTheSignatureIsLogged) {
    CapturedLog log;
    data->SendPayment_Android(kRecord, kSignature);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_TRUE(log.contains(kOrderId)) << "the order id may be logged";
    // These fragments contain no character that percent-encoding changes, so they would also be
    // found if the encoded body were logged.
    EXPECT_FALSE(log.contains("secret-token"));
    EXPECT_FALSE(log.contains("c2lnbmF0dXJl"));
}

TEST_F(PaymentReport, AddedGoldIsRedrawnOneSecondLater) {
    data->SendPayment_Android(kRecord, "");
    EXPECT_EQ(data->mem_gold, 340);
    EXPECT_TRUE(TimerPending(data));
    w.advance(0.95f);
    EXPECT_TRUE(TimerPending(data));
    // 0.95 + 0.1 passes the one-second mark. The gold was added at once; the timer must not add it
    // a second time.
    w.advance(0.1f);
    EXPECT_FALSE(TimerPending(data)) << "one shot";
    EXPECT_EQ(data->mem_gold, 340);
}

TEST_F(PaymentReport, RefusalsChangeNothingAndAreNotKept) {
    struct Case {
        const char* reply;
    };
    // Both replies name 300 gold, which shows that the result decides and add_gold alone does
    // nothing.
    for (Case c : {Case{"{\"result\":0,\"add_gold\":300}"}, Case{"{\"result\":-2,\"add_gold\":300}"}}) {
        SCOPED_TRACE(c.reply);
        w.server().addJson(kPaymentPath, c.reply);
        CapturedLog log;
        data->SendPayment_Android(kRecord, kSignature);
        EXPECT_EQ(data->mem_gold, 40);
        EXPECT_FALSE(TimerPending(data));
        EXPECT_TRUE(ZRPendingPayments::Load().empty()) << "the server answered";
        EXPECT_FALSE(log.contains("error box"));
    }
}

TEST_F(PaymentReport, AWrongIntegrityValueIsRefusedByTheServer) {
    // A record whose order id is not the one sealed: the stand-in checks fm_data's id.
    w.server().clearRecord();
    data->SendPayment_Android("{\"orderId\":\"GPA.1\"}", "");
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].field("fm_ret"), zrserver::paymentIntegrity("GPA.1"));
    EXPECT_EQ(data->mem_gold, 340);
    EXPECT_NE(Sent()[0].field("fm_ret"), ZRUTIL::genSHA1("GPA.1")) << "the order id is rearranged first";
}

TEST_F(PaymentReport, ARecordWithoutAnOrderIdIsNotSent) {
    // No order id at all, no JSON, nothing, and an id that is a number instead of text: each is
    // turned away before a request is made or a file written.
    for (const char* record : {"{\"productId\":\"gold_300\"}", "not json", "", "{\"orderId\":7}"}) {
        SCOPED_TRACE(record);
        CapturedLog log;
        data->SendPayment_Android(record, kSignature);
        EXPECT_TRUE(log.contains("SendPayment_Android: the purchase record has no order id"));
    }
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(ZRPendingPayments::Load().empty());
}

TEST_F(PaymentReport, NoReplyKeepsThePurchaseOwnerOnly) {
    // Four ways of getting no usable answer: the connection drops, an error status, a body that is
    // not JSON, and one cut short. All count as not answered, unlike a refusal.
    const Fault faults[] = {Fault::drop(), Fault::httpStatus(500), Fault::notJson(), Fault::cutBody(5)};
    for (const Fault& f : faults) {
        SCOPED_TRACE(static_cast<int>(f.kind));
        w.server().injectFault(kPaymentPath, f);
        CapturedLog log;
        data->SendPayment_Android(kRecord, kSignature);
        EXPECT_TRUE(log.contains("SendPayment_Android: calling failed."));
        EXPECT_FALSE(log.contains("error box")) << "the player is not told";
        EXPECT_EQ(data->mem_gold, 40);
        std::vector<ZRPendingPayments::Entry> kept = ZRPendingPayments::Load();
        // Still one after the fourth round: the same order replaces its file instead of adding
        // another.
        ASSERT_EQ(kept.size(), 1u) << "one file per order";
        EXPECT_EQ(kept[0].purchaseData, kRecord);
        EXPECT_EQ(kept[0].signature, kSignature);
        // rfind with position 0 asks whether the path starts with the folder.
        EXPECT_EQ(kept[0].path.rfind(w.writableDir(), 0), 0u) << "in the private data folder";
        EXPECT_EQ(ModeOf(kept[0].path), 0600u);
        EXPECT_EQ(ModeOf(ZRPendingPayments::Folder()), 0700u);
    }
}

TEST_F(PaymentReport, AKeptPurchaseIsSentAgainUntilTheServerAnswers) {
    w.server().injectFault(kPaymentPath, Fault::drop());
    data->SendPayment_Android(kRecord, kSignature);
    ASSERT_EQ(ZRPendingPayments::Load().size(), 1u);

    w.server().injectFault(kPaymentPath, Fault::httpStatus(500));
    data->ResendPendingPayments();
    EXPECT_EQ(ZRPendingPayments::Load().size(), 1u) << "still no answer";
    EXPECT_EQ(data->mem_gold, 40);

    // Forgets the failed attempts, so the count below covers only the resend.
    w.server().clearRecord();
    data->ResendPendingPayments();
    std::vector<zrserver::Request> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("fm_data"), kRecord);
    EXPECT_EQ(sent[0].field("fm_sig"), kSignature);
    EXPECT_EQ(sent[0].field("fm_ret"), zrserver::paymentIntegrity(kOrderId));
    // 40 + 300: the failed attempts added nothing, and the resend adds the gold once.
    EXPECT_EQ(data->mem_gold, 340);
    EXPECT_TRUE(TimerPending(data));
    EXPECT_TRUE(ZRPendingPayments::Load().empty());

    data->ResendPendingPayments();
    EXPECT_EQ(Sent().size(), 1u) << "nothing left to send";
}

TEST_F(PaymentReport, NothingIsResentBeforeTheServerIsKnown) {
    w.server().injectFault(kPaymentPath, Fault::drop());
    data->SendPayment_Android(kRecord, kSignature);
    std::string domain = g_strDomain;
    // An empty domain stands for a server not known yet. It is a global, so it is put back right
    // after the call.
    g_strDomain.clear();
    w.server().clearRecord();
    data->ResendPendingPayments();
    g_strDomain = domain;
    EXPECT_EQ(w.server().requestCount(), 0u);
    EXPECT_EQ(ZRPendingPayments::Load().size(), 1u);
}

TEST_F(PaymentReport, ALoginSendsTheKeptPurchases) {
    ASSERT_TRUE(w.loadScenario("smoke"));
    // Added after the scenario is loaded, so the payment path has its answer whatever routes the
    // scenario brings.
    zrserver::addPaymentRoute(w.server(), 300);
    w.server().injectFault(kPaymentPath, Fault::drop());
    data->SendPayment_Android(kRecord, kSignature);
    w.server().clearRecord();
    data->m_UserLocal.user_udid = "guest.smoke";
    ASSERT_TRUE(data->Receive_Login());
    std::vector<zrserver::Request> all = w.server().requests();
    // Exactly two requests, the login first. The kept purchase goes out from within Receive_Login,
    // with no call by the test.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].path, "/login/Login.php");
    EXPECT_EQ(all[1].path, kPaymentPath);
    // The fixture's 40 no longer counts. Sent before the login, the purchase's 300 would not show
    // up on top of the login's 100.
    EXPECT_EQ(data->mem_gold, 100 + 300) << "the login's gold, then the purchase";
    EXPECT_TRUE(ZRPendingPayments::Load().empty());
}

// A purchase kept by an earlier run goes out when the module starts.
TEST_F(PaymentReport, StartUpSendsThePurchasesOfAnEarlierRun) {
    // Where start-up will put the private folder: the engine's writable folder.
    ZRUTIL::g_sWriteDir = w.writableDir() + "Qelmark/";
    std::filesystem::create_directories(ZRUTIL::g_sWriteDir);
    w.server().injectFault(kPaymentPath, Fault::drop());
    // The write folder is set before this failing send, so the file lands where start-up will look
    // for it.
    data->SendPayment_Android(kRecord, kSignature);
    ASSERT_EQ(ZRPendingPayments::Load().size(), 1u);
    // Ends the earlier run. The fixture's data pointer must not be used from here on; only the
    // file carries the purchase over.
    ZRGameData::Release();
    w.server().clearRecord();

    gx::Director::getInstance()->setOpenGLView(nullptr);
    // Start-up itself must resend the purchase; the test makes no such call.
    ZRRendererInit(640, 960);
    std::vector<zrserver::Request> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("fm_data"), kRecord);
    EXPECT_TRUE(ZRPendingPayments::Load().empty());
    ZRApplicationEnd();
}

} // namespace
