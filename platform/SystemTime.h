#pragma once
#include <cstdint>

namespace tavlo {

// The calendar record used for every date-time the program shows or stores:
// eight unsigned 16-bit fields in the platform's order. Local time.
struct SYSTEMTIME {
    uint16_t wYear = 0;
    uint16_t wMonth = 0;
    uint16_t wDayOfWeek = 0;  // 0 = Sunday
    uint16_t wDay = 0;
    uint16_t wHour = 0;
    uint16_t wMinute = 0;
    uint16_t wSecond = 0;
    uint16_t wMilliseconds = 0;
    bool operator==(const SYSTEMTIME&) const = default;
};

}  // namespace tavlo
