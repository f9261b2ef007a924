#pragma once
// The resource patcher. InitPatchList (main thread, blocking) fetches the
// patch description "patch.ini", learns whether the service is open, whether
// this client is still accepted and which game server to use (g_strDomain),
// and marks the archives that differ from the patch list of zr_patch.db2.
// StartPatch then runs a worker that downloads each marked archive into the
// download folder, unpacks it into the data folder and records it in the
// patch list, while a 0.2 s timer on the main thread hands the progress to
// the caller.
//
// Ownership: one instance, g_pZRPatch, made by Create and ended by Destroy
// (the title scene, or the download screen once all archives are in). The
// object owns its worker: Destroy, StopPatch and the destructor cancel the
// transfer in progress and join it. The progress target is not retained (a weak link: gone, it is not
// called).
//
// Threads: every method runs on the main thread. The worker alone writes the
// patch table while it runs and shares its counters with the main thread
// under the object's mutex; the public progress fields are copies the timer
// takes, read and written on the main thread only.

#include "data/PATCHFILE_DATA.h"
#include "network/PATCHFILEINFO.h"
#include "network/SVERSION.h"

#include "gx/core/Ref.h"
#include "gx/core/Selectors.h"
#include "gx/core/WeakLink.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Results of InitPatchList.
enum EPATCH_RESULT {
    PATCH_READY = 0,      // nothing to fetch; g_strDomain is set
    PATCH_BIGDATA = 1,    // archives above 52,428,800 bytes in all to fetch; g_strDomain is set
    PATCH_DOWNLOAD = 2,   // archives of at most 52,428,800 bytes in all to fetch; g_strDomain is set
    PATCH_NEWVERSION = 3, // the server wants a newer client
    PATCH_INSPECTION = 4, // service closed for maintenance (messages filled)
    PATCH_NETWORK = 5,    // the description could not be fetched or read
};

class ZRPatch : public gx::Ref {
public:
    static constexpr float kClientVersion = 4.1f;
    static constexpr int64_t kBigDownload = 52428800;
    static constexpr float kProgressInterval = 0.2f;
    // Below the patch server's address.
    static constexpr const char* kPatchFolder = "/uj/live/patch/files";

    static void Create();
    static void Destroy();

    void Reset();
    // The patch check; one of EPATCH_RESULT. A worker still running is
    // stopped first.
    int InitPatchList(std::string& msg1, std::string& msg2);
    // Fetches and reads the description: 1, or -1 when it cannot be fetched
    // or is not a patch description.
    int GetIniPatchList(std::vector<PATCHFILE_DATA>& files, SVERSION& v, std::string& msg1,
                        std::string& msg2);
    // Reads a description text; archive URLs are base + "/" + name. 1, or -1
    // when the text has no [Service] value. Any thread.
    static int ReadIniPatchList(const std::string& text, const std::string& base,
                                std::vector<PATCHFILE_DATA>& files, SVERSION& v, std::string& msg1,
                                std::string& msg2);
    // Marks the server archives missing from the installed list or listed
    // there with another version; returns their count.
    int GetUpdateFileCount(std::vector<PATCHFILE_DATA>& server, std::vector<PATCHFILE_DATA>& installed,
                           PATCHFILEINFO& info);
    // The patch folder URL: the patch server setting + kPatchFolder.
    static std::string GetPatchURL();

    // Stores the progress call, schedules it every 0.2 s and starts the
    // worker: 0, or -1 when a worker runs already or cannot be started.
    int StartPatch(gx::Ref* target, gx::ObjectFn callback);
    // No further progress call; the worker is cancelled and joined.
    void StopPatch();
    // The worker is at work (it ends by itself once done or failed).
    bool IsRunning() const { return m_bWorking.load(std::memory_order_acquire); }

    // Main thread, every 0.2 s while patching: copies the worker's counters
    // into the fields below and calls the target with this patcher; the last
    // call comes once every marked archive is in or one failed.
    void updateCallback(float dt);

    gx::ObjectFn m_pfnCallback = nullptr;
    gx::WeakLink<gx::Ref> m_pTarget; // not retained: reads null once it is gone
    std::thread m_thread;
    std::vector<PATCHFILE_DATA> m_vServerList;    // from the description
    std::vector<PATCHFILE_DATA> m_vInstalledList; // from the patch table
    std::string m_strURL;                         // archive being fetched
    int count = 0;                                // archives to fetch
    int64_t totalSize = 0;                        // their sizes in bytes
    int index = 0;                                // archives finished
    int64_t downloadedBytes = 0;                  // bytes received so far
    bool error = false;                           // a download or unpack failed

protected:
    ZRPatch() = default;
    ~ZRPatch() override;

private:
    void run();
    void ChooseDomain(const SVERSION& v);
    static void Record(PATCHFILE_DATA& file);

    std::mutex _mutex; // guards the worker's counters below
    int m_nIndex = 0;
    std::string m_strWorkURL;
    int64_t m_nReceived = 0;
    bool m_bError = false;

    std::atomic<bool> m_bCancel{false};
    std::atomic<bool> m_bWorking{false};
    // Folders fixed when the worker starts.
    std::string m_strDownloadDir;
    std::string m_strWriteDir;
};

extern ZRPatch* g_pZRPatch;
