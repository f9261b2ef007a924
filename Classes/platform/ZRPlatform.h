#pragma once
// The Java side as the module sees it: one method per Java static method the
// module calls. Each returns false when the Java side lacks the method, so
// the bridge functions can give their default result. Two implementations
// stand behind it: the JNI one on a device (or a JVM in tests) and the
// desktop host's stand-in. Main thread only.

#include <string>

class ZRPlatform {
public:
    virtual ~ZRPlatform() = default;

    // The installed implementation; one whose every method is missing until Set.
    static ZRPlatform* Get();
    // Not owned; null puts the empty implementation back.
    static void Set(ZRPlatform* platform);

    virtual bool cppOpenURL(const std::string& url) {
        (void)url;
        return false;
    }
    virtual bool cppGetExternalStorage(std::string& out) {
        (void)out;
        return false;
    }
    virtual bool cppDeleteDirectory(const std::string& path) {
        (void)path;
        return false;
    }
    virtual bool cppGetUDID(std::string& out) {
        (void)out;
        return false;
    }
    virtual bool cppGetDeviceModel(std::string& out) {
        (void)out;
        return false;
    }
    virtual bool cppGetPushToken(std::string& out) {
        (void)out;
        return false;
    }
    virtual bool cppGetScreenWidth(int& out) {
        (void)out;
        return false;
    }
    virtual bool cppGetScreenHeight(int& out) {
        (void)out;
        return false;
    }
    virtual bool cppBuyItem(const std::string& productId) {
        (void)productId;
        return false;
    }
    virtual bool AF_SetAppUserId(const std::string& key) {
        (void)key;
        return false;
    }
    virtual bool AF_SetPurchase(const std::string& data) {
        (void)data;
        return false;
    }
};
