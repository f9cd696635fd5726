#pragma once
// When each picture of the kit's loop was finished, for measuring a real window from
// outside: with FONDAREL_FRAME_TIMES naming a file, one line per picture, the milliseconds
// of the monotonic clock (the clock every process of the machine shares, so that two
// programs' lines can be set side by side). Without it, nothing is kept.

#include <cstdio>

class FrameTimeLog {
  public:
    FrameTimeLog();
    ~FrameTimeLog();
    FrameTimeLog(const FrameTimeLog&) = delete;
    FrameTimeLog& operator=(const FrameTimeLog&) = delete;

    // A picture finished now.
    void Record();

  private:
    std::FILE* file_ = nullptr;
    int unflushed_ = 0;
};
