/*
 * Puts its own log sink in place and restores the earlier one on destruction, so nested captures
 * must end in reverse order of creation.
 */
#pragma once
// Collects every logged text while it lives.

#include <vector>

#include "engine/base/Log.h"

class LogCapture {
  public:
    LogCapture() {
        // The sink holds `this`, so the object must not be copied or moved.
        old_ = SetLogSink([this](int, const WString& text) { texts.push_back(text); });
    }
    ~LogCapture() { SetLogSink(old_); }
    int Count(WStringView text) const {
        int n = 0;
        for (const WString& t : texts)
            n += t == text;
        return n;
    }
    int CountContaining(WStringView part) const {
        int n = 0;
        for (const WString& t : texts)
            n += t.find(part) != WString::npos;
        return n;
    }
    std::vector<WString> texts;

  private:
    LogSink old_;
};
