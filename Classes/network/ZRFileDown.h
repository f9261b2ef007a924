#pragma once
// One blocking GET of a URL into a local file, for patch archives and
// pictures. The body goes to a temporary file beside the target and is
// renamed to the target only when the transfer completed with HTTP 200, so a
// cut-off transfer or an error page never shows under the final name (an
// older file there stays as it was).
//
// Threads: runs on the calling thread (a download worker, or the main thread
// for a single picture). The writer runs on that thread too. The cancel flag
// may be raised from any thread; the transfer then ends within about a
// second.

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

class ZRFileDown {
public:
    enum {
        DOWN_OK = 0,      // file received and in place
        DOWN_NOFILE = 23, // the local file could not be created or put in place
        DOWN_FAIL = 26,   // transfer failed, was cut short or cancelled, or HTTP status not 200
    };

    // Gets each chunk of the body as libcurl hands it over, with the open
    // temporary file; returns the number of bytes taken (fewer abort the
    // transfer). Not called for the body of a reply other than 200.
    using Writer = std::function<size_t(char* data, size_t size, size_t nmemb, FILE* file)>;

    static int Download(std::string url, std::string path);
    // With the caller's writer (null: the default one) and an optional flag
    // that cancels the transfer when raised.
    static int Download(std::string url, std::string path, Writer writer,
                        const std::atomic<bool>* cancel = nullptr);

    // The default writer: the chunk into the file.
    static size_t writer(char* data, size_t size, size_t nmemb, FILE* file);

    // Downloads running now, on any thread.
    static int TransferCount();
};
