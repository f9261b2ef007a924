/*
 * Stands in for the Java side of the app on the host. Nearly every platform call goes through
 * answer(), which refuses a method that is switched off and otherwise records the call; the method
 * then returns a stored value, prints a line or does the work. The constructor settles the data
 * folder and the device id that later calls hand out. A purchase is the one call with a delayed
 * part: cppBuyItem chooses the result and the record at once, and the scheduler passes them to
 * nativeOnBuyItem later.
 */
#include "HostPlatform.h"

#include "platform/ZRJavaNatives.h"

#include "gx/core/Scheduler.h"
#include "gx/scene/Director.h"

#include <cjson/cJSON.h>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/stat.h>

namespace {

// Drawn from random_device, so ids and purchase records differ between runs even when the game's
// seed is fixed.
std::string randomHex(int digits) {
    static const char hex[] = "0123456789abcdef";
    std::random_device rd;
    std::string out;
    for (int i = 0; i < digits; ++i)
        out += hex[rd() % 16];
    return out;
}

} // namespace

HostPlatform::HostPlatform(const std::string& dataDir) : m_dataDir(dataDir) {
    // The other methods append names directly to m_dataDir, so the slash must be there before
    // loadOrMakeDeviceId runs. An empty folder stays empty.
    if (!m_dataDir.empty() && m_dataDir.back() != '/')
        m_dataDir += '/';
    m_udid = loadOrMakeDeviceId();
}

std::string HostPlatform::loadOrMakeDeviceId() const {
    std::string path = m_dataDir + "device_id";
    std::ifstream in(path);
    std::string id;
    // Only a first line of exactly 32 characters is kept, so the id stays the same between runs in
    // one data folder. A missing, short or overlong one is replaced by a new id.
    if (in && std::getline(in, id) && id.size() == 32)
        return id;
    id = randomHex(32);
    {
        // The inner block closes the stream, so the id is written out before chmod limits the file
        // to its owner.
        std::ofstream out(path, std::ios::trunc);
        out << id << "\n";
    }
    chmod(path.c_str(), 0600);
    return id;
}

std::string HostPlatform::makePurchaseRecord(const std::string& productId) const {
    cJSON* record = cJSON_CreateObject();
    cJSON_AddStringToObject(
        record, "orderId",
        ("HOST." + randomHex(4) + "-" + randomHex(4) + "-" + randomHex(4) + "-" + randomHex(5)).c_str());
    cJSON_AddStringToObject(record, "packageName", "co.kr.hollowmere.vexmoor");
    cJSON_AddStringToObject(record, "productId", productId.c_str());
    // In milliseconds: 1700000000 s becomes 1700000000000, too large for a 32-bit int but exact in
    // a double.
    cJSON_AddNumberToObject(record, "purchaseTime", static_cast<double>(std::time(nullptr)) * 1000.0);
    cJSON_AddNumberToObject(record, "purchaseState", 0);
    cJSON_AddStringToObject(record, "purchaseToken", randomHex(40).c_str());
    // The printed text is a separate allocation from the tree, so each is freed on its own; if
    // printing fails the record is "".
    char* text = cJSON_PrintUnformatted(record);
    std::string out = text ? text : "";
    cJSON_free(text);
    cJSON_Delete(record);
    return out;
}

bool HostPlatform::answer(const char* method, const std::string& args) {
    // A method that is switched off leaves no entry in m_calls. One that is on is recorded with
    // its arguments, as in "logout(1)".
    if (m_off.count(method) != 0)
        return false;
    m_calls.push_back(std::string(method) + "(" + args + ")");
    return true;
}

bool HostPlatform::cppOpenURL(const std::string& url) {
    if (!answer("cppOpenURL", url))
        return false;
    m_urls.push_back(url);
    std::printf("host: open url %s\n", url.c_str());
    return true;
}

bool HostPlatform::cppGetExternalStorage(std::string& out) {
    if (!answer("cppGetExternalStorage"))
        return false;
    out = m_dataDir;
    return true;
}

bool HostPlatform::cppDeleteDirectory(const std::string& path) {
    if (!answer("cppDeleteDirectory", path))
        return false;
    std::error_code ec;
    // True tells the caller that the call was taken; an error from remove_all stays in ec and is
    // not passed on.
    std::filesystem::remove_all(path, ec);
    return true;
}

bool HostPlatform::cppGetUDID(std::string& out) {
    if (!answer("cppGetUDID"))
        return false;
    out = m_udid;
    return true;
}

