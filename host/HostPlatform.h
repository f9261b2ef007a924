#pragma once
// The host's stand-in for the Java side: storage folder, a device id made
// once and kept in the private data folder, device model, push token, screen
// size, URLs, message boxes, the web view (whose URL it prints) and the
// Facebook plug-in answered in C++, and purchases answered (when asked)
// through the native purchase callback as the store would. Any single method can be switched off to
// give the caller's default result, as a missing Java method does. Every
// call a method answers is recorded as "name(arg,arg)"; purchase records are
// kept in memory only and never printed. Main thread only.

#include "platform/ZRJavaNatives.h"
#include "platform/ZRPlatform.h"

#include <deque>
#include <set>
#include <string>
#include <vector>

// How the store answers a purchase: made (with the purchase record), cancelled
// by the player, or failed (no record either way).
enum class HostStoreAnswer { Success, Cancel, Error };

class HostPlatform : public ZRPlatform {
public:
    // The store's result codes besides kPurchaseDone.
    static constexpr int kStoreCancelled = 0;
    static constexpr int kStoreFailed = -1;
    // "success", "cancel" or "error"; false for any other name.
    static bool storeAnswerNamed(const std::string& name, HostStoreAnswer& out);

    explicit HostPlatform(const std::string& dataDir);

    // A switched-off method answers as a missing Java method does (by its
    // Java name: "cppGetUDID", "getStatus", ...).
    void switchOff(const std::string& method) { m_off.insert(method); }
    void switchOn(const std::string& method) { m_off.erase(method); }
    void setScreenSize(int w, int h) {
        m_width = w;
        m_height = h;
    }
    void setPushToken(const std::string& token) { m_pushToken = token; }
    void setDeviceModel(const std::string& model) { m_model = model; }
    void setFacebookStatus(const std::string& status) {
        m_fbStatus = status;
        m_fbStatuses.clear();
    }
    // The plug-in's status as a login goes on: each getStatus answers the
    // next of these, and the last one stays.
    void setFacebookStatuses(const std::vector<std::string>& statuses) {
        m_fbStatuses.assign(statuses.begin(), statuses.end());
    }
    void setFacebookToken(const std::string& token) { m_fbToken = token; }

    // Purchases. Off (the default), cppBuyItem only records the product. On,
    // each cppBuyItem is answered on the main thread at the next frame by
    // the native purchase callback with `result` and a store record for the
    // product: {"orderId", "packageName", "productId", "purchaseTime",
    // "purchaseState", "purchaseToken"}, with a fresh random order id.
    void answerPurchases(int result) {
        m_answerPurchases = true;
        m_purchaseResult = result;
        m_storeLike = false;
    }
    // As a store answers: a made purchase with its record (kept in
    // purchaseRecords), a cancel (kStoreCancelled) or a failure
    // (kStoreFailed) without one.
    void answerPurchasesAs(HostStoreAnswer answer) {
        m_answerPurchases = true;
        m_storeLike = true;
        m_purchaseResult = answer == HostStoreAnswer::Success  ? kPurchaseDone
                           : answer == HostStoreAnswer::Cancel ? kStoreCancelled
                                                               : kStoreFailed;
    }
    void stopAnsweringPurchases() { m_answerPurchases = false; }
    // The records handed to the callback, oldest first.
    const std::vector<std::string>& purchaseRecords() const { return m_records; }

    const std::vector<std::string>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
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

private:
    // False when switched off; otherwise records the call.
    bool answer(const char* method, const std::string& args = "");
    std::string loadOrMakeDeviceId() const;
    std::string makePurchaseRecord(const std::string& productId) const;

    std::string m_dataDir;
    std::string m_udid;
    std::string m_model = "zr-host desktop";
    std::string m_pushToken;
    std::string m_fbStatus = "CLOSED_LOGIN_FAILED";
    std::deque<std::string> m_fbStatuses;
    std::string m_fbToken;
    int m_width = 640, m_height = 960;
    bool m_answerPurchases = false;
    // Only a made purchase comes with a record.
    bool m_storeLike = false;
    int m_purchaseResult = 0;
    std::set<std::string> m_off;
    std::vector<std::string> m_calls;
    std::vector<std::string> m_urls;
    std::vector<std::string> m_purchases;
    std::vector<std::string> m_records;
};
