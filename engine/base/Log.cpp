/*
 * Passes each diagnostic text to the installed sink, else to standard error if the environment
 * asks for it, else nowhere. One mutex covers both delivery and replacement of the sink.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

// Recursive because the sink runs under the lock and may itself log.
std::recursive_mutex& SinkMutex() {
    static std::recursive_mutex m;
    return m;
}

LogSink& CurrentSink() {
    static LogSink sink;
    return sink;
}

bool ToStandardError() {
    // Read once, so later environment changes have no effect.
    static const bool on = [] {
        const char* v = std::getenv("FONDAREL_LOG");
        return v != nullptr && std::strcmp(v, "stderr") == 0;
    }();
    return on;
}

}  // namespace

void Log(int level, WStringView text) {
    std::lock_guard<std::recursive_mutex> lock(SinkMutex());
    LogSink& sink = CurrentSink();
    if (sink) {
        sink(level, WString(text));
    } else if (ToStandardError()) {
        std::fprintf(stderr, "[%d] %s\n", level, ToUtf8(text).c_str());
    }
}

LogSink SetLogSink(LogSink sink) {
    std::lock_guard<std::recursive_mutex> lock(SinkMutex());
    LogSink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}
