#pragma once
// The Java side as the module sees it: one method per Java method the module
// calls, named as on the Java side. Each returns false when the Java side
// lacks the method (or it failed), so the callers can give their default
// result. Two implementations stand behind it: the JNI one on a device (or a
// JVM in tests, platform/jni/ZRJniPlatform.h) and the desktop host's
// stand-in. Main thread only.
//
// Java classes (package co.kr.hollowmere.vexmoor):
//   ZRMain                 the activity; static methods, and the web view's
//                          instance methods on the object its static
//                          "getJavaActivity" returns
//   FacebookConnectPlugin  the Facebook plug-in; static methods

#include <string>

class ZRPlatform {
public:
    virtual ~ZRPlatform() = default;

    // The installed implementation; one whose every method is missing until Set.
    static ZRPlatform* Get();
    // Not owned; null puts the empty implementation back.
    static void Set(ZRPlatform* platform);

    // ---- ZRMain, static ----
    // "cppOpenURL" "(Ljava/lang/String;)V"
    virtual bool cppOpenURL(const std::string& url) {
        (void)url;
        return false;
    }
    // "cppGetExternalStorage" "()Ljava/lang/String;"
    virtual bool cppGetExternalStorage(std::string& out) {
        (void)out;
        return false;
    }
    // "cppDeleteDirectory" "(Ljava/lang/String;)V"
    virtual bool cppDeleteDirectory(const std::string& path) {
        (void)path;
        return false;
    }
    // "cppGetUDID" "()Ljava/lang/String;"
    virtual bool cppGetUDID(std::string& out) {
        (void)out;
        return false;
    }
    // "cppGetDeviceModel" "()Ljava/lang/String;"
    virtual bool cppGetDeviceModel(std::string& out) {
        (void)out;
        return false;
    }
    // "cppGetPushToken" "()Ljava/lang/String;"; a null Java string gives "".
    virtual bool cppGetPushToken(std::string& out) {
        (void)out;
        return false;
    }
    // "cppGetScreenWidth" "()I"
    virtual bool cppGetScreenWidth(int& out) {
        (void)out;
        return false;
    }
    // "cppGetScreenHeight" "()I"
    virtual bool cppGetScreenHeight(int& out) {
        (void)out;
        return false;
    }
    // "cppBuyItem" "(Ljava/lang/String;)V"; the answer comes later through
    // the native purchase callback (platform/ZRJavaNatives.h).
    virtual bool cppBuyItem(const std::string& productId) {
        (void)productId;
        return false;
    }
    // "AF_SetAppUserId" "(Ljava/lang/String;)V"
    virtual bool AF_SetAppUserId(const std::string& key) {
        (void)key;
        return false;
    }
    // "AF_SetPurchase" "(Ljava/lang/String;)V"
    virtual bool AF_SetPurchase(const std::string& data) {
        (void)data;
        return false;
    }
    // "showMessageBox" "(Ljava/lang/String;Ljava/lang/String;)V": the
    // platform's own message box.
    virtual bool showMessageBox(const std::string& title, const std::string& text) {
        (void)title;
        (void)text;
        return false;
    }

    // ---- ZRMain, on the activity object: the native web view ----
    // "displayWebView" "(IIII)V", in screen pixels.
    virtual bool displayWebView(int x, int y, int w, int h) {
        (void)x;
        (void)y;
        (void)w;
        (void)h;
        return false;
    }
    // "updateURL" "(Ljava/lang/String;)V"
    virtual bool updateURL(const std::string& url) {
        (void)url;
        return false;
    }
    // "removeWebView" "()V"
    virtual bool removeWebView() { return false; }

    // ---- FacebookConnectPlugin, static ----
    // "login" "(ILjava/lang/String;)V"
    virtual bool login(int kind, const std::string& permissions) {
        (void)kind;
        (void)permissions;
        return false;
    }
    // "logout" "(I)V"
    virtual bool logout(int kind) {
        (void)kind;
        return false;
    }
    // "getStatus" "(I)Ljava/lang/String;"
    virtual bool getStatus(int kind, std::string& out) {
        (void)kind;
        (void)out;
        return false;
    }
    // "getAccessToken" "(I)Ljava/lang/String;"
    virtual bool getAccessToken(int kind, std::string& out) {
        (void)kind;
        (void)out;
        return false;
    }
    // "share" "(Ljava/lang/String;)V"
    virtual bool share(const std::string& text) {
        (void)text;
        return false;
    }
    // "sendInvite" "(Ljava/lang/String;)V"
    virtual bool sendInvite(const std::string& text) {
        (void)text;
        return false;
    }
};
