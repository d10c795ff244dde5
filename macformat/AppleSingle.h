#pragma once
// Reads the header of an AppleSingle or AppleDouble file (versions 1 and 2):
// its entry table, checked against the file's length, the forks as ranges
// of the file (nothing is copied), and the name, Finder information and
// dates the small entries hold.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "macformat/MacFileInfo.h"

namespace tavlo {

// The format's fixed numbers: the two magic numbers, version 2, the header
// before the entry table and one entry of it, and the count a version 2
// date entry gives a date it does not know.
constexpr uint32_t kAppleSingleMagic = 0x00051600;
constexpr uint32_t kAppleDoubleMagic = 0x00051607;
constexpr uint32_t kAppleVersion2 = 0x00020000;
constexpr size_t kAppleHeaderSize = 26;
constexpr size_t kAppleEntrySize = 12;
constexpr uint32_t kAppleUnknownDate = 0x80000000;

enum class AppleWrapper { AppleSingle, AppleDouble };

// Entry numbers of the format.
enum AppleEntryId : uint32_t {
    kEntryDataFork = 1,
    kEntryResourceFork = 2,
    kEntryRealName = 3,
    kEntryComment = 4,
    kEntryIconBW = 5,
    kEntryIconColor = 6,
    kEntryFileInfo = 7,   // version 1: dates and attributes, laid out per home file system
    kEntryFileDates = 8,  // version 2
    kEntryFinderInfo = 9,
    kEntryMacFileInfo = 10,
};

struct AppleEntry {
    uint32_t id = 0;
    uint32_t offset = 0;
    uint32_t length = 0;
};

struct AppleSingleFile {
    AppleWrapper wrapper = AppleWrapper::AppleSingle;
    int version = 2;                      // 1 or 2
    std::array<uint8_t, 16> filler{};     // version 1: the home file system, blank-padded
    std::vector<AppleEntry> entries;      // the table as stored
    std::optional<ByteRange> dataFork;    // entry 1
    std::optional<ByteRange> rsrcFork;    // entry 2
    std::optional<std::string> realName;  // entry 3, bytes as stored
    std::optional<FinderInfo> finder;     // entry 9
    MacDates dates;                       // entry 8 (version 2) or 7 (version 1, Macintosh)

    bool Has(uint32_t id) const;
};

enum class AppleSingleError {
    None,
    NotAppleSingle,  // no AppleSingle or AppleDouble magic number
    BadVersion,      // a version other than 1 and 2
    Truncated,       // the header or the entry table ends early
    BadEntry,        // entry 0, or an entry given twice
    EntryPastEnd,    // an entry reaches past the end of the file
    EntryOverlap,    // an entry overlaps the table or another entry
    EntryTooShort,   // Finder information or dates shorter than their fields
    EntryNotRead,    // a small entry lies beyond the bytes given (read more of the file)
};

// A short English name of the refusal, for logs and test messages.
const char* AppleSingleErrorName(AppleSingleError error);

// Reads the wrapper from `head`, the first bytes of a file of `fileLength`
// bytes (the whole file, or as much of it as holds the table and the small
// entries). The ranges are checked against fileLength; out is filled only
// on success.
AppleSingleError AppleSingleRead(std::span<const uint8_t> head, uint64_t fileLength,
                                 AppleSingleFile& out);
inline AppleSingleError AppleSingleRead(std::span<const uint8_t> file, AppleSingleFile& out) {
    return AppleSingleRead(file, file.size(), out);
}

}  // namespace tavlo
