/*
 * Runs a blocking libcurl transfer between the making of a temporary file and its rename.
 * Download() passes libcurl a Sink that lives on its stack; sinkWrite() tests the status at the
 * first chunk and hands the data to the caller's writer or the default one, while cancelCheck()
 * polls the flag. Afterwards the result code, the HTTP status and the closing of the file decide
 * between rename and removal. The transfer counter is the state shared between threads.
 */
#include "network/ZRFileDown.h"

#include "network/ZRCookieShare.h"
#include "network/ZRServerSettings.h"

#include "gx/core/Log.h"

#include <curl/curl.h>

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr long kConnectTimeout = 5; // seconds; no limit on the whole transfer
constexpr long kBufferSize = 256 * 1024;

std::atomic<int> s_transfers{0};

struct Sink {
    CURL* curl = nullptr;
    FILE* file = nullptr;
    const ZRFileDown::Writer* writer = nullptr;
    bool checked = false;
    bool refused = false;
};

// The status line is in before the first chunk: an error body is refused
// right there, so that no writer ever counts or keeps it.
size_t sinkWrite(char* data, size_t size, size_t nmemb, void* user) {
    auto* sink = static_cast<Sink*>(user);
    if (!sink->checked) {
        long code = 0;
        curl_easy_getinfo(sink->curl, CURLINFO_RESPONSE_CODE, &code);
        sink->checked = true;
        sink->refused = code != 200;
    }
    // Taking 0 bytes of a chunk makes libcurl abort with a write error, which ends as DOWN_FAIL.
    if (sink->refused)
        return 0;
    if (*sink->writer)
        return (*sink->writer)(data, size, nmemb, sink->file);
    return ZRFileDown::writer(data, size, nmemb, sink->file);
}

int cancelCheck(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* cancel = static_cast<const std::atomic<bool>*>(user);
    // A non-zero result aborts the transfer; without a flag it runs on.
    return cancel && cancel->load(std::memory_order_acquire) ? 1 : 0;
}

std::string folderOf(const std::string& path) {
    // "a/b.zip" gives "a/", and a bare "b.zip" gives "./".
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

} // namespace

size_t ZRFileDown::writer(char* data, size_t size, size_t nmemb, FILE* file) {
    if (!file)
        return 0;
    // With an item size of 1, fwrite returns bytes, the unit libcurl compares with the chunk size;
    // a short write on a full disk therefore aborts the transfer.
    return std::fwrite(data, 1, size * nmemb, file);
}

int ZRFileDown::TransferCount() {
    return s_transfers.load(std::memory_order_acquire);
}

int ZRFileDown::Download(std::string url, std::string path) {
    return Download(std::move(url), std::move(path), nullptr, nullptr);
}

int ZRFileDown::Download(std::string url, std::string path, Writer writer, const std::atomic<bool>* cancel) {
    if (path.empty() || path.back() == '/') {
        gx::log("ZRFileDown: no file name for %s", url.c_str());
        return DOWN_NOFILE;
    }
    // The same folder means the same file system, which rename() needs.
    std::string temp = folderOf(path) + ".zrdown-XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) {
        gx::log("ZRFileDown: cannot create a file beside %s", path.c_str());
        return DOWN_NOFILE;
    }
    // mkstemp() creates the file as 0600, and the rename would carry that over to the final file.
    fchmod(fd, 0644);
    FILE* file = fdopen(fd, "wb");
    // Until fdopen() succeeds the descriptor must be closed by hand; after that fclose() does it.
    if (!file) {
        close(fd);
        unlink(temp.c_str());
        return DOWN_NOFILE;
    }

    s_transfers.fetch_add(1, std::memory_order_acq_rel);
    ZRCookieShare::InitLibrary();
    // Stays in place when no handle can be made, so that case counts as a failed transfer.
    CURLcode rc = CURLE_FAILED_INIT;
    long code = 0;
    if (CURL* curl = curl_easy_init()) {
        Sink sink;
        sink.curl = curl;
        sink.file = file;
        sink.writer = &writer;
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeout);
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &sinkWrite);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
        curl_easy_setopt(curl, CURLOPT_VERBOSE, 0L);
        // Keeps libcurl from using signals for its time-outs, which would not suit worker threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        // Archives run to megabytes: fewer, larger chunks.
        curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, kBufferSize);
        // A stalled server would otherwise hold the worker for ever.
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, g_ServerSettings.m_nLowSpeedLimit);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, g_ServerSettings.m_nLowSpeedTime);
        // Progress calls are off by default; without this line cancelCheck() would not run.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &cancelCheck);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, cancel);
        rc = curl_easy_perform(curl);
        // Asked again here because a reply without a body never reaches sinkWrite(). Redirects are
        // not followed, so a 302 fails as well.
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
        curl_easy_cleanup(curl);
    }
    s_transfers.fetch_sub(1, std::memory_order_acq_rel);

    // Only a transfer that ended cleanly is whole: a 200 cut short by the
    // peer, a time-out or a write error is not.
    bool whole = rc == CURLE_OK && code == 200;
    // Closed in either case and before the rename: buffered bytes may be written only now, so a
    // full disk can first show here.
    bool closed = std::fclose(file) == 0;
    if (!whole) {
        unlink(temp.c_str());
        gx::log("ZRFileDown: %s: failed (transfer %d, HTTP %ld)", url.c_str(), static_cast<int>(rc), code);
        return DOWN_FAIL;
    }
    // rename() replaces an older file in one step, so a reader sees either the old or the new one.
    if (!closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        gx::log("ZRFileDown: cannot put %s in place", path.c_str());
        return DOWN_NOFILE;
    }
    return DOWN_OK;
}
