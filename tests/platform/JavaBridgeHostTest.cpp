// The JNI bridge's cases through the host's C++ stand-in for the Java side:
// the natives called as the host calls them, the bridge calls answered by
// HostPlatform, a switched-off method giving the default result, and the
// stand-in's store answering a purchase on the next frame.

#include "BridgeCases.h"
#include "GameDataWorld.h"
#include "HostPlatform.h"

#include "data/ZRPendingPayments.h"
#include "zrserver/PaymentRoute.h"

#include <cjson/cJSON.h>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace bridgecases;
using zrtest::GameDataWorld;

// The host calls the natives directly.
class HostJavaSide : public JavaSide {
public:
    // Only a reference is kept, so the platform has to outlive this object; the fixture declares
    // it first for that reason.
    explicit HostJavaSide(HostPlatform& platform) : m_platform(platform) {}
    // The leading :: is essential here and in the methods below. Without it the name would find
    // the method itself, which would then call itself without end.
    void nativeCppFunc() override { ::nativeCppFunc(); }
    void nativeGetFriends(const char* friends, const char* appFriends) override {
        ::nativeGetFriends(friends, appFriends);
    }
    void nativeOnLogin(const char* userId) override { ::nativeOnLogin(userId); }
    void nativeOnBuyItem(int result, const char* purchase) override { ::nativeOnBuyItem(result, purchase); }
    void nativeLogout(int result) override { ::nativeLogout(result); }
    void nativeSendMessage(int result) override { ::nativeSendMessage(result); }
    void nativeSendLinkMessage(int result) override { ::nativeSendLinkMessage(result); }
    void nativeFBInvite(int result) override { ::nativeFBInvite(result); }
    void nativeFBShare(int result) override { ::nativeFBShare(result); }
    std::vector<std::string> takeCalls() override {
        // Copied before the clearing, so that each call of takeCalls() gives just the calls made
        // since the one before.
        std::vector<std::string> calls = m_platform.calls();
        m_platform.clearCalls();
        return calls;
    }

private:
    HostPlatform& m_platform;
};

// The stand-in answering as the Java test class does (and, where the class
// lacks a method, with the values of BridgeCases.h).
std::string MakeDataDir(const zrtest::World& w) {
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the folder is handed to the platform.
    std::ofstream(w.writableDir() + "device_id") << kUdid << "\n";
    return w.writableDir();
}

class HostBridge : public ::testing::Test {
protected:
    // The order of the members matters: w supplies the folder for platform, and java refers to
    // platform. The device file is written between the first two, before the platform is built on
    // that folder.
    HostBridge() : platform(MakeDataDir(w)), java(platform) {
        platform.setDeviceModel(kDeviceModel);
        platform.setPushToken(kPushToken);
        platform.setScreenSize(kScreenWidth, kScreenHeight);
        platform.setFacebookStatus(kFacebookStatus);
        platform.setFacebookToken(kFacebookToken);
        ZRPlatform::Set(&platform);
    }
    // The bridge is detached before platform, a member, is destroyed, so it is not left pointing
    // at a dead object.
    ~HostBridge() override { ZRPlatform::Set(nullptr); }

    GameDataWorld w;
    HostPlatform platform;
    HostJavaSide java;
};

TEST_F(HostBridge, BridgeCallsReturnTheStandInsValues) {
    CheckBridgeCases(java, [](const std::string&) { return false; });
}

TEST_F(HostBridge, SwitchedOffMethodsGiveTheDefaultResults) {
    // The switches add up over the test: first the methods the Java class lacks, then every method
    // of the cases, and at last one of them on again to show that it alone recovers.
    for (const std::string& method : kMissingInJava)
        platform.switchOff(method);
    CheckBridgeCases(java, MissingInJava);

    for (const BridgeCase& c : Cases())
        platform.switchOff(c.method);
    CheckBridgeCases(java, [](const std::string&) { return true; });

    platform.switchOn("cppGetUDID");
    CheckBridgeCases(java, [](const std::string& m) { return m != "cppGetUDID"; });
}

TEST_F(HostBridge, LoginIdsBecomePlayerKeysAndTheTitleLogsIn) {
    CheckLoginCases(java, w);
}

TEST_F(HostBridge, LoginOutsideTheTitleOnlyChangesTheKey) {
    CheckLoginOutsideTheTitle(java, w);
}

TEST_F(HostBridge, FriendListsReachTheGameData) {
    CheckFriendLists(java);
}

TEST_F(HostBridge, NullAppFriendListIgnoresTheOtherList) {
    CheckNullAppFriendList(java);
}

TEST_F(HostBridge, PurchaseResults) {
    CheckPurchaseResults(java, w);
}

