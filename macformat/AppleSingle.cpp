/*
 * Parses the front of an AppleSingle or AppleDouble file into its entry table, fork ranges, name,
 * Finder information and dates. AppleSingleRead works in stages: magic and version, the table, a
 * check of every entry's place, and then the contents of the entries it knows. Later stages index
 * the bytes without further checks, so they rely on the earlier ones having passed. Forks are
 * returned as ranges only, which lets a caller hand over just the front of a large file.
 */
#include "macformat/AppleSingle.h"

#include <algorithm>
#include <cstring>

#include "macformat/ByteOrder.h"

namespace tavlo {

using macformat::Be16;
using macformat::Be32;

namespace {

// Version 2 dates are signed, so FFFFFFFE means two seconds before the epoch; the one reserved
// value gives no date.
std::optional<int64_t> DateV2(const uint8_t* p) {
    const uint32_t raw = Be32(p);
    if (raw == kAppleUnknownDate) return std::nullopt;
    return static_cast<int64_t>(static_cast<int32_t>(raw));
}

// Version 1 kept Macintosh dates as the Macintosh did: unsigned seconds
// since 1904 on the local clock.
int64_t DateV1Mac(const uint8_t* p) {
    // Widening to 64 bits first lets a date before 2000 come out negative instead of wrapping.
    return int64_t{Be32(p)} - kMacEpochTo2000;
}

}  // namespace

// Answers from the table alone, so it also finds empty entries and ids the reader does not
// interpret.
bool AppleSingleFile::Has(uint32_t id) const {
    return std::any_of(entries.begin(), entries.end(),
                       [id](const AppleEntry& e) { return e.id == id; });
}

const char* AppleSingleErrorName(AppleSingleError error) {
    switch (error) {
        case AppleSingleError::None:
            return "none";
        case AppleSingleError::NotAppleSingle:
            return "not AppleSingle or AppleDouble";
        case AppleSingleError::BadVersion:
            return "unknown version";
        case AppleSingleError::Truncated:
            return "header or entry table cut short";
        case AppleSingleError::BadEntry:
            return "entry 0 or an entry given twice";
        case AppleSingleError::EntryPastEnd:
            return "entry past the end of the file";
        case AppleSingleError::EntryOverlap:
            return "entries overlap";
        case AppleSingleError::EntryTooShort:
            return "entry shorter than its fields";
        case AppleSingleError::EntryNotRead:
            return "entry beyond the bytes read";
    }
    return "?";
}

// Two limits are kept apart throughout. Passing the file's length means the file is faulty;
// passing only the bytes in head gives EntryNotRead, and a call with more of the file may succeed.
// The output is assigned only on success, so after an error it still holds what it held before.
AppleSingleError AppleSingleRead(std::span<const uint8_t> head, uint64_t fileLength,
                                 AppleSingleFile& out) {
    // Bytes beyond the stated length are ignored, so head never reaches past the file in the
    // checks below.
    if (head.size() > fileLength) head = head.first(fileLength);
    // Too short for magic and version: a file this small is no wrapper.
    if (fileLength < 8) return AppleSingleError::NotAppleSingle;
    if (head.size() < 8) return AppleSingleError::EntryNotRead;
    const uint8_t* p = head.data();
    AppleSingleFile file;
    const uint32_t magic = Be32(p);
    if (magic == kAppleSingleMagic)
        file.wrapper = AppleWrapper::AppleSingle;
    else if (magic == kAppleDoubleMagic)
        file.wrapper = AppleWrapper::AppleDouble;
    else
        return AppleSingleError::NotAppleSingle;
    const uint32_t version = Be32(p + 4);
    if (version == 0x00010000)
        file.version = 1;
    else if (version == kAppleVersion2)
        file.version = 2;
    else
        return AppleSingleError::BadVersion;

    if (fileLength < kAppleHeaderSize) return AppleSingleError::Truncated;
    if (head.size() < kAppleHeaderSize) return AppleSingleError::EntryNotRead;
    std::memcpy(file.filler.data(), p + 8, 16);
    const size_t count = Be16(p + 24);
    // The count has 16 bits, so the table ends at 786446 at most; two entries end it at 26 + 24 =
    // 50.
    const uint64_t tableEnd = kAppleHeaderSize + uint64_t{count} * kAppleEntrySize;
    if (tableEnd > fileLength) return AppleSingleError::Truncated;
    if (tableEnd > head.size()) return AppleSingleError::EntryNotRead;

    file.entries.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* e = p + kAppleHeaderSize + i * kAppleEntrySize;
        file.entries.push_back({Be32(e), Be32(e + 4), Be32(e + 8)});
    }

