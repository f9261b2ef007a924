#pragma once
// The engine's log call: printf style, one line per call, to stderr unless a
// sink is set. Any thread may log; sinks are called under a lock.

#include <functional>
#include <string>

namespace gx {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(const std::string& line)>;
// Replaces the sink (empty: back to stderr). Returns the previous one.
LogSink setLogSink(LogSink sink);

} // namespace gx
