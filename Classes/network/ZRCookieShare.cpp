/*
 * Keeps one current cookie share and ties libcurl handles to it. Current() initialises the
 * library, then returns the share for sCookieFile or replaces it when the path differs. Attach()
 * gives a handle the shared store and the cookie file, and libcurl calls back into Lock() and
 * Unlock() around its use of the store.
 */
#include "network/ZRCookieShare.h"

#include "AppGlobals.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::mutex s_currentMutex;
std::shared_ptr<ZRCookieShare> s_current;

// The cookie file holds the login session: create it owner-only, and tighten
// a file left readable by others. The library rewrites it through a
// temporary file that takes over these permissions.
void keepOwnerOnly(const std::string& path) {
    // There is no O_TRUNC, so cookies already in the file survive; the mode 0600 counts only when
    // the file is created.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    struct stat st {};
    // A file with 0644 has 0044 left under the mask, so it is set to 0644 & 0700 = 0600.
    if (fstat(fd, &st) == 0 && (st.st_mode & 0077) != 0)
        fchmod(fd, st.st_mode & 0700);
    close(fd);
}
} // namespace

void ZRCookieShare::InitLibrary() {
    static std::once_flag s_global;
    // Threads that arrive during the first call wait until it has finished.
    std::call_once(s_global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::shared_ptr<ZRCookieShare> ZRCookieShare::Current() {
    // Once per process, before the first handle exists.
    InitLibrary();
    std::lock_guard<std::mutex> lock(s_currentMutex);
    // Dropping the old share here frees it only when no transfer holds it any longer.
    if (!s_current || s_current->m_strPath != sCookieFile)
        s_current.reset(new ZRCookieShare(sCookieFile));
    return s_current;
}

void ZRCookieShare::Reset() {
    std::lock_guard<std::mutex> lock(s_currentMutex);
    s_current.reset();
}

ZRCookieShare::ZRCookieShare(std::string path) : m_strPath(std::move(path)) {
    m_pShare = curl_share_init();
    if (m_pShare) {
        curl_share_setopt(m_pShare, CURLSHOPT_LOCKFUNC, &ZRCookieShare::Lock);
        curl_share_setopt(m_pShare, CURLSHOPT_UNLOCKFUNC, &ZRCookieShare::Unlock);
        // The callbacks find their mutexes through this pointer, so the object must stay at its
        // address.
        curl_share_setopt(m_pShare, CURLSHOPT_USERDATA, this);
        curl_share_setopt(m_pShare, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    }
}

ZRCookieShare::~ZRCookieShare() {
    // libcurl refuses to free a share that a handle still uses, hence the rule that transfers hold
    // the object until their handle is gone.
    if (m_pShare)
        curl_share_cleanup(m_pShare);
}

void ZRCookieShare::Attach(CURL* curl) {
    if (m_pShare)
        curl_easy_setopt(curl, CURLOPT_SHARE, m_pShare);
    if (m_strPath.empty()) {
        curl_easy_setopt(curl, CURLOPT_COOKIEFILE, ""); // cookies in memory only
        return;
    }
    keepOwnerOnly(m_strPath);
    curl_easy_setopt(curl, CURLOPT_COOKIEFILE, m_strPath.c_str());
    curl_easy_setopt(curl, CURLOPT_COOKIEJAR, m_strPath.c_str());
}

void ZRCookieShare::Lock(CURL*, curl_lock_data data, curl_lock_access, void* self) {
    // Each kind of data has its own mutex. The access type is ignored, so readers exclude each
    // other too. Unlock() must keep the same range test, or locks and unlocks would not pair up.
    if (data >= 0 && data < CURL_LOCK_DATA_LAST)
        static_cast<ZRCookieShare*>(self)->m_locks[data].lock();
}

void ZRCookieShare::Unlock(CURL*, curl_lock_data data, void* self) {
    if (data >= 0 && data < CURL_LOCK_DATA_LAST)
        static_cast<ZRCookieShare*>(self)->m_locks[data].unlock();
}
