#include "HostPlatform.h"

#include "gx/core/Log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/stat.h>

HostPlatform::HostPlatform(const std::string& dataDir) : m_dataDir(dataDir) {
    if (!m_dataDir.empty() && m_dataDir.back() != '/')
        m_dataDir += '/';
    m_udid = loadOrMakeDeviceId();
}

std::string HostPlatform::loadOrMakeDeviceId() const {
    std::string path = m_dataDir + "device_id";
    std::ifstream in(path);
    std::string id;
    if (in && std::getline(in, id) && id.size() == 32)
        return id;
    std::random_device rd;
    static const char hex[] = "0123456789abcdef";
    id.clear();
    for (int i = 0; i < 32; ++i)
        id += hex[rd() % 16];
    {
        std::ofstream out(path, std::ios::trunc);
        out << id << "\n";
    }
    chmod(path.c_str(), 0600);
    return id;
}

bool HostPlatform::cppOpenURL(const std::string& url) {
    if (!on("cppOpenURL"))
        return false;
    m_urls.push_back(url);
    std::printf("host: open url %s\n", url.c_str());
    return true;
}

bool HostPlatform::cppGetExternalStorage(std::string& out) {
    if (!on("cppGetExternalStorage"))
        return false;
    out = m_dataDir;
    return true;
}

bool HostPlatform::cppDeleteDirectory(const std::string& path) {
    if (!on("cppDeleteDirectory"))
        return false;
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    return true;
}

bool HostPlatform::cppGetUDID(std::string& out) {
    if (!on("cppGetUDID"))
        return false;
    out = m_udid;
    return true;
}

bool HostPlatform::cppGetDeviceModel(std::string& out) {
    if (!on("cppGetDeviceModel"))
        return false;
    out = m_model;
    return true;
}

bool HostPlatform::cppGetPushToken(std::string& out) {
    if (!on("cppGetPushToken"))
        return false;
    out = m_pushToken;
    return true;
}

bool HostPlatform::cppGetScreenWidth(int& out) {
    if (!on("cppGetScreenWidth"))
        return false;
    out = m_width;
    return true;
}

bool HostPlatform::cppGetScreenHeight(int& out) {
    if (!on("cppGetScreenHeight"))
        return false;
    out = m_height;
    return true;
}

bool HostPlatform::cppBuyItem(const std::string& productId) {
    if (!on("cppBuyItem"))
        return false;
    m_purchases.push_back(productId);
    std::printf("host: purchase started for %s\n", productId.c_str());
    return true;
}

bool HostPlatform::AF_SetAppUserId(const std::string&) {
    return on("AF_SetAppUserId");
}

bool HostPlatform::AF_SetPurchase(const std::string&) {
    return on("AF_SetPurchase");
}
