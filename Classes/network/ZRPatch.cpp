/*
 * Compares the server's list of archives with the installed ones, then downloads and unpacks those
 * that differ on a worker thread. InitPatchList has to run first: it marks the entries to fetch
 * and sets the count that later tells the timer when the run is over. The worker writes its
 * progress to fields under the mutex, and the timer copies them into the public fields that the
 * main thread reads. The worker reads the server list without a lock, so the list may change only
 * after the worker has been joined.
 */
#include "network/ZRPatch.h"

#include "AppGlobals.h"
#include "ZRUTIL.h"
#include "data/ZRSQLite.h"
#include "network/ZRCookieShare.h"
#include "network/ZRFileDown.h"
#include "network/ZRNetwork.h"
#include "network/ZRServerSettings.h"

#include "gx/core/Log.h"
#include "gx/core/Scheduler.h"
#include "gx/scene/Director.h"

ZRPatch* g_pZRPatch = nullptr;

namespace {
gx::Scheduler* scheduler() {
    return gx::Director::getInstance()->getScheduler();
}
} // namespace

void ZRPatch::Create() {
    if (!g_pZRPatch)
        g_pZRPatch = new ZRPatch();
}

void ZRPatch::Destroy() {
    ZRPatch* patch = g_pZRPatch;
    if (!patch)
        return;
    // Cleared before the stop and the release, so the global never points to a patcher that is
    // being taken down.
    g_pZRPatch = nullptr;
    patch->StopPatch();
    patch->release();
}

ZRPatch::~ZRPatch() {
    m_bCancel.store(true, std::memory_order_release);
    if (m_thread.joinable())
        m_thread.join();
}

// The public fields belong to the main thread and need no lock; the ones below are shared with the
// worker and do.
void ZRPatch::Reset() {
    count = 0;
    totalSize = 0;
    index = 0;
    downloadedBytes = 0;
    error = false;
    m_strURL.clear();
    std::lock_guard<std::mutex> lock(_mutex);
    m_nIndex = 0;
    m_strWorkURL.clear();
    m_nReceived = 0;
    m_bError = false;
}

std::string ZRPatch::GetPatchURL() {
    std::string server = g_ServerSettings.m_strPatchServer;
    ZRUTIL::STR_RemoveLastPathChar(server);
    return server + kPatchFolder;
}

// The order of the tests sets which answer wins. A newer client version is reported even when no
// archive is due, and in that case, as after the two earlier returns, the domain is left as it
// was.
int ZRPatch::InitPatchList(std::string& msg1, std::string& msg2) {
    // The worker reads the server list: it goes before the list changes.
    StopPatch();
    Reset();
    m_vServerList.clear();
    m_vInstalledList.clear();
    SVERSION v;

    if (GetIniPatchList(m_vServerList, v, msg1, msg2) < 0)
        return PATCH_NETWORK;
    if (v.ServiceCode == 0 && !g_bTestClient)
        return PATCH_INSPECTION;

    // Without a database the installed list stays empty, so every archive on the server counts as
    // due.
    if (g_pPatchDB)
        g_pPatchDB->GetPatchList(m_vInstalledList);
    PATCHFILEINFO info;
    GetUpdateFileCount(m_vServerList, m_vInstalledList, info);
    count = info.count;
    totalSize = info.totalSize;

    if (v.AppVer > kClientVersion)
        return PATCH_NEWVERSION;
    ChooseDomain(v);
    // Marked archives are fetched even when the description gives them no
    // size: the count decides whether there is anything to do.
    if (count == 0)
        return PATCH_READY;
    // A total of exactly kBigDownload still counts as an ordinary download.
    return totalSize <= kBigDownload ? PATCH_DOWNLOAD : PATCH_BIGDATA;
}

void ZRPatch::ChooseDomain(const SVERSION& v) {
    // Stays -1 when neither version matches, which selects the primary domain, as does any flag
    // other than 0. When both versions match, the second flag wins.
    int flag = -1;
    if (v.ConVer1 == g_nConnectServer)
        flag = v.ConFlag1;
    if (v.ConVer2 == g_nConnectServer)
        flag = v.ConFlag2;
    g_strDomain = flag == 0 ? g_ServerSettings.m_strSecondaryDomain : g_ServerSettings.m_strPrimaryDomain;
}

int ZRPatch::GetUpdateFileCount(std::vector<PATCHFILE_DATA>& server, std::vector<PATCHFILE_DATA>& installed,
                                PATCHFILEINFO& info) {
    info = PATCHFILEINFO();
    for (PATCHFILE_DATA& file : server) {
        // The installed list is searched by bare file name, so the path in front of the server's
        // entry plays no part.
        std::string name = ZRUTIL::STR_GetFilenameOnly(file.file);
        const PATCHFILE_DATA* found = nullptr;
        for (const PATCHFILE_DATA& have : installed) {
            if (have.file == name) {
                found = &have;
                break;
            }
        }
        // Any difference counts, not just a higher number: with version 5 installed and 4 on the
        // server, the archive is fetched. The mark is stored in the list itself, where the worker
        // reads it.
        file.update = !found || found->ver != file.ver;
        if (file.update) {
            info.count++;
            // Unknown sizes add nothing: due files of 100, 0 and -1 give a count of 3 and a total
            // of 100.
            info.totalSize += file.size > 0 ? file.size : 0;
        }
    }
    return info.count;
}

