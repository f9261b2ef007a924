#pragma once
// One HTTP transfer to the game or patch server over libcurl, blocking on
// the calling thread (loadJSONSynchronous, main thread) or on a worker thread
// of its own (loadJSON). The object owns its parsed reply: a cJSON pointer
// taken from it is valid only while the object lives.
//
// Threads: a worker writes m_pJSON, m_strText and m_nStatus, then calls the
// callback on the worker; whoever reads the reply on another thread does so
// only after a flag the callback raised (release/acquire). The worker holds
// its own reference to the object and one to the target until the callback
// has run, so neither can vanish under it; the target's reference is given
// back on the main thread. The thread never outlives the object: the last
// release joins it, or detaches it when the worker itself drops the last
// reference.

#include "gx/core/Ref.h"
#include "gx/core/Selectors.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>

struct cJSON;
class ZRCookieShare;

enum ENETWORK_STATUS {
    ENETWORK_OK = 0,    // reply received (and, in JSON mode, parsed)
    ENETWORK_FAIL = 26, // no handle, transfer failed, HTTP status not 200, or reply not parsed
};

class ZRNetwork : public gx::Ref {
public:
    // Blocking transfer; an autoreleased object on success, null on any
    // failure. With asJSON false the raw text is kept in m_strText, and only
    // a complete transfer counts.
    static ZRNetwork* loadJSONSynchronous(const char* url, std::string body, bool asJSON = true);
    // Asynchronous transfer: returns the object (reference count 1, owned by
    // the caller, who releases it after the callback ran), or null when the
    // worker thread cannot be started. The callback runs on the worker with
    // the object; a target that nobody but the request still holds is not
    // called.
    static ZRNetwork* loadJSON(const char* url, gx::Ref* target, gx::ObjectFn callback, std::string body);

    // The parsed reply of either style, or null.
    cJSON* getResultJSONSynchronous() const { return m_pJSON; }
    void freeResultJSON();

    // libcurl write callback: appends size * nmemb bytes to the string.
    static size_t writer(char* data, size_t size, size_t nmemb, void* buffer);

    // Forgets the cookies held in memory (the next transfer reads the cookie
    // file again), as at a fresh start of the module. Main thread.
    static void cleanupShared();
    // Worker threads that have not finished yet. Any thread.
    static int workerCount();

    // Starts a worker thread; false when it cannot. Tests replace it to
    // reach the path where no thread can be started. Main thread.
    using ThreadStarter = bool (*)(std::thread& thread, std::function<void()> body);
    static ThreadStarter s_pfnStartThread;
    static bool StartThread(std::thread& thread, std::function<void()> body);

    gx::ObjectFn m_pfnCallback = nullptr;
    gx::Ref* m_pTarget = nullptr; // retained by the worker until the callback ran
    std::thread m_thread;
    std::string m_strURL;
    std::string m_strBody; // empty: GET
    cJSON* m_pJSON = nullptr;
    int m_nStatus = ENETWORK_FAIL;
    bool m_bJSON = true;
    std::string m_strText;

protected:
    ZRNetwork();
    ~ZRNetwork() override;

private:
    void Transfer();
    static void WorkerMain(ZRNetwork* self);

    std::shared_ptr<ZRCookieShare> m_pCookies;
};
