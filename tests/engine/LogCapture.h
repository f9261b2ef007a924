/*
 * Puts a collecting sink in place of the engine's log sink and restores the former one on
 * destruction, so nested captures must end in reverse order.
 */
#pragma once
// Collects the engine's log lines while it lives (from any thread).

#include "gx/core/Log.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zrtest {

class LogCapture {
public:
    LogCapture() : m_state(std::make_shared<State>()) {
        // The sink holds its own share of the state instead of this object, so a copy that
        // outlives the capture still has a valid list and mutex.
        auto state = m_state;
        m_previous = gx::setLogSink([state](const std::string& line) {
            std::lock_guard<std::mutex> lock(state->mutex);
            state->lines.push_back(line);
        });
    }
    ~LogCapture() { gx::setLogSink(m_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        return m_state->lines;
    }
    bool contains(const std::string& part) const {
        // Searches a copy, so the lock is not held meanwhile.
        for (const std::string& l : lines())
            if (l.find(part) != std::string::npos)
                return true;
        return false;
    }

private:
    struct State {
        std::mutex mutex;
        std::vector<std::string> lines;
    };
    std::shared_ptr<State> m_state;
    gx::LogSink m_previous;
};

} // namespace zrtest