    // Every entry inside the file, none over the table or another.
    std::vector<AppleEntry> sorted = file.entries;
    // Sorting by id puts duplicates side by side. It is done on a copy, so the entries returned
    // keep the file's order.
    std::sort(sorted.begin(), sorted.end(),
              [](const AppleEntry& a, const AppleEntry& b) { return a.id < b.id; });
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (sorted[i].id == 0 || (i > 0 && sorted[i].id == sorted[i - 1].id))
            return AppleSingleError::BadEntry;
    }
    for (const AppleEntry& e : sorted) {
        // Added in 64 bits, since offset FFFFFFF0 with length 20 hex would wrap to a small number
        // in 32.
        if (uint64_t{e.offset} + e.length > fileLength) return AppleSingleError::EntryPastEnd;
        // An empty entry occupies no bytes, so its offset may point into the table; the overlap
        // sweep skips it as well.
        if (e.length > 0 && e.offset < tableEnd) return AppleSingleError::EntryOverlap;
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const AppleEntry& a, const AppleEntry& b) { return a.offset < b.offset; });
    // Going by offset, each entry must start at or after the end of the one before. With the table
    // ending at 50 and an entry filling 50 to 82, the next may start at 82 but not at 80.
    uint64_t reached = tableEnd;
    for (const AppleEntry& e : sorted) {
        if (e.length == 0) continue;
        if (e.offset < reached) return AppleSingleError::EntryOverlap;
        reached = uint64_t{e.offset} + e.length;
    }

    static constexpr char kMacintoshHome[] = "Macintosh       ";
    const bool macHome = std::memcmp(file.filler.data(), kMacintoshHome, 16) == 0;
    for (const AppleEntry& e : file.entries) {
        const ByteRange range{e.offset, e.length};
        // The small entries are read here; they must lie in the bytes given.
        const auto bytes = [&]() -> const uint8_t* {
            // Null means the entry lies in the file but not wholly in head; each case below turns
            // that into EntryNotRead.
            return uint64_t{e.offset} + e.length <= head.size() ? p + e.offset : nullptr;
        };
        switch (e.id) {
            case kEntryDataFork:
                file.dataFork = range;
                break;
            case kEntryResourceFork:
                file.rsrcFork = range;
                break;
            case kEntryRealName: {
                const uint8_t* b = bytes();
                if (!b) return AppleSingleError::EntryNotRead;
                // An empty name entry gives an empty string, which stays distinct from having no
                // name.
                file.realName.emplace(reinterpret_cast<const char*>(b), e.length);
                break;
            }
            case kEntryFinderInfo: {
                // Only the first 10 bytes are used, but anything under 16 is refused.
                if (e.length < 16) return AppleSingleError::EntryTooShort;
                const uint8_t* b = bytes();
                if (!b) return AppleSingleError::EntryNotRead;
                FinderInfo info;
                std::memcpy(info.type.data(), b, 4);
                std::memcpy(info.creator.data(), b + 4, 4);
                info.flags = Be16(b + 8);
                file.finder = info;
                break;
            }
            case kEntryFileDates: {
                // The version is tested before the length, so in a version 1 file this entry is
                // passed over whatever its size.
                if (file.version != 2) break;
                if (e.length < 16) return AppleSingleError::EntryTooShort;
                const uint8_t* b = bytes();
                if (!b) return AppleSingleError::EntryNotRead;
                file.dates.created = DateV2(b);
                file.dates.modified = DateV2(b + 4);
                file.dates.backup = DateV2(b + 8);
                file.dates.accessed = DateV2(b + 12);
                break;
            }
            case kEntryFileInfo: {
                // Version 1's file information is laid out per home file
                // system; the Macintosh one starts with three dates.
                if (file.version != 1 || !macHome) break;
                // The three dates take 12 bytes; 16 are still required.
                if (e.length < 16) return AppleSingleError::EntryTooShort;
                const uint8_t* b = bytes();
                if (!b) return AppleSingleError::EntryNotRead;
                file.dates.created = DateV1Mac(b);
                file.dates.modified = DateV1Mac(b + 4);
                file.dates.backup = DateV1Mac(b + 8);
                // Tells the caller that these counts follow the local clock, unlike those of
                // version 2.
                file.dates.localTime = true;
                break;
            }
            // Unknown ids are no error: they have passed the place checks and remain in the entry
            // list.
            default:
                break;
        }
    }
    out = std::move(file);
    return AppleSingleError::None;
}

}  // namespace tavlo
