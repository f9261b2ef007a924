/*
 * Decodes pictures on one background thread fed by a queue. submit adds a job and starts the
 * thread if there is none; run takes jobs from the front and stores each outcome under the job's
 * seq until takeResults swaps them out. One mutex guards the queue, the results and both flags.
 */
#include "gx/texture/ImageLoader.h"

#include <chrono>

namespace gx {

ImageLoader::ImageLoader(std::function<void()> onResult) : m_onResult(std::move(onResult)) {}

ImageLoader::~ImageLoader() {
    stop();
}

void ImageLoader::submit(Job job) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_jobs.push_back(std::move(job));
    if (!m_thread.joinable()) {
        m_stopping = false;
        m_thread = std::thread([this] { run(); });
    }
    m_wake.notify_one();
}

std::vector<ImageLoader::Result> ImageLoader::takeResults() {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Result> out;
    out.swap(m_results);
    return out;
}

bool ImageLoader::waitIdle(double seconds) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // An empty queue is not enough: the last job leaves it before decoding starts, and m_busy
    // covers that time.
    return m_idle.wait_for(lock, std::chrono::duration<double>(seconds),
                           [this] { return m_jobs.empty() && !m_busy; });
}

void ImageLoader::stop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_jobs.clear();
        m_wake.notify_one();
    }
    // Joined without the lock, which run needs in order to see m_stopping and return.
    if (m_thread.joinable())
        m_thread.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_results.clear();
    m_busy = false;
    m_stopping = false;
    m_idle.notify_all();
}

void ImageLoader::run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_stopping)
            return;
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_busy = true;
        // Decoding runs unlocked, so submit and takeResults need not wait for it.
        lock.unlock();

        auto image = std::make_unique<Image>();
        if (!image->initWithFile(job.path, job.key))
            image.reset();

        lock.lock();
        m_busy = false;
        // A picture finished during stop() is dropped without a callback.
        if (m_stopping)
            return;
        m_results.push_back(Result{job.seq, std::move(image)});
        // Under the lock, so that once waitIdle returns the main thread has
        // been told about every result.
        if (m_onResult)
            m_onResult();
        if (m_jobs.empty())
            m_idle.notify_all();
    }
}

} // namespace gx
