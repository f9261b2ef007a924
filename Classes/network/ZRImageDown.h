#pragma once
// A background downloader of friends' pictures: a queue of (id, URL) entries
// fetched one after the other into one of the two friend-picture folders,
// with a progress call on the main thread every 2.0 s.
//
// Ownership: the owner (a list screen) creates it with new, fills it with
// AddImage, starts it once and calls StopDown when it closes, before it
// releases it. The target of the progress call is not retained but held by
// a weak link: once it is gone no progress call is made. The downloader owns its worker thread:
// StopDown and the destructor join it, so no worker outlives the object.
//
// Threads: every method runs on the main thread; the worker only downloads
// and moves the counters guarded by the object's own mutex.

#include "data/PATCHFILE_DATA.h"

#include "gx/core/Ref.h"
#include "gx/core/WeakLink.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

enum EIMAGE_DOWN_PATH {
    EIMAGE_DOWN_SNSPIC = 0,    // ZRUTIL::g_sSNSPicDir
    EIMAGE_DOWN_SNSAPPPIC = 1, // ZRUTIL::g_sSNSAppPicDir
};

class ZRImageDown : public gx::Ref {
public:
    // The owner's progress call: the downloader, the entries handled so far
    // (received or failed) and the queue length.
    using ProgressFn = void (gx::Ref::*)(ZRImageDown* sender, int done, int total);
    static constexpr float kProgressInterval = 2.0f;

    explicit ZRImageDown(EIMAGE_DOWN_PATH kind);
    ~ZRImageDown() override;

    // Appends an entry: index holds the caller's id, file the URL. Refused
    // while the worker runs.
    void AddImage(unsigned id, std::string url);
    // The same, saved under `name` in the folder instead of the URL's
    // picture name; a name that is not a plain file name
    // (ZRUTIL::IsSafeFileName) is refused and the entry is skipped, as one
    // without a URL.
    void AddImage(unsigned id, std::string url, std::string name);
    // The i-th entry, or null.
    PATCHFILE_DATA* GetData(int i);
    // The name entry i is saved under in its folder ("" before the start or
    // for an entry without a URL).
    std::string GetFileName(int i) const;
    // The picture name for a URL: its last part when that is a plain file
    // name, else the SHA-1 hex digest of the URL.
    static std::string PictureName(const std::string& url);

    // Stores the progress call, schedules it every 2.0 s and starts the
    // worker: 0, or -1 when the worker runs already or cannot be started.
    int StartImageDown(gx::Ref* target, ProgressFn callback);
    // No further progress call; the picture in progress is given up and the
    // worker is joined.
    void StopDown();
    // The worker is at work (it ends by itself once the queue is done).
    bool IsRunning() const { return m_bWorking.load(std::memory_order_acquire); }
    // Workers of every downloader that have not finished yet. Any thread.
    static int WorkerCount();

    // Main thread, every 2.0 s while running: the progress call, the last
    // one once every entry is handled or the run was stopped.
    void updateCallback(float dt);

    ProgressFn m_pfnCallback = nullptr;
    gx::WeakLink<gx::Ref> m_pTarget; // not retained: reads null once it is gone
    std::thread m_thread;
    std::vector<PATCHFILE_DATA> m_vQueue;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bWorking{false};
    int m_nTotal = 0;
    // Where this downloader saves; fixed at construction.
    const EIMAGE_DOWN_PATH m_eImageDown;

private:
    void run();

    mutable std::mutex m_mutex; // guards the three fields below
    int m_nDone = 0;
    std::string m_strURL;
    bool m_bEnd = false;

    // The names the owner chose, one per entry ("" none); main thread.
    std::vector<std::string> m_vChosen;
    // Fixed before the worker starts, read by it.
    std::string m_strFolder;
    std::vector<std::string> m_vNames;
};
