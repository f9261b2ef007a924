#pragma once
// The cases both Java sides must pass: the JVM with the test classes of
// tests/platform/java/, and the host's C++ stand-in set up to answer alike.
// Each test binary supplies a JavaSide that calls the natives its way (JNI
// calls into the JVM, or plain C++ calls as the host makes them) and reads
// back the calls the Java side recorded. Main thread only.

#include "GameDataWorld.h"
#include "GraphStandIn.h"
#include "World.h"

#include "AppGlobals.h"
#include "ZRDelegate.h"
#include "data/ZRGameData.h"
#include "platform/FacebookInterface.h"
#include "platform/HxWebView.h"
#include "platform/IFBridge.h"
#include "platform/ZRFacebookInviteListener.h"
#include "platform/ZRJavaLoginListener.h"
#include "platform/ZRJavaNatives.h"
#include "platform/ZRPlatform.h"

#include "gx/net/HttpClient.h"
#include "gx/scene/Layer.h"
#include "zrserver/PaymentRoute.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace bridgecases {

// What the Java side answers.
inline constexpr const char* kUdid = "0123456789abcdef0123456789abcdef";
inline constexpr const char* kPushToken = "push-token-77";
inline constexpr int kScreenWidth = 1080;
inline constexpr const char* kFacebookStatus = "OPENED";
// The host also answers these; the Java test class lacks them (the screen
// height has a Java method of another signature).
inline constexpr const char* kDeviceModel = "Vexmoor Test Phone";
inline constexpr int kScreenHeight = 1920;
inline constexpr const char* kFacebookToken = "fb-token-5";
inline const std::vector<std::string> kMissingInJava = {"cppGetDeviceModel", "cppGetScreenHeight",
                                                        "removeWebView", "getAccessToken"};

inline bool MissingInJava(const std::string& method) {
    for (const std::string& m : kMissingInJava)
        if (m == method)
            return true;
    return false;
}

// One bridge call: its result as text, when the Java side answers and when
// the method is missing, and the call the Java side records ("" none).
struct BridgeCase {
    const char* method;
    std::string (*call)();
    const char* answer;
    const char* fallback;
    const char* record;
};

inline std::string Bool(bool ok, const std::string& out) {
    return (ok ? "true:" : "false:") + out;
}

inline const std::vector<BridgeCase>& Cases() {
    static const std::vector<BridgeCase> cases = {
        {"cppGetUDID",
         [] {
             std::string out = "untouched";
             IF_GetUDID(out);
             return out;
         },
         kUdid, "untouched", "cppGetUDID()"},
        {"cppGetDeviceModel", [] { return IF_GetDeviceModel(); }, kDeviceModel, "", "cppGetDeviceModel()"},
        {"cppGetPushToken", [] { return IF_GetPushToken(); }, kPushToken, "", "cppGetPushToken()"},
        {"cppGetScreenWidth", [] { return std::to_string(IF_GetScreenWidth()); }, "1080", "0",
         "cppGetScreenWidth()"},
        {"cppGetScreenHeight", [] { return std::to_string(IF_GetScreenHeight()); }, "1920", "0",
         "cppGetScreenHeight()"},
        {"cppOpenURL",
         [] {
             IF_OpenURL("market://details?id=co.kr.hollowmere.vexmoor");
             return std::string();
         },
         "", "", "cppOpenURL(market://details?id=co.kr.hollowmere.vexmoor)"},
        {"cppBuyItem",
         [] {
             IAP_Request("gold_300");
             return std::string();
         },
         "", "", "cppBuyItem(gold_300)"},
        {"AF_SetAppUserId",
         [] {
             AF_SetAppUserId("kakao.7");
             return std::string();
         },
         "", "", "AF_SetAppUserId(kakao.7)"},
        {"showMessageBox", [] { return Bool(ZRPlatform::Get()->showMessageBox("Title", "Body"), ""); },
         "true:", "false:", "showMessageBox(Title,Body)"},
        {"displayWebView", [] { return Bool(ZRPlatform::Get()->displayWebView(10, 20, 300, 400), ""); },
         "true:", "false:", "displayWebView(10,20,300,400)"},
        {"updateURL", [] { return Bool(ZRPlatform::Get()->updateURL("http://127.0.0.1/web/a.php"), ""); },
         "true:", "false:", "updateURL(http://127.0.0.1/web/a.php)"},
        {"removeWebView", [] { return Bool(ZRPlatform::Get()->removeWebView(), ""); },
         "true:", "false:", "removeWebView()"},
        {"login", [] { return Bool(ZRPlatform::Get()->login(0, "user_photos,user_friends"), ""); },
         "true:", "false:", "login(0,user_photos,user_friends)"},
        {"getStatus",
         [] {
             std::string out;
             bool ok = ZRPlatform::Get()->getStatus(1, out);
             return Bool(ok, out);
         },
         "true:OPENED", "false:", "getStatus(1)"},
        {"getAccessToken",
         [] {
             std::string out;
             bool ok = ZRPlatform::Get()->getAccessToken(0, out);
             return Bool(ok, out);
         },
         "true:fb-token-5", "false:", "getAccessToken(0)"},
        {"sendInvite", [] { return Bool(ZRPlatform::Get()->sendInvite("a;b"), ""); },
         "true:", "false:", "sendInvite(a;b)"},
    };
    return cases;
}