bool HostPlatform::cppGetDeviceModel(std::string& out) {
    if (!answer("cppGetDeviceModel"))
        return false;
    out = m_model;
    return true;
}

bool HostPlatform::cppGetPushToken(std::string& out) {
    if (!answer("cppGetPushToken"))
        return false;
    out = m_pushToken;
    return true;
}

bool HostPlatform::cppGetScreenWidth(int& out) {
    if (!answer("cppGetScreenWidth"))
        return false;
    out = m_width;
    return true;
}

bool HostPlatform::cppGetScreenHeight(int& out) {
    if (!answer("cppGetScreenHeight"))
        return false;
    out = m_height;
    return true;
}

bool HostPlatform::cppBuyItem(const std::string& productId) {
    if (!answer("cppBuyItem", productId))
        return false;
    m_purchases.push_back(productId);
    std::printf("host: purchase started for %s\n", productId.c_str());
    // With answers switched off the purchase stays open: it is listed in m_purchases, but no
    // record is made and nativeOnBuyItem is not called from here.
    if (!m_answerPurchases)
        return true;
    int result = m_purchaseResult;
    // A store-like run gives a record only with kPurchaseDone; otherwise a record goes with each
    // result, cancel and error included.
    const bool withRecord = !m_storeLike || result == kPurchaseDone;
    std::string record = withRecord ? makePurchaseRecord(productId) : std::string();
    if (withRecord)
        m_records.push_back(record);
    // The callback below captures result and record by value: it runs after this method has
    // returned, and a later change of m_purchaseResult must not alter a purchase already under
    // way.
    std::printf("host: the store answers %d\n", result);
    // The store answers later, on the main thread, as the Java side does
    // (a null text for no record, as Java's null string).
    gx::Director::getInstance()->getScheduler()->performInMainThread(
        [result, record, withRecord] { nativeOnBuyItem(result, withRecord ? record.c_str() : nullptr); });
    return true;
}

// Names match exactly, in lower case; for any other name out is left as it was.
bool HostPlatform::storeAnswerNamed(const std::string& name, HostStoreAnswer& out) {
    if (name == "success")
        out = HostStoreAnswer::Success;
    else if (name == "cancel")
        out = HostStoreAnswer::Cancel;
    else if (name == "error")
        out = HostStoreAnswer::Error;
    else
        return false;
    return true;
}

bool HostPlatform::AF_SetAppUserId(const std::string& key) {
    return answer("AF_SetAppUserId", key);
}

bool HostPlatform::AF_SetPurchase(const std::string& data) {
    return answer("AF_SetPurchase", data);
}

bool HostPlatform::showMessageBox(const std::string& title, const std::string& text) {
    if (!answer("showMessageBox", title + "," + text))
        return false;
    std::printf("host: message box [%s] %s\n", title.c_str(), text.c_str());
    return true;
}

bool HostPlatform::displayWebView(int x, int y, int w, int h) {
    return answer("displayWebView", std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) +
                                        "," + std::to_string(h));
}

bool HostPlatform::updateURL(const std::string& url) {
    if (!answer("updateURL", url))
        return false;
    std::printf("host: web view shows %s\n", url.c_str());
    return true;
}

bool HostPlatform::removeWebView() {
    return answer("removeWebView");
}

bool HostPlatform::login(int kind, const std::string& permissions) {
    return answer("login", std::to_string(kind) + "," + permissions);
}

bool HostPlatform::logout(int kind) {
    return answer("logout", std::to_string(kind));
}

bool HostPlatform::getStatus(int kind, std::string& out) {
    if (!answer("getStatus", std::to_string(kind)))
        return false;
    // Queued statuses are used up one a call and the last one stays: with A and B queued, the
    // calls give A, B, B. A call refused above takes nothing from the queue.
    if (!m_fbStatuses.empty()) {
        m_fbStatus = m_fbStatuses.front();
        m_fbStatuses.pop_front();
    }
    out = m_fbStatus;
    return true;
}

bool HostPlatform::getAccessToken(int kind, std::string& out) {
    if (!answer("getAccessToken", std::to_string(kind)))
        return false;
    out = m_fbToken;
    return true;
}

bool HostPlatform::share(const std::string& text) {
    return answer("share", text);
}

bool HostPlatform::sendInvite(const std::string& text) {
    return answer("sendInvite", text);
}
