/*
 * Works out the folder layout at start-up, turns text into a SHA-1 hex digest and asks the
 * platform bridge for the device id. FS_InitZRPath derives the write folders from one base, so it
 * has to run before any path is built from the globals.
 */
#include "ZRUTIL.h"

#include "AppGlobals.h"
#include "SHA1.h"
#include "platform/IFBridge.h"

#include "gx/core/Log.h"
#include "gx/platform/FileUtils.h"

#include <cstdio>
#include <cstring>

namespace ZRUTIL {

std::string g_sReadDir;
std::string g_sWriteDir;
std::string g_sDBTargetDir;
std::string g_sUserDBTargetDir;
std::string g_sDownloadDir;
std::string g_sSNSPicDir;
std::string g_sSNSAppPicDir;

int FS_InitZRPath() {
    g_sReadDir = "";
    gx::log("%s: g_sReadDir=[%s]", __func__, g_sReadDir.c_str());

    std::string base;
    IF_GetWritableDirectory(base);
    // Without a folder from the Java side the data would land under "/"; the
    // engine's writable folder is the one the host or test gave instead.
    if (base.empty())
        base = gx::FileUtils::getInstance()->getWritablePath();
    int result = 1;
    if (base.empty()) {
        gx::log("%s: no writable folder; using the working directory", __func__);
        result = 0;
    } else {
        // The slash is dropped on a copy for the create call, while base gets one added for the
        // joins below: "/x/app" is created, "/x/app/" is extended.
        std::string made = base;
        STR_RemoveLastPathChar(made);
        IF_CreateDirectory(made.c_str());
        gx::log("%s(%d): Creating Writable directory:%s", __func__, __LINE__, base.c_str());
        STR_AddPathChar(base);
    }
    g_sWriteDir = base + "Qelmark/";

    // From here on only names are set; the sub-folders are not created by this function.
    g_sDBTargetDir = g_sWriteDir;
    g_sUserDBTargetDir = g_sWriteDir;
    g_sDownloadDir = g_sWriteDir + "download/";
    g_sSNSPicDir = g_sWriteDir + "profile/";
    g_sSNSAppPicDir = g_sWriteDir + "profileApp/";
    sCookieFile = g_sWriteDir + "zrcookie.txt";

    gx::log("%s: g_sWriteDir=[%s]", __func__, g_sWriteDir.c_str());
    gx::log("%s: g_sDBTargetDir=[%s]", __func__, g_sDBTargetDir.c_str());
    gx::log("%s: g_sUserDBTargetDir=[%s]", __func__, g_sUserDBTargetDir.c_str());
    gx::log("%s: g_sDownloadDir=[%s]", __func__, g_sDownloadDir.c_str());
    return result;
}

std::string genSHA1(const char* text) {
    if (!text)
        return "";
    SHA1 sha;
    size_t left = std::strlen(text);
    const char* p = text;
    while (left > 0) {
        // Input is given an unsigned length, so a longer text goes in as pieces of at most 2^30
        // bytes. The digest does not depend on how the text is divided.
        unsigned chunk = left > (1u << 30) ? (1u << 30) : static_cast<unsigned>(left);
        sha.Input(p, chunk);
        p += chunk;
        left -= chunk;
    }
    unsigned digest[5];
    if (!sha.Result(digest))
        return "";
    // Five words of eight digits plus the terminator. The zero padding matters: a word of 0x1a
    // must print as "0000001a" to keep the length at 40.
    char hex[41];
    std::snprintf(hex, sizeof hex, "%08x%08x%08x%08x%08x", digest[0], digest[1], digest[2], digest[3],
                  digest[4]);
    return hex;
}

std::string getUDID() {
    std::string id;
    IF_GetUDID(id);
    return id;
}

} // namespace ZRUTIL
