// The JNI bridge against a real JVM: the activity's test class loads the
// module's shared library (the JVM calls JNI_OnLoad, which installs the JNI
// bridge), the natives are called as Java calls them, and the bridge calls
// reach the Java methods and bring back their values; methods the class lacks
// give the default results.

#include "BridgeCases.h"
#include "DatabaseWorld.h"
#include "GameDataWorld.h"
#include "Jvm.h"

#include "ZRRendererInit.h"
#include "ZRUTIL.h"
#include "data/ZRSQLite.h"

#include "gx/platform/GLView.h"
#include "gx/scene/Director.h"

#include <gtest/gtest.h>

// Declared by hand so that OnLoadKeepsTheJvmAndAsksForJni14 can call it directly. The C linkage
// must stay, because the JVM looks the function up by its unmangled name.
extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {

using namespace bridgecases;
using zrtest::GameDataWorld;

// Class names take slashes instead of dots here, the form FindClass expects.
constexpr const char* kActivity = "co/kr/hollowmere/vexmoor/ZRMain";
constexpr const char* kPlugin = "co/kr/hollowmere/vexmoor/FacebookConnectPlugin";

// The natives called through the JVM, as the Java side calls them.
class JvmJavaSide : public JavaSide {
public:
    void nativeCppFunc() override { zrjvm::CallStaticVoid(kActivity, "nativeCppFunc", "()V"); }
    // A null list stays a Java null, since JavaString returns null for null, so the null-list case
    // reaches the native as Java would send it. The local references are dropped by hand: the
    // test's thread never returns into Java, which is what would otherwise free them.
    void nativeGetFriends(const char* friends, const char* appFriends) override {
        JNIEnv* env = zrjvm::Env();
        jstring a = zrjvm::JavaString(env, friends);
        jstring b = zrjvm::JavaString(env, appFriends);
        zrjvm::CallStaticVoid(kActivity, "nativeGetFriends", "(Ljava/lang/String;Ljava/lang/String;)V", a, b);
        env->DeleteLocalRef(a);
        env->DeleteLocalRef(b);
    }
    void nativeOnLogin(const char* userId) override {
        JNIEnv* env = zrjvm::Env();
        jstring id = zrjvm::JavaString(env, userId);
        zrjvm::CallStaticVoid(kActivity, "nativeOnLogin", "(Ljava/lang/String;)V", id);
        env->DeleteLocalRef(id);
    }
    // The arguments pass through C varargs, which check nothing: their order and types must match
    // the signature, the int as jint for "I" and then the string.
    void nativeOnBuyItem(int result, const char* purchase) override {
        JNIEnv* env = zrjvm::Env();
        jstring record = zrjvm::JavaString(env, purchase);
        zrjvm::CallStaticVoid(kActivity, "nativeOnBuyItem", "(ILjava/lang/String;)V",
                              static_cast<jint>(result), record);
        env->DeleteLocalRef(record);
    }
    void nativeLogout(int result) override { Int(kActivity, "nativeLogout", result); }
    void nativeSendMessage(int result) override { Int(kActivity, "nativeSendMessage", result); }
    void nativeSendLinkMessage(int result) override { Int(kActivity, "nativeSendLinkMessage", result); }
    void nativeFBInvite(int result) override { Int(kPlugin, "nativeFBInvite", result); }
    void nativeFBShare(int result) override { Int(kPlugin, "nativeFBShare", result); }
    std::vector<std::string> takeCalls() override { return zrjvm::TakeCalls(); }

private:
    // The shared path for the natives that take a single int. The class is a parameter because the
    // two Facebook natives belong to the plugin and the others to the activity.
    static void Int(const char* cls, const char* name, int value) {
        zrjvm::CallStaticVoid(cls, name, "(I)V", static_cast<jint>(value));
    }
};

// Puts the Java side into a known state for each test. The JVM and its static fields live as long
// as the process, so a push token or a recorded call left by one test would otherwise show up in
// the next.
class JvmBridge : public ::testing::Test {
protected:
    // Before any world is made: the worlds ask the Java side for its folder.
    JvmBridge() {
        // The first use of the class starts the JVM and loads the module, so it comes before the
        // fields are set. EXPECT is used because ASSERT returns from the function, which a
        // constructor does not allow.
        EXPECT_NE(zrjvm::Class(kActivity), nullptr) << "the activity class loads the module";
        zrjvm::SetStaticString(kActivity, "storage", "");
        zrjvm::SetStaticString(kActivity, "pushToken", kPushToken);
        // Throws away the calls recorded so far, so that a test compares only its own.
        zrjvm::TakeCalls();
    }

    JvmJavaSide java;
};

// The world is a member of the derived class, so it is built after the JvmBridge constructor has
// set the storage field. Moving it into the base ahead of that code would let it ask for its
// folder too early.
class JvmBridgeWithServer : public JvmBridge {
protected:
    GameDataWorld w;
};

TEST_F(JvmBridge, OnLoadKeepsTheJvmAndAsksForJni14) {
    JavaVM* vm = nullptr;
    ASSERT_EQ(zrjvm::Env()->GetJavaVM(&vm), JNI_OK);
    // The module is already loaded, so this is a repeated call with the same JVM. The value is
    // JNI_VERSION_1_4, and the UDID read afterwards shows that the bridge still reaches Java.
    EXPECT_EQ(JNI_OnLoad(vm, nullptr), 0x00010004);
    std::string udid;
    IF_GetUDID(udid);
    EXPECT_EQ(udid, kUdid);
}

TEST_F(JvmBridgeWithServer, BridgeCallsReachTheJavaMethods) {
    CheckBridgeCases(java, MissingInJava);
}

TEST_F(JvmBridge, ANullJavaStringIsAnEmptyPushToken) {
    zrjvm::SetStaticString(kActivity, "pushToken", nullptr);
    EXPECT_EQ(IF_GetPushToken(), "");
    // The recorded call proves that the empty token came from Java's null and not from a bridge
    // that skipped the call.
    EXPECT_EQ(zrjvm::TakeCalls(), std::vector<std::string>{"cppGetPushToken()"});
}

TEST_F(JvmBridge, AJavaExceptionIsClearedAndLogged) {
    zrtest::CapturedLog log;
    IF_OpenURL("bad:page");
    EXPECT_TRUE(log.contains("jni: cppOpenURL threw"));
    // With the exception left pending, the JVM's checks would abort this call.
    std::string udid;
    IF_GetUDID(udid);
    EXPECT_EQ(udid, kUdid);
    EXPECT_EQ(zrjvm::TakeCalls(), (std::vector<std::string>{"cppOpenURL(bad:page)", "cppGetUDID()"}));
}

TEST_F(JvmBridge, TextsKeepEveryCharacterBothWays) {
    // The path holds a three-byte character (U+D55C), a four-byte one (U+1F319) and a two-byte one
    // (U+00E9). The four-byte one matters most: modified UTF-8 would write it as two three-byte
    // surrogate halves, and the comparison would fail.
    const std::string url = "http://127.0.0.1/web/\xed\x95\x9c/\xf0\x9f\x8c\x99?a=\xc3\xa9";
    IF_OpenURL(url.c_str());
    EXPECT_EQ(zrjvm::TakeCalls(), std::vector<std::string>{"cppOpenURL(" + url + ")"});
    // The literal is split after \x80 because 'e' is a hex digit, and "\x80en" would be read as
    // one longer escape.
    zrjvm::SetStaticString(kActivity, "pushToken",
                           "tok\xf0\x9f\x98\x80"
                           "en");
    EXPECT_EQ(IF_GetPushToken(), "tok\xf0\x9f\x98\x80"
                                 "en");
}

TEST_F(JvmBridgeWithServer, LoginIdsBecomePlayerKeysAndTheTitleLogsIn) {
    CheckLoginCases(java, w);
}

TEST_F(JvmBridgeWithServer, LoginOutsideTheTitleOnlyChangesTheKey) {
    CheckLoginOutsideTheTitle(java, w);
}

TEST_F(JvmBridgeWithServer, FriendListsReachTheGameData) {
    CheckFriendLists(java);
}

TEST_F(JvmBridgeWithServer, NullAppFriendListIgnoresTheOtherList) {
    CheckNullAppFriendList(java);
}

TEST_F(JvmBridgeWithServer, PurchaseResults) {
    CheckPurchaseResults(java, w);
}

TEST_F(JvmBridgeWithServer, LogoutAndMessageResultsReachTheWaitingScreen) {
    CheckDelegateRelay(java);
}

TEST_F(JvmBridgeWithServer, InviteResultReachesTheInvitationList) {
    CheckInviteResult(java);
}

TEST_F(JvmBridge, TheWebViewReachesTheActivity) {
    CheckWebView(java, MissingInJava);
}

TEST_F(JvmBridgeWithServer, TheFacebookLoginAsksThePlugin) {
    CheckFacebookLoginAsksThePlugin(java, w, MissingInJava, "");
}

TEST_F(JvmBridgeWithServer, CppFuncShowsThePlatformMessageBox) {
    CheckMessageBox(java);
}

// The renderer's native starts the module, which takes its folders from the Java side.
TEST_F(JvmBridge, RendererInitStartsTheModuleInTheJavaStorageFolder) {
    zrtest::DatabaseWorld world(false);
    // Clears the view so that the non-null check below can only pass if nativeInit made a new one.
    gx::Director::getInstance()->setOpenGLView(nullptr);
    std::string storage = world.writableDir() + "sdcard/";
    // Replaces the empty folder set by the fixture, and must come before nativeInit, which reads
    // it. The path ends in a slash because the module's folder name is appended directly:
    // ".../sdcard/" becomes ".../sdcard/Qelmark/".
    zrjvm::SetStaticString(kActivity, "storage", storage.c_str());

    JNIEnv* env = zrjvm::Env();
    jclass renderer = zrjvm::Class("co/kr/hollowmere/vexmoor/ZRRenderer");
    ASSERT_NE(renderer, nullptr);
    // nativeInit is an instance method, so it needs an object. AllocObject makes one without
    // running a Java constructor.
    jobject instance = env->AllocObject(renderer);
    jmethodID init = env->GetMethodID(renderer, "nativeInit", "(II)V");
    ASSERT_NE(init, nullptr);
    env->CallVoidMethod(instance, init, 720, 1280);
    ASSERT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(instance);

    ASSERT_NE(gx::Director::getInstance()->getOpenGLView(), nullptr);
    EXPECT_EQ(gx::Director::getInstance()->getOpenGLView()->getFrameSize(), gx::Size(720, 1280));
    EXPECT_EQ(ZRUTIL::g_sWriteDir, storage + "Qelmark/");
    EXPECT_NE(g_pDataDB, nullptr) << "the databases were installed there";
    std::vector<std::string> calls = zrjvm::TakeCalls();
    // Searched for anywhere in the record, since starting the module may make other calls too.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "cppGetExternalStorage()"), calls.end());
    // Ends the module while the world, and with it the folder, still exists; the world goes only
    // when the test returns.
    ZRApplicationEnd();
}

} // namespace