TEST_F(HostBridge, LogoutAndMessageResultsReachTheWaitingScreen) {
    CheckDelegateRelay(java);
}

TEST_F(HostBridge, InviteResultReachesTheInvitationList) {
    CheckInviteResult(java);
}

TEST_F(HostBridge, TheWebViewReachesTheActivity) {
    CheckWebView(java, [](const std::string&) { return false; });
}

TEST_F(HostBridge, TheFacebookLoginAsksThePlugin) {
    // The token expected last is the one the fixture's constructor gave the platform.
    CheckFacebookLoginAsksThePlugin(
        java, w, [](const std::string&) { return false; }, kFacebookToken);
}

TEST_F(HostBridge, CppFuncShowsThePlatformMessageBox) {
    CheckMessageBox(java);
}

TEST_F(HostBridge, TheShareResultLogsNoInviteText) {
    // Has to exist before the native is called, since it is to catch the line that call logs.
    zrtest::CapturedLog log;
    nativeFBShare(1);
    EXPECT_TRUE(log.contains("Facebook share function called:1"));
    EXPECT_FALSE(log.contains("invite"));
}

// ---- The stand-in's store ----

std::string OrderIdOf(const std::string& record) {
    // cJSON accepts a null pointer in all of these calls, so a record that does not parse ends as
    // an empty order id.
    cJSON* json = cJSON_Parse(record.c_str());
    const cJSON* id = cJSON_GetObjectItemCaseSensitive(json, "orderId");
    // The text is copied out first, because cJSON_Delete() frees the string the item points to.
    std::string out = cJSON_IsString(id) ? id->valuestring : "";
    cJSON_Delete(json);
    return out;
}

TEST_F(HostBridge, TheStoreAnswersAPurchaseOnTheNextFrame) {
    // Each accepted payment is worth 300: the gold goes from 5 to 305 and, with the second
    // purchase, to 605.
    zrserver::addPaymentRoute(w.server(), 300);
    w.data()->mem_gold = 5;
    platform.answerPurchases(kPurchaseDone);
    IAP_Request("gold_300");
    EXPECT_EQ(w.server().requestsTo(zrserver::kPaymentPath).size(), 0u) << "not inside the request";
    ASSERT_EQ(platform.purchaseRecords().size(), 1u);
    // The store's answer comes in this frame, and the payment request that follows from it is
    // already recorded when the step returns.
    w.step();

    std::vector<zrserver::Request> sent = w.server().requestsTo(zrserver::kPaymentPath);
    ASSERT_EQ(sent.size(), 1u);
    const std::string& record = platform.purchaseRecords()[0];
    EXPECT_EQ(sent[0].field("fm_data"), record);
    // Kept as a string of its own, so that it can still be compared once the second purchase has
    // added a record.
    std::string orderId = OrderIdOf(record);
    EXPECT_FALSE(orderId.empty());
    // The proof sent along is computed from the order id, so it has to match the very record in
    // fm_data.
    EXPECT_EQ(sent[0].field("fm_ret"), zrserver::paymentIntegrity(orderId));
    EXPECT_NE(record.find("\"productId\":\"gold_300\""), std::string::npos);
    EXPECT_EQ(w.data()->mem_gold, 305);

    // Every purchase gets an order of its own: a second one is credited too.
    IAP_Request("gold_300");
    w.step();
    ASSERT_EQ(platform.purchaseRecords().size(), 2u);
    EXPECT_NE(OrderIdOf(platform.purchaseRecords()[1]), orderId);
    EXPECT_EQ(w.data()->mem_gold, 605);
}

TEST_F(HostBridge, TheStoreCanAnswerWithAFailure) {
    zrserver::addPaymentRoute(w.server(), 300);
    // 0 in place of kPurchaseDone makes the store report a failure.
    platform.answerPurchases(0);
    IAP_Request("gold_300");
    w.step();
    // The first step brings the answer; this one gives a payment request sent too late the chance
    // to show.
    w.step();
    EXPECT_EQ(platform.purchaseRecords().size(), 1u);
    EXPECT_EQ(w.server().requestsTo(zrserver::kPaymentPath).size(), 0u);
    // A failed purchase must not be kept as a pending payment either, or it could be sent later
    // on.
    EXPECT_TRUE(ZRPendingPayments::Load().empty());
}

TEST_F(HostBridge, WithoutAnswersThePurchaseIsOnlyRecorded) {
    // answerPurchases() was not called, so the request shows in purchases() while no record with
    // an order is made for it.
    IAP_Request("gold_300");
    w.step();
    EXPECT_EQ(platform.purchases(), std::vector<std::string>{"gold_300"});
    EXPECT_TRUE(platform.purchaseRecords().empty());
}

} // namespace
