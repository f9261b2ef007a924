#pragma once
// The host's stand-in for the Java side: storage folder, a device id made
// once and kept in the private data folder, device model, push token, screen
// size, URLs printed, purchases recorded. Any single method can be switched
// off to give the bridge's default result. Main thread only.

#include "platform/ZRPlatform.h"

#include <set>
#include <string>
#include <vector>

class HostPlatform : public ZRPlatform {
public:
    explicit HostPlatform(const std::string& dataDir);

    // A switched-off method answers as a missing Java method does.
    void switchOff(const std::string& method) { m_off.insert(method); }
    void switchOn(const std::string& method) { m_off.erase(method); }
    void setScreenSize(int w, int h) {
        m_width = w;
        m_height = h;
    }
    void setPushToken(const std::string& token) { m_pushToken = token; }
    void setDeviceModel(const std::string& model) { m_model = model; }
    const std::vector<std::string>& openedUrls() const { return m_urls; }
    const std::vector<std::string>& purchases() const { return m_purchases; }
    const std::string& deviceId() const { return m_udid; }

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

private:
    bool on(const char* method) const { return m_off.count(method) == 0; }
    std::string loadOrMakeDeviceId() const;

    std::string m_dataDir;
    std::string m_udid;
    std::string m_model = "zr-host desktop";
    std::string m_pushToken;
    int m_width = 640, m_height = 960;
    std::set<std::string> m_off;
    std::vector<std::string> m_urls;
    std::vector<std::string> m_purchases;
};
