#pragma once
// What the Macintosh wrappers (AppleSingle, AppleDouble, BinHex) carry
// besides the forks: the Finder's type, creator and flags, and the dates.
#include <array>
#include <cstdint>
#include <optional>

namespace tavlo {

// A four-byte type or creator code, bytes as stored (no trimming).
using FourCC = std::array<uint8_t, 4>;

constexpr FourCC FourCCOf(const char (&code)[5]) {
    return {static_cast<uint8_t>(code[0]), static_cast<uint8_t>(code[1]),
            static_cast<uint8_t>(code[2]), static_cast<uint8_t>(code[3])};
}

struct FinderInfo {
    FourCC type{};
    FourCC creator{};
    uint16_t flags = 0;
};

// Seconds from 2000-01-01 00:00:00 to the date, the count AppleSingle
// version 2 stores (UTC there). An absent value is a date the file did not
// give.
struct MacDates {
    std::optional<int64_t> created;
    std::optional<int64_t> modified;
    std::optional<int64_t> backup;
    std::optional<int64_t> accessed;
    // True when the counts are the Macintosh's local clock rather than UTC
    // (AppleSingle version 1 kept Macintosh dates as they were).
    bool localTime = false;
};

// Seconds from 1904-01-01 (the Macintosh's epoch, MacBinary's dates) to
// 2000-01-01.
constexpr int64_t kMacEpochTo2000 = 3029529600;
// Seconds from 1970-01-01 (the host's epoch) to 2000-01-01, both UTC.
constexpr int64_t kUnixTo2000 = 946684800;

// A byte range of the input.
struct ByteRange {
    uint64_t offset = 0;
    uint64_t length = 0;
};

}  // namespace tavlo