// How a test reaches the Java side.
class JavaSide {
public:
    virtual ~JavaSide() = default;
    virtual void nativeCppFunc() = 0;
    virtual void nativeGetFriends(const char* friends, const char* appFriends) = 0;
    virtual void nativeOnLogin(const char* userId) = 0;
    virtual void nativeOnBuyItem(int result, const char* purchase) = 0;
    virtual void nativeLogout(int result) = 0;
    virtual void nativeSendMessage(int result) = 0;
    virtual void nativeSendLinkMessage(int result) = 0;
    virtual void nativeFBInvite(int result) = 0;
    virtual void nativeFBShare(int result) = 0;
    // The calls the Java side recorded since the last take, then forgets them.
    virtual std::vector<std::string> takeCalls() = 0;
};

// ---- nativeOnLogin ----

struct LoginCase {
    const char* userId; // null: a null Java string
    const char* key;
};

inline const std::vector<LoginCase> kLoginCases = {
    {"12345.kakao", "kakao.12345"},
    {"12345.kakao.tail", "kakao.12345"},
    {".kakao", "kakao."},
    {"\xed\x95\x9c\xea\xb8\x80.kakao", "kakao.\xed\x95\x9c\xea\xb8\x80"}, // Hangul
    {"\xf0\x9f\x98\x80"
     "7.kakao",
     "kakao.\xf0\x9f\x98\x80"
     "7"}, // beyond U+FFFF
    {"fbook.100200300", ""},
    {"12345.KAKAO", ""},
    {"guest.abc", ""},
    {"", ""},
    {nullptr, ""},
};

// A title scene's layer as nativeOnLogin finds it: tag 1 of the running scene.
class TitleLayer : public gx::Layer, public ZRJavaLoginListener {
public:
    static TitleLayer* create() {
        auto* layer = new TitleLayer();
        layer->autorelease();
        return layer;
    }
    void RunFqLogin() override {
        ++logins;
        keyAtLogin = ZRGameData::GetInst()->m_UserLocal.user_udid;
    }
    int logins = 0;
    std::string keyAtLogin;
};

inline void CheckLoginCases(JavaSide& java, zrtest::World& world) {
    for (const LoginCase& c : kLoginCases) {
        SCOPED_TRACE(c.userId ? c.userId : "(null)");
        gx::Scene* scene = world.runScene();
        TitleLayer* title = TitleLayer::create();
        scene->addChild(title, 0, 1);
        ZRGameData::GetInst()->m_UserLocal.user_udid = "guest.before";
        java.nativeOnLogin(c.userId);
        EXPECT_EQ(ZRGameData::GetInst()->m_UserLocal.user_udid, c.key);
        EXPECT_EQ(title->logins, 1);
        EXPECT_EQ(title->keyAtLogin, c.key) << "the login starts with the new key";
    }
}

// Another screen at tag 1, or the title elsewhere: the key changes, no login.
inline void CheckLoginOutsideTheTitle(JavaSide& java, zrtest::World& world) {
    gx::Scene* scene = world.runScene();
    TitleLayer* title = TitleLayer::create();
    scene->addChild(gx::Layer::create(), 0, 1);
    scene->addChild(title, 0, 2);
    java.nativeOnLogin("777.kakao");
    EXPECT_EQ(ZRGameData::GetInst()->m_UserLocal.user_udid, "kakao.777");
    EXPECT_EQ(title->logins, 0);
}

// ---- nativeGetFriends ----

// One friend each; the app friend's nickname holds a character beyond U+FFFF.
inline constexpr const char* kFriends =
    "{\"item\":[{\"user_id\":\"501\",\"nickname\":\"Mira\",\"profile_image_url\":\"\",\"message_blocked\":0},"
    "{\"user_id\":\"502\",\"nickname\":\"Oren\",\"profile_image_url\":\"\",\"message_blocked\":1}]}";
