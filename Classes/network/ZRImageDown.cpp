/*
 * Downloads queued pictures one after another on a worker thread and reports progress from a timer
 * on the main thread. The queue must be filled first: the start call fixes the folder and one file
 * name per entry before the worker exists, so the worker reads the queue, names and folder without
 * a lock. Progress comes back through counters under the mutex, which the timer copies before it
 * calls the owner. Two atomics carry the rest: one asks the worker to stop, the other tells that
 * it is still at work.
 */
#include "network/ZRImageDown.h"

#include "ZRUTIL.h"
#include "network/ZRCookieShare.h"
#include "network/ZRFileDown.h"
#include "network/ZRNetwork.h"

#include "gx/core/Log.h"
#include "gx/core/Scheduler.h"
#include "gx/scene/Director.h"

#include <set>

namespace {

// In bytes. A longer last part of a URL is not used as a name, and PictureName falls back to the
// digest.
constexpr size_t kMaxPlainName = 100;

// Shared by all downloaders. It goes up before a thread is started and down as the worker's last
// act, or in the start call when no thread came up.
std::atomic<int> s_workers{0};

gx::Scheduler* scheduler() {
    return gx::Director::getInstance()->getScheduler();
}

// Letters, digits, "_", "-" and "." with a letter, digit or "_" first.
bool isPlainName(const std::string& name) {
    if (name.empty() || name.size() > kMaxPlainName)
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        // "-" and "." fail in first place, so ".." and ".png" are refused while "a-1.png" passes.
        // Any other character fails at any place: "a.jpg?x=1" stops at the "?".
        if (!word && (i == 0 || (c != '-' && c != '.')))
            return false;
    }
    return true;
}

} // namespace

ZRImageDown::ZRImageDown(EIMAGE_DOWN_PATH kind) : m_eImageDown(kind) {}

ZRImageDown::~ZRImageDown() {
    m_bStop.store(true, std::memory_order_release);
    if (m_thread.joinable())
        m_thread.join();
}

void ZRImageDown::AddImage(unsigned id, std::string url) {
    AddImage(id, std::move(url), "");
}

void ZRImageDown::AddImage(unsigned id, std::string url, std::string name) {
    // The worker walks m_vQueue without a lock, and push_back may move its elements, so the queue
    // must not grow during a run.
    if (IsRunning()) {
        gx::log("ZRImageDown: running; %s not queued", url.c_str());
        return;
    }
    PATCHFILE_DATA entry;
    entry.index = static_cast<int>(id);
    entry.file = std::move(url);
    if (!name.empty() && !ZRUTIL::IsSafeFileName(name)) {
        gx::log("ZRImageDown: refused picture name for entry %u", id);
        // The entry stays in the queue with an empty URL, so the positions the caller counts by do
        // not shift; the worker passes over it.
        entry.file.clear();
        name.clear();
    }
    m_vQueue.push_back(std::move(entry));
    m_vChosen.push_back(std::move(name));
}

int ZRImageDown::WorkerCount() {
    return s_workers.load(std::memory_order_acquire);
}

// The pointer leads into the vector: a later AddImage may move the entries and leave it dangling.
PATCHFILE_DATA* ZRImageDown::GetData(int i) {
    if (i < 0 || static_cast<size_t>(i) >= m_vQueue.size())
        return nullptr;
    return &m_vQueue[static_cast<size_t>(i)];
}

std::string ZRImageDown::GetFileName(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= m_vNames.size())
        return "";
    return m_vNames[static_cast<size_t>(i)];
}

std::string ZRImageDown::PictureName(const std::string& url) {
    std::string tail = ZRUTIL::STR_GetFilenameOnly(url);
    return isPlainName(tail) ? tail : ZRUTIL::genSHA1(url.c_str());
}

