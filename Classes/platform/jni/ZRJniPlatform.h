#pragma once
// The Java side through JNI: every method of ZRPlatform calls the Java
// method of the same name. At every call the class is found, the method
// looked up by name and signature, the string arguments converted, the call
// made, a returned string copied into native memory and every local
// reference released. A class or method that is not there (or a signature
// that does not match) answers "missing", with the JVM's pending error
// cleared and nothing logged; a Java exception thrown by the method is
// cleared and logged by method name, and answers "missing" too.
//
// The JVM is the one handed over by JNI_OnLoad; calls are made on the thread
// that runs the game loop, which the Java side has attached. Main thread only.

#include "platform/ZRPlatform.h"

#include <jni.h>

class ZRJniPlatform : public ZRPlatform {
public:
    static constexpr const char* kActivityClass = "co/kr/hollowmere/vexmoor/ZRMain";
    static constexpr const char* kPluginClass = "co/kr/hollowmere/vexmoor/FacebookConnectPlugin";

    static void SetJavaVM(JavaVM* vm);
    static JavaVM* GetJavaVM();
    // The calling thread's environment; null when the thread is not attached.
    static JNIEnv* Env();

    bool cppOpenURL(const std::string& url) override;
    bool cppGetExternalStorage(std::string& out) override;
    bool cppDeleteDirectory(const std::string& path) override;
    bool cppGetUDID(std::string& out) override;
    bool cppGetDeviceModel(std::string& out) override;
    bool cppGetPushToken(std::string& out) override;
    bool cppGetScreenWidth(int& out) override;
    bool cppGetScreenHeight(int& out) override;
    bool cppBuyItem(const std::string& productId) override;
    bool AF_SetAppUserId(const std::string& key) override;
    bool AF_SetPurchase(const std::string& data) override;
    bool showMessageBox(const std::string& title, const std::string& text) override;

    bool displayWebView(int x, int y, int w, int h) override;
    bool updateURL(const std::string& url) override;
    bool removeWebView() override;

    bool login(int kind, const std::string& permissions) override;
    bool logout(int kind) override;
    bool getStatus(int kind, std::string& out) override;
    bool getAccessToken(int kind, std::string& out) override;
    bool share(const std::string& text) override;
    bool sendInvite(const std::string& text) override;
};