inline constexpr const char* kAppFriends =
    "{\"item\":[{\"user_id\":\"601\",\"nickname\":\"Tal \xf0\x9f\x8c\x99\",\"profile_image_url\":\"\","
    "\"message_blocked\":0}]}";

inline void CheckFriendLists(JavaSide& java) {
    ZRGameData* data = ZRGameData::GetInst();
    data->m_bSNSFriendAnswered = false;
    java.nativeGetFriends(kFriends, kAppFriends);
    EXPECT_TRUE(data->m_bSNSFriendAnswered);
    ASSERT_EQ(data->m_pZRKaKaoFriendList->size(), 2u);
    ASSERT_EQ(data->m_pZRAppKaKaoFriendList->size(), 1u);
    EXPECT_EQ(data->m_pZRAppKaKaoFriendList->at(0)->data.frd_nick, "Tal \xf0\x9f\x8c\x99");
}

inline void CheckNullAppFriendList(JavaSide& java) {
    ZRGameData* data = ZRGameData::GetInst();
    data->m_bSNSFriendAnswered = false;
    java.nativeGetFriends(kFriends, nullptr);
    EXPECT_TRUE(data->m_bSNSFriendAnswered) << "the Java side answered, with no friends";
    EXPECT_EQ(data->m_pZRKaKaoFriendList->size(), 0u) << "the other list is ignored";
    EXPECT_EQ(data->m_pZRAppKaKaoFriendList->size(), 0u);
}

// ---- nativeOnBuyItem ----

inline constexpr const char* kOrderId = "GPA.1234-5678-9012-34567";
inline constexpr const char* kPurchase =
    "{\"orderId\":\"GPA.1234-5678-9012-34567\",\"packageName\":\"co.kr.hollowmere.vexmoor\","
    "\"productId\":\"gold_300\",\"purchaseTime\":1767225600000,\"purchaseState\":0,"
    "\"purchaseToken\":\"tok&en=1%\"}";

// A made purchase reaches the report; a failed one (or one without a record) sends nothing.
inline void CheckPurchaseResults(JavaSide& java, zrtest::GameDataWorld& w) {
    zrserver::addPaymentRoute(w.server(), 300);
    ZRGameData* data = w.data();
    data->mem_gold = 10;
    java.takeCalls();
    struct Failed {
        int result;
        const char* purchase;
    };
    for (Failed f : {Failed{0, kPurchase}, Failed{-1005, kPurchase}, Failed{2, kPurchase}, Failed{1, nullptr},
                     Failed{1, ""}}) {
        SCOPED_TRACE(f.result);
        java.nativeOnBuyItem(f.result, f.purchase);
    }
    EXPECT_EQ(w.server().requestsTo(zrserver::kPaymentPath).size(), 0u);
    EXPECT_EQ(java.takeCalls(), std::vector<std::string>{}) << "nothing told to the analytics either";
    EXPECT_EQ(data->mem_gold, 10);

    java.nativeOnBuyItem(kPurchaseDone, kPurchase);
    std::vector<zrserver::Request> sent = w.server().requestsTo(zrserver::kPaymentPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("fm_data"), kPurchase);
    EXPECT_EQ(sent[0].field("fm_ret"), zrserver::paymentIntegrity(kOrderId));
    EXPECT_EQ(sent[0].field("fm_devicetype"), "AOS");
    EXPECT_EQ(data->mem_gold, 310);
    EXPECT_EQ(java.takeCalls(), std::vector<std::string>{std::string("AF_SetPurchase(") + kPurchase + ")"});
}

// ---- The relay, the plug-in results and the message box ----

class Waiting : public gx::Ref {
public:
    void Answered() { results.push_back(ZRDelegate::shared()->GetRet()); }
    std::vector<int> results;
};

inline void CheckDelegateRelay(JavaSide& java) {
    Waiting screen;
    ZRDelegate::shared()->SetDelegate(&screen, GX_CALL(Waiting::Answered));
    java.nativeLogout(3);
    java.nativeSendMessage(-2);
    java.nativeSendLinkMessage(9);
    EXPECT_EQ(screen.results, (std::vector<int>{3, -2})) << "link messages are only logged";
    ZRDelegate::Destroy();
}

class InviteList : public gx::Ref, public ZRFacebookInviteListener {
public:
    void RequestKaKaoInviteSet() override { ++reports; }
    int reports = 0;
};

