#pragma once
// One in-memory cookie store shared by every transfer that uses the same
// cookie file, so that concurrent transfers see each other's cookies and
// none of them rewrites the file without a cookie another one received (the
// login session). Each transfer still reads the file before it starts and
// rewrites it when its handle is cleaned up; cookies received during the run
// win over the file's copies. The file is kept owner-only (0600).
//
// Current() (which also initialises the HTTP library once per process) and
// Reset() run on the main thread; Attach() on any thread. A
// transfer holds the share (shared_ptr) until its handle is cleaned up.

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <string>

class ZRCookieShare {
public:
    // The share for the cookie file now named by sCookieFile; a new one when
    // that name changed or after Reset().
    static std::shared_ptr<ZRCookieShare> Current();
    // Forgets the in-memory cookies, as a fresh start of the module would;
    // transfers still running keep the share they hold.
    static void Reset();
    // Initialises the HTTP library, once per process; any thread.
    static void InitLibrary();

    ~ZRCookieShare();
    ZRCookieShare(const ZRCookieShare&) = delete;
    ZRCookieShare& operator=(const ZRCookieShare&) = delete;

    const std::string& GetPath() const { return m_strPath; }
    // Points the handle's cookie engine at the file and the shared store.
    void Attach(CURL* curl);

private:
    explicit ZRCookieShare(std::string path);
    static void Lock(CURL* curl, curl_lock_data data, curl_lock_access access, void* self);
    static void Unlock(CURL* curl, curl_lock_data data, void* self);

    std::string m_strPath;
    CURLSH* m_pShare = nullptr;
    std::mutex m_locks[CURL_LOCK_DATA_LAST];
};
