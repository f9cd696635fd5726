#include "engine/kit/FrameTimeLog.h"

#include <time.h>

#include <cstdlib>

FrameTimeLog::FrameTimeLog() {
    const char* path = std::getenv("FONDAREL_FRAME_TIMES");
    if (path != nullptr && *path != '\0') file_ = std::fopen(path, "w");
}

FrameTimeLog::~FrameTimeLog() {
    if (file_ != nullptr) std::fclose(file_);
}

void FrameTimeLog::Record() {
    if (file_ == nullptr) return;
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    std::fprintf(file_, "%.3f\n", double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6);
    // Written out about once a second: a program ended by a signal loses little.
    if (++unflushed_ >= 60) {
        std::fflush(file_);
        unflushed_ = 0;
    }
}
