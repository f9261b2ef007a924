/*
 * Forwards platform requests to the Java side through ZRPlatform and handles folders, file checks
 * and copies natively. Getters fill a local value first and hand it on only when the call reports
 * success; otherwise the caller's string stays as it was, or the result is empty or 0. Text for
 * Java goes through orEmpty, so a null pointer is sent as an empty string.
 */
#include "platform/IFBridge.h"

#include "platform/ZRPlatform.h"

#include "gx/platform/FileUtils.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <vector>

namespace {
std::string orEmpty(const char* s) {
    return s ? std::string(s) : std::string();
}
} // namespace

void IF_OpenURL(const char* url) {
    ZRPlatform::Get()->cppOpenURL(orEmpty(url));
}

void IF_GetWritableDirectory(std::string& out) {
    std::string value;
    if (ZRPlatform::Get()->cppGetExternalStorage(value))
        out = value;
}

void IF_DeleteDirectory(const char* path) {
    ZRPlatform::Get()->cppDeleteDirectory(orEmpty(path));
}

void IF_GetUDID(std::string& out) {
    std::string value;
    if (ZRPlatform::Get()->cppGetUDID(value))
        out = value;
}

std::string IF_GetDeviceModel() {
    std::string value;
    return ZRPlatform::Get()->cppGetDeviceModel(value) ? value : std::string();
}

std::string IF_GetPushToken() {
    std::string value;
    return ZRPlatform::Get()->cppGetPushToken(value) ? value : std::string();
}

int IF_GetScreenWidth() {
    int value = 0;
    return ZRPlatform::Get()->cppGetScreenWidth(value) ? value : 0;
}

int IF_GetScreenHeight() {
    int value = 0;
    return ZRPlatform::Get()->cppGetScreenHeight(value) ? value : 0;
}

bool IAP_Request(const char* productId) {
    return ZRPlatform::Get()->cppBuyItem(orEmpty(productId));
}

void AF_SetAppUserId(const char* key) {
    ZRPlatform::Get()->AF_SetAppUserId(orEmpty(key));
}

void AF_Purchased(const char* data) {
    ZRPlatform::Get()->AF_SetPurchase(orEmpty(data));
}

int IF_CreateDirectory(const char* path) {
    // mkdir makes one level only: a missing parent gives -1, and so does a folder that already
    // exists.
    return path ? mkdir(path, 0775) : -1;
}

bool IF_FileExist(const char* path) {
    if (!path)
        return false;
    std::string p(path);
    // Case-sensitive and matched anywhere in the path: "a.gif.png" is refused, while "a.GIF" goes
    // on to the lookup.
    if (p.find(".gif") != std::string::npos)
        return false;
    std::string full = gx::FileUtils::getInstance()->fullPathForFilename(p);
    if (full.empty())
        return false;
    std::ifstream in(full, std::ios::binary);
    return in.good();
}

bool IF_CopyFile(const char* from, const char* to) {
    if (!from || !to)
        return false;
    std::vector<unsigned char> data;
    // The source is read whole before the target is opened, because trunc empties an existing
    // target; a failed read leaves it untouched.
    if (!gx::FileUtils::getInstance()->getFileData(from, data) || data.empty())
        return false;
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(out);
}

std::string IF_GetOS() {
    return "AOS";
}

int IAP_Init() {
    return 1;
}
