/*
 * Redirects the globals used by the patcher and the downloaders to a local server and a test
 * folder, and restores them at the end. The old values are copied before the constructor body
 * changes anything. The destructor first ends everything that could still use those globals, then
 * writes them back. The static file helpers share no state with the rest.
 */
#include "PatchWorld.h"

#include "AppGlobals.h"
#include "ZRUTIL.h"
#include "network/ZRFileDown.h"
#include "network/ZRNetwork.h"
#include "network/ZRPatch.h"
#include "network/ZRServerSettings.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>

namespace fs = std::filesystem;

namespace zrtest {

// The member initialisers read the globals at the moment of construction, so new Saved in the
// constructor's initialiser list is the whole snapshot. A global that the constructor starts to
// change needs a member here and a line in the destructor.
struct PatchWorld::Saved {
    std::string domain = g_strDomain;
    std::string cookieFile = sCookieFile;
    int connectServer = g_nConnectServer;
    bool testClient = g_bTestClient;
    ZRServerSettings settings = g_ServerSettings;
    std::string writeDir = ZRUTIL::g_sWriteDir;
    std::string downloadDir = ZRUTIL::g_sDownloadDir;
    std::string picDir = ZRUTIL::g_sSNSPicDir;
    std::string appPicDir = ZRUTIL::g_sSNSAppPicDir;
};

PatchWorld::PatchWorld() : m_saved(new Saved) {
    if (!m_server.start())
        ADD_FAILURE() << "the stand-in server does not start";
    const std::string& dir = writableDir();
    ZRUTIL::g_sWriteDir = dir;
    ZRUTIL::g_sDownloadDir = dir + "download/";
    ZRUTIL::g_sSNSPicDir = dir + "profile/";
    ZRUTIL::g_sSNSAppPicDir = dir + "profileApp/";
    std::error_code ec;
    fs::create_directories(ZRUTIL::g_sSNSPicDir, ec);
    fs::create_directories(ZRUTIL::g_sSNSAppPicDir, ec);

    m_primary = m_server.baseUrl();
    // Same server and port as the primary address but with another host name, so the two URLs
    // differ as strings while both reach this server.
    m_secondary = "http://localhost:" + std::to_string(m_server.port());
    g_strDomain = m_primary;
    sCookieFile = dir + "zrcookie.txt";
    g_nConnectServer = 0;
    g_bTestClient = false;
    g_ServerSettings = ZRServerSettings();
    g_ServerSettings.m_strPatchServer = m_server.baseUrl();
    g_ServerSettings.m_strPrimaryDomain = m_primary;
    g_ServerSettings.m_strSecondaryDomain = m_secondary;
    ZRNetwork::cleanupShared();
}

PatchWorld::~PatchWorld() {
    // The order matters: the patcher goes first, then the server, then the wait for both counts to
    // reach zero. Restoring the globals sooner would change them under a running transfer.
    ZRPatch::Destroy();
    m_server.stop();
    if (!waitFor([] { return ZRNetwork::workerCount() == 0 && ZRFileDown::TransferCount() == 0; }))
        ADD_FAILURE() << "a request or download is still running";
    step();
    g_strDomain = m_saved->domain;
    sCookieFile = m_saved->cookieFile;
    g_nConnectServer = m_saved->connectServer;
    g_bTestClient = m_saved->testClient;
    g_ServerSettings = m_saved->settings;
    ZRUTIL::g_sWriteDir = m_saved->writeDir;
    ZRUTIL::g_sDownloadDir = m_saved->downloadDir;
    ZRUTIL::g_sSNSPicDir = m_saved->picDir;
    ZRUTIL::g_sSNSAppPicDir = m_saved->appPicDir;
    ZRNetwork::cleanupShared();
    delete m_saved;
}

std::string PatchWorld::patchURL(const std::string& name) const {
    return m_server.baseUrl() + patchPath(name);
}

void PatchWorld::servePatchFile(const std::string& name, const std::string& bytes) {
    m_server.addFile(patchPath(name), bytes, name == "patch.ini" ? "text/plain" : "application/zip");
}

std::string PatchWorld::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool PatchWorld::writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

bool PatchWorld::exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

std::vector<std::string> PatchWorld::listTree(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    if (dir.empty() || !fs::is_directory(dir, ec))
        return out;
    // Errors in opening dir go into ec, which leaves the iterator equal to the end iterator and
    // the list empty.
    for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); ++it)
        out.push_back(fs::relative(it->path(), dir).string());
    std::sort(out.begin(), out.end());
    return out;
}

std::string PatchWorld::noise(size_t size, unsigned seed) {
    // The standard fixes the output of mt19937 for a given seed, so the bytes repeat between runs;
    // each call's lowest eight bits make one byte.
    std::mt19937 random(seed);
    std::string out(size, '\0');
    for (char& c : out)
        c = static_cast<char>(random() & 0xff);
    return out;
}

} // namespace zrtest