int ZRPatch::StartPatch(gx::Ref* target, gx::ObjectFn callback) {
    if (IsRunning()) {
        gx::log("ZRPatch: a patch runs already");
        return -1;
    }
    if (m_thread.joinable())
        m_thread.join(); // the previous run, already over
    m_pTarget = target;
    m_pfnCallback = callback;
    m_bCancel.store(false, std::memory_order_relaxed);
    // The worker gets its own copies of the folders and does not read the globals while it runs.
    m_strDownloadDir = ZRUTIL::g_sDownloadDir;
    m_strWriteDir = ZRUTIL::g_sWriteDir;
    ZRUTIL::STR_RemoveLastPathChar(m_strWriteDir);
    // Clears the progress but keeps count and totalSize, which come from InitPatchList and are
    // still needed.
    index = 0;
    downloadedBytes = 0;
    error = false;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        m_nIndex = 0;
        m_strWorkURL.clear();
        m_nReceived = 0;
        m_bError = false;
    }
    ZRCookieShare::InitLibrary();
    // Must come before the thread starts, or a worker that ends at once would clear the flag too
    // early and leave it set.
    m_bWorking.store(true, std::memory_order_release);
    if (!ZRNetwork::s_pfnStartThread(m_thread, [this] { run(); })) {
        m_bWorking.store(false, std::memory_order_release);
        gx::log("ZRPatch: cannot start the patch thread");
        return -1;
    }
    scheduler()->schedule(GX_TIMER(ZRPatch::updateCallback), this, kProgressInterval, false);
    return 0;
}

// Blocks until the worker has ended. With no run in progress it merely sets the flag, which the
// next StartPatch clears again.
void ZRPatch::StopPatch() {
    m_bCancel.store(true, std::memory_order_release);
    scheduler()->unschedule(GX_TIMER(ZRPatch::updateCallback), this);
    if (m_thread.joinable())
        m_thread.join();
}

void ZRPatch::Record(PATCHFILE_DATA& file) {
    std::string name = ZRUTIL::STR_GetFilenameOnly(file.file);
    bool ok = false;
    if (g_pPatchDB)
        ok = g_pPatchDB->FindPatchList(name) ? g_pPatchDB->UpdatePatchList(file)
                                             : g_pPatchDB->AddPatchList(file);
    // Unpacked but not recorded: the next check fetches it again.
    if (!ok)
        gx::log("ZRPatch: %s is in place but not in the patch list", name.c_str());
}

void ZRPatch::run() {
    ZRFileDown::Writer writer = [this](char* data, size_t size, size_t nmemb, FILE* file) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // Adds up the bytes of all archives of the run, not just the current one, so the sum
            // can be set against totalSize.
            m_nReceived += static_cast<int64_t>(size * nmemb);
        }
        return ZRFileDown::writer(data, size, nmemb, file);
    };
    // Counts marked entries only, to match count: with five files of which two are due, it goes
    // from 0 to 2.
    int finished = 0;
    for (PATCHFILE_DATA& file : m_vServerList) {
        if (!file.update)
            continue;
        if (m_bCancel.load(std::memory_order_acquire))
            break;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            m_nIndex = finished;
            m_strWorkURL = file.file;
        }
        std::string name = ZRUTIL::STR_GetFilenameOnly(file.file);
        if (name.empty()) {
            // Counted although nothing was fetched; otherwise the index would stay below count and
            // the timer would never stop.
            ++finished;
            continue;
        }
        ZRUTIL::FS_CreateDirectory(m_strDownloadDir);
        std::string path = m_strDownloadDir + name;
        int result = ZRFileDown::Download(file.file, path, writer, &m_bCancel);
        // Tested before the result, so a download given up on request does not show as an error.
        if (m_bCancel.load(std::memory_order_acquire))
            break;
        if (result != ZRFileDown::DOWN_OK) {
            gx::log("downloading fail : %s", file.file.c_str());
            std::lock_guard<std::mutex> lock(_mutex);
            m_bError = true;
            // The first failure ends the whole run, and later archives are not tried. The error
            // flag then stops the timer, as the index stays below count.
            break;
        }
        int extracted = ZRUTIL::ExtractZip(path.c_str(), m_strWriteDir.c_str());
        if (extracted <= 0) {
            gx::log("extracting fail :%d %s", extracted, path.c_str());
            std::lock_guard<std::mutex> lock(_mutex);
            m_bError = true;
            break;
        }
        // Recorded only after unpacking, so an archive whose run broke off earlier is still due at
        // the next check.
        Record(file);
        gx::log("downloading ok : %s", file.file.c_str());
        ++finished;
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Reaches count only when every marked entry was handled, which is how updateCallback
        // knows the end.
        m_nIndex = finished;
    }
    m_bWorking.store(false, std::memory_order_release);
}

void ZRPatch::updateCallback(float) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // All four values are copied under one lock, so the target never sees the address of one
        // archive with the index of another.
        downloadedBytes = m_nReceived;
        index = m_nIndex;
        error = m_bError;
        m_strURL = m_strWorkURL;
    }
    // Unscheduled before the target is called, since the patcher may be gone afterwards. A count
    // of 0 ends the timer on its first tick.
    if (index >= count || error)
        scheduler()->unschedule(GX_TIMER(ZRPatch::updateCallback), this);
    // A consistent copy, called outside the lock: the target may destroy the
    // patcher from here.
    if (m_pTarget && m_pfnCallback)
        (m_pTarget.get()->*m_pfnCallback)(this);
}