int ZRImageDown::StartImageDown(gx::Ref* target, ProgressFn callback) {
    if (IsRunning()) {
        gx::log("ZRImageDown: already running");
        return -1;
    }
    m_pTarget = target;
    m_pfnCallback = callback;
    // Relaxed order is enough, as starting the thread below makes this store visible to the new
    // worker.
    m_bStop.store(false, std::memory_order_relaxed);
    m_nTotal = static_cast<int>(m_vQueue.size());
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_nDone = 0;
        m_strURL.clear();
        m_bEnd = false;
    }
    m_strFolder = m_eImageDown == EIMAGE_DOWN_SNSAPPPIC ? ZRUTIL::g_sSNSAppPicDir : ZRUTIL::g_sSNSPicDir;
    // Two URLs ending in the same name ("…/1/picture", "…/2/picture") must
    // not overwrite each other: the later ones are saved under their digest.
    m_vNames.clear();
    std::set<std::pair<std::string, std::string>> taken; // (name, url)
    std::set<std::string> names;
    // m_vQueue is public, so it may hold entries that did not come through AddImage. They get an
    // empty chosen name here, which keeps m_vChosen[i] in range.
    m_vChosen.resize(m_vQueue.size());
    for (size_t i = 0; i < m_vQueue.size(); ++i) {
        const PATCHFILE_DATA& entry = m_vQueue[i];
        std::string name;
        if (!entry.file.empty()) {
            name = m_vChosen[i].empty() ? PictureName(entry.file) : m_vChosen[i];
            // With ".../1/picture" saved as "picture", ".../2/picture" finds the name taken by
            // another URL and gets its digest. A second ".../1/picture" finds its own pair and
            // keeps "picture", as it is the same image. Chosen names go through the same test.
            if (names.count(name) && !taken.count({name, entry.file}))
                name = ZRUTIL::genSHA1(entry.file.c_str());
            names.insert(name);
            taken.insert({name, entry.file});
        }
        // Entries without a URL add an empty name too, so index i means the same entry in m_vNames
        // and m_vQueue.
        m_vNames.push_back(name);
    }

    // Assigning a new thread to one that is still joinable would end the program through
    // std::terminate.
    if (m_thread.joinable())
        m_thread.join(); // the previous run, already over
    ZRCookieShare::InitLibrary();
    // Set before the thread starts: a short run could otherwise clear the flag first, and it would
    // then stay true for good.
    m_bWorking.store(true, std::memory_order_release);
    s_workers.fetch_add(1, std::memory_order_acq_rel);
    if (!ZRNetwork::s_pfnStartThread(m_thread, [this] { run(); })) {
        m_bWorking.store(false, std::memory_order_release);
        s_workers.fetch_sub(1, std::memory_order_acq_rel);
        gx::log("ZRImageDown: cannot start the download thread");
        return -1;
    }
    scheduler()->schedule(GX_TIMER(ZRImageDown::updateCallback), this, kProgressInterval, false);
    return 0;
}

// Blocks the caller until the worker has left its loop. Without the join the worker could still be
// reading the queue when the owner changes or releases the downloader.
void ZRImageDown::StopDown() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStop.store(true, std::memory_order_release);
        m_bEnd = true;
    }
    scheduler()->unschedule(GX_TIMER(ZRImageDown::updateCallback), this);
    if (m_thread.joinable())
        m_thread.join();
}

void ZRImageDown::run() {
    const int count = static_cast<int>(m_vQueue.size());
    // Declared outside the loop because its final value tells a full run (i == count) from one
    // that was broken off.
    int i = 0;
    for (; i < count; ++i) {
        if (m_bStop.load(std::memory_order_acquire))
            break;
        const std::string& url = m_vQueue[static_cast<size_t>(i)].file;
        gx::log("ZRImageDown::run %d filename:%s", i, url.c_str());
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Counts the entries before this one, not the one in progress. With three entries the
            // owner can see 0, 1 and 2, and 3 only after the loop.
            m_nDone = i;
            m_strURL = url;
        }
        const std::string& name = m_vNames[static_cast<size_t>(i)];
        if (name.empty())
            continue;
        std::string path = m_strFolder + name;
        gx::log("SaveFile: %s", path.c_str());
        int result = ZRFileDown::Download(url, path, nullptr, &m_bStop);
        // Tested before the result, so a picture given up on request is not logged as failed. The
        // break also keeps i below count when it was the last entry.
        if (m_bStop.load(std::memory_order_acquire))
            break;
        // One picture that cannot be had does not keep the others away.
        if (result == ZRFileDown::DOWN_OK)
            gx::log("downloading ok : %s", url.c_str());
        else
            gx::log("downloading fail : %s", url.c_str());
    }
    // A stopped run leaves the counters as they were.
    if (i == count) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_nDone = count;
    }
    // Cleared after the final count is stored, so whoever sees the worker as finished can also
    // read the full count.
    m_bWorking.store(false, std::memory_order_release);
    s_workers.fetch_sub(1, std::memory_order_acq_rel);
}

void ZRImageDown::updateCallback(float) {
    int done = 0;
    bool last = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        done = m_nDone;
        // An empty queue gives 0 >= 0, so its first progress call is also its last.
        last = done >= m_nTotal || m_bEnd;
    }
    // The timer goes before the owner's call, because the object may no longer exist after that
    // call. For the same reason nothing touches a member once it returns.
    if (last)
        scheduler()->unschedule(GX_TIMER(ZRImageDown::updateCallback), this);
    // Called outside the lock: the owner may stop or release the downloader here.
    if (m_pTarget && m_pfnCallback)
        (m_pTarget.get()->*m_pfnCallback)(this, done, m_nTotal);
}
