#pragma once
// The texture cache's loader thread: reads and decodes pictures in the order
// they were submitted and keeps the results until the main thread takes them.
// It touches no reference-counted object. The thread starts with the first
// job; stop() drops what is queued, waits for the picture being decoded and
// joins. submit, takeResults, waitIdle and stop are for the main thread; the
// result callback runs on the loader thread, under the loader's lock, after
// each result (it must not call back into the loader).

#include "gx/texture/Image.h"
#include "gx/texture/PictureSettings.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gx {

class ImageLoader {
public:
    struct Job {
        uint64_t seq = 0;
        std::string path; // full path of the file
        ScrambleKey key;
    };
    struct Result {
        uint64_t seq = 0;
        std::unique_ptr<Image> image; // null when the file could not be read or decoded
    };

    explicit ImageLoader(std::function<void()> onResult);
    ~ImageLoader();
    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

    void submit(Job job);
    std::vector<Result> takeResults();
    // Until every submitted job is decoded or `seconds` passed; whether it was.
    bool waitIdle(double seconds);
    void stop();

private:
    void run();

    std::function<void()> m_onResult;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_jobs;
    std::vector<Result> m_results;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace gx
