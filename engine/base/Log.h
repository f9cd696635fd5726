#pragma once
// One sink receives every diagnostic text of the game. By default it discards them;
// FONDAREL_LOG=stderr sends them to standard error, and tests can capture them.

#include <functional>

#include "engine/base/FormatString.h"
#include "engine/base/Text.h"

enum LogLevel : int { LogException = 1, LogError = 2, LogInfo = 3 };

using LogSink = std::function<void(int level, const WString& text)>;

void Log(int level, WStringView text);
// Replaces the sink; an empty sink restores the default. Returns the previous one.
LogSink SetLogSink(LogSink sink);

template <class... Args>
void LogFormat(int level, WStringView format, const Args&... args) {
    WString text;
    FormatString(text, format, args...);
    Log(level, text);
}
