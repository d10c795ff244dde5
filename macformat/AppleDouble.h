#pragma once
// Writes the AppleDouble version 2 header file that keeps a file's
// resource fork and Finder information beside its data ("._" + name).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "macformat/MacFileInfo.h"

namespace tavlo {

struct AppleDoubleContent {
    std::span<const uint8_t> rsrcFork;
    FinderInfo finder;
    // Written as entry 8 when given (counts outside its 32 bits, and absent
    // ones, as "unknown").
    std::optional<MacDates> dates;
    // Written as entry 3 when given, bytes as they are.
    std::optional<std::string> realName;
};

// The file's bytes. Without dates and name this is exactly the form macOS
// writes: "Mac OS X        " filler, two entries, the 32 bytes of Finder
// information at 50 and the resource fork from 82 on. Dates and name come
// between the two as further entries; the resource fork stays last.
// Empty when the whole does not fit the format's 32-bit offsets.
std::vector<uint8_t> AppleDoubleBuild(const AppleDoubleContent& content);

}  // namespace tavlo
