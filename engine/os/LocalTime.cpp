/*
 * Splits the current time into local calendar fields; when the conversion fails they all stay 0,
 * which month and day never are otherwise.
 */
#include "engine/os/LocalTime.h"

#include <ctime>

LocalTime GetLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    LocalTime result;
    if (!localtime_r(&now, &parts)) return result;
    result.year = parts.tm_year + 1900;
    result.month = parts.tm_mon + 1;
    result.day = parts.tm_mday;
    result.hour = parts.tm_hour;
    result.minute = parts.tm_min;
    result.second = parts.tm_sec;
    return result;
}
