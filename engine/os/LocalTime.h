#pragma once
// The wall-clock time of the user's time zone, to the second.

struct LocalTime {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

LocalTime GetLocalTime();
