/*
 * Formats a message into one string, strips trailing newlines and passes it to the sink or stderr,
 * with one mutex guarding both the sink and the output.
 */
#include "gx/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace gx {

namespace {
std::mutex s_logMutex;
LogSink s_sink;
} // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // The measuring pass uses up its argument list, so it gets a copy and the second pass reads
    // the original.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        // One extra byte for the terminator vsnprintf writes.
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        line.assign(buf.data(), static_cast<size_t>(n));
    }
    va_end(args);
    while (!line.empty() && line.back() == '\n')
        line.pop_back();

    std::lock_guard<std::mutex> lock(s_logMutex);
    if (s_sink)
        s_sink(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(s_logMutex);
    LogSink old = std::move(s_sink);
    s_sink = std::move(sink);
    return old;
}

} // namespace gx