inline void CheckInviteResult(JavaSide& java) {
    InviteList list;
    FacebookInterface::s_sender = &list;
    java.nativeFBShare(1);
    EXPECT_EQ(list.reports, 0) << "a share is no invitation";
    java.nativeFBInvite(0);
    EXPECT_EQ(list.reports, 1) << "reported whatever the result";
    gx::Layer* notAList = gx::Layer::create();
    FacebookInterface::s_sender = notAList;
    java.nativeFBInvite(1);
    FacebookInterface::s_sender = nullptr;
    java.nativeFBInvite(1);
    EXPECT_EQ(list.reports, 1);
    // A list that went away without letting go: the result reaches nobody.
    auto* gone = new InviteList();
    FacebookInterface::s_sender = gone;
    gone->release();
    EXPECT_EQ(FacebookInterface::s_sender, nullptr);
    java.nativeFBInvite(0);
}

inline void CheckMessageBox(JavaSide& java) {
    java.takeCalls();
    java.nativeCppFunc();
    EXPECT_EQ(java.takeCalls(), std::vector<std::string>{"showMessageBox(JNI Test,Call me From Java)"});
}

// ---- The web view and the Facebook plug-in ----

// The web view at a rectangle in whole pixels, its page, and its removal
// asked of the Java side whether one is shown or not. `missing(method)`
// names the methods the Java side lacks.
template <class Missing> void CheckWebView(JavaSide& java, Missing missing) {
    java.takeCalls();
    auto* view = new HxWebView();
    EXPECT_TRUE(view->init());
    view->showWebView("http://127.0.0.1/web/popup.php", 10.9f, 20.2f, 300.7f, 400.5f);
    EXPECT_EQ(java.takeCalls(), (std::vector<std::string>{"displayWebView(10,20,300,400)",
                                                          "updateURL(http://127.0.0.1/web/popup.php)"}));
    view->removeWebView();
    view->removeWebView();
    std::vector<std::string> removed;
    if (!missing("removeWebView"))
        removed = {"removeWebView()", "removeWebView()"};
    view->release();
    EXPECT_EQ(java.takeCalls(), removed);
}

// The title's login asks the plug-in to log in, polls its status, and on
// "OPENED" takes its token into the Graph "me" request ("" when the Java
// side has no token to give).
template <class Missing>
void CheckFacebookLoginAsksThePlugin(JavaSide& java, zrtest::GameDataWorld& w, Missing missing,
                                     const std::string& token) {
    zrtest::GraphStandIn graph(w.server());
    gx::Scene* scene = w.runScene();
    gx::Layer* screen = gx::Layer::create();
    scene->addChild(screen);
    java.takeCalls();
    FacebookInterface::Checklogin(0, FacebookInterface::kPermissions, screen);
    EXPECT_EQ(java.takeCalls(),
              std::vector<std::string>{std::string("login(0,") + FacebookInterface::kPermissions + ")"});
    w.step(FacebookInterface::kStatusPoll);
    std::vector<std::string> polled = {"getStatus(1)"};
    if (!missing("getAccessToken"))
        polled.push_back("getAccessToken(0)");
    EXPECT_EQ(java.takeCalls(), polled);
    ASSERT_TRUE(w.server().waitForRequests(1, 30));
    std::vector<zrserver::Request> me = w.server().requestsTo("/graph/me");
    ASSERT_EQ(me.size(), 1u);
    EXPECT_EQ(me[0].field("access_token"), token);
    EXPECT_TRUE(me[0].hasField("access_token"));
    // The reply is handed over before the world goes.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (gx::HttpClient::getInstance()->getPendingCount() > 0 &&
           std::chrono::steady_clock::now() < deadline) {
        w.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(gx::HttpClient::getInstance()->getPendingCount(), 0u);
}

// ---- The bridge calls ----

// Each case against the Java side, whose missing methods are `missing(method)`.
template <class Missing> void CheckBridgeCases(JavaSide& java, Missing missing) {
    java.takeCalls();
    for (const BridgeCase& c : Cases()) {
        SCOPED_TRACE(c.method);
        bool gone = missing(c.method);
        EXPECT_EQ(c.call(), gone ? c.fallback : c.answer);
        std::vector<std::string> calls = java.takeCalls();
        if (gone)
            EXPECT_EQ(calls, std::vector<std::string>{});
        else
            EXPECT_EQ(calls, std::vector<std::string>{c.record});
    }
}

} // namespace bridgecases
