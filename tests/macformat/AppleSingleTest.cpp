// The AppleSingle/AppleDouble reader on files built from the format, and
// the AppleDouble writer read back by it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "macformat/AppleDouble.h"
#include "macformat/AppleSingle.h"
#include "tests/macformat/AppleFixture.h"

using namespace tavlo;
using tavlo::test::AppleFile;
using tavlo::test::Be32Bytes;
using tavlo::test::FixtureEntry;

namespace {

constexpr uint32_t kSingle = 0x00051600;
constexpr uint32_t kDouble = 0x00051607;
constexpr uint32_t kV1 = 0x00010000;
constexpr uint32_t kV2 = 0x00020000;

// The span only borrows the string's storage. A temporary such as file.substr(0, n) may be passed
// because it lives until the end of the full expression, which includes the read; a span kept
// longer than that would dangle.
std::span<const uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Forks come back from the reader as offset and length into the file, so they are compared by
// cutting the same string the reader was given.
std::string Slice(const std::string& file, const ByteRange& r) {
    return file.substr(r.offset, r.length);
}

// Type and creator fill bytes 0 to 7, the flags follow big-endian in 8 and 9, and zeros make up
// the 32 bytes of the entry. Exactly eight characters are taken with no look for a terminator, so
// typeCreator must have at least that many.
std::string FinderBytes(const char* typeCreator, uint16_t flags) {
    std::string b(typeCreator, 8);
    b += static_cast<char>(flags >> 8);
    b += static_cast<char>(flags);
    b.resize(32, '\0');
    return b;
}

// メモ in Shift-JIS, as a Japanese Macintosh names it.
const std::string kSjisName = "\x83\x81\x83\x82";

}  // namespace

TEST(AppleSingleRead, Version2GivesForksAsRangesAndTheSmallEntries) {
    const std::string data = "The data fork\r\x90\x90 and more";
    const std::string rsrc(300, '\x7f');
    // Four signed 32-bit counts in the order created, modified, backup, accessed. 0x80000000, the
    // lowest value, marks a date as unknown and has to come back as nullopt, while 0 is a real
    // date, the start of 2000.
    const std::string dates = Be32Bytes(static_cast<uint32_t>(-86400)) + Be32Bytes(0x80000000) +
                              Be32Bytes(0) + Be32Bytes(0x7fffffff);
    const std::string file = AppleFile(kSingle, kV2, "",
                                       {{kEntryRealName, kSjisName},
                                        {kEntryFileDates, dates},
                                        {kEntryFinderInfo, FinderBytes("TEXTttxt", 0x0100)},
                                        {kEntryResourceFork, rsrc},
                                        {kEntryDataFork, data}});
    AppleSingleFile as;
    ASSERT_EQ(AppleSingleRead(Bytes(file), as), AppleSingleError::None);
    EXPECT_EQ(as.wrapper, AppleWrapper::AppleSingle);
    EXPECT_EQ(as.version, 2);
    // An ASSERT and not an EXPECT, since the lines after it dereference both forks.
    ASSERT_TRUE(as.dataFork && as.rsrcFork);
    EXPECT_EQ(Slice(file, *as.dataFork), data);
    EXPECT_EQ(Slice(file, *as.rsrcFork), rsrc);
    EXPECT_EQ(as.realName, kSjisName);
    ASSERT_TRUE(as.finder);
    EXPECT_EQ(as.finder->type, FourCCOf("TEXT"));
    EXPECT_EQ(as.finder->creator, FourCCOf("ttxt"));
    EXPECT_EQ(as.finder->flags, 0x0100);
    EXPECT_EQ(as.dates.created, -86400);  // signed: the day before 2000
    EXPECT_EQ(as.dates.modified, std::nullopt);
    EXPECT_EQ(as.dates.backup, 0);
    EXPECT_EQ(as.dates.accessed, 0x7fffffff);
    EXPECT_FALSE(as.dates.localTime);
    EXPECT_TRUE(as.Has(kEntryFileDates) && as.Has(kEntryDataFork));
    EXPECT_FALSE(as.Has(kEntryComment));
    ASSERT_EQ(as.entries.size(), 5u);
    // Entries are listed in the order of the file's table and not by id: the data fork, given last
    // here, does not move to the front.
    EXPECT_EQ(as.entries[0].id, kEntryRealName);
}

TEST(AppleSingleRead, Version1TakesMacintoshDatesFromFileInfo) {
    // 2000-01-02 and 1990-06-01 as Macintosh seconds (since 1904, local clock).
    const uint32_t jan2 = static_cast<uint32_t>(kMacEpochTo2000 + 86400);
    const uint32_t june90 = 2726524800u;
    const std::string info = Be32Bytes(jan2) + Be32Bytes(june90) + Be32Bytes(0) + Be32Bytes(0);
    // The 16 filler bytes name the home file system in version 1, and the reader goes by them to
    // decide how entry 7 is laid out. The padding spaces are part of the name.
    const std::string file = AppleFile(kSingle, kV1, "Macintosh       ",
                                       {{kEntryFileInfo, info},
                                        {kEntryFinderInfo, FinderBytes("PICTttxt", 0)},
                                        {kEntryDataFork, "pict"}});
    AppleSingleFile as;
    ASSERT_EQ(AppleSingleRead(Bytes(file), as), AppleSingleError::None);
    EXPECT_EQ(as.version, 1);
    EXPECT_EQ(as.dates.created, 86400);
    // This count is smaller than kMacEpochTo2000, so the result is negative. Widening to 64 bits
    // first keeps the unsigned value from wrapping in the subtraction.
    EXPECT_EQ(as.dates.modified, int64_t{june90} - kMacEpochTo2000);
    // Zero has no special meaning in the Macintosh layout: it is the 1904 epoch itself, not a
    // missing date as 0x80000000 is in version 2.
    EXPECT_EQ(as.dates.backup, -kMacEpochTo2000);
    // The fourth word of the entry is zero too, yet gives no date: Macintosh file info has no
    // access time.
    EXPECT_EQ(as.dates.accessed, std::nullopt);
    EXPECT_TRUE(as.dates.localTime);
    EXPECT_EQ(as.finder->type, FourCCOf("PICT"));

    // Another home file system lays entry 7 out its own way, and version 1
    // has no entry 8: neither gives dates.
    const std::string unix = AppleFile(kDouble, kV1, "Unix            ",
                                       {{kEntryFileInfo, info}, {kEntryFileDates, info}});
    // The read goes into the same object as before, so this also shows that the dates of the first
    // file do not linger in it.
    ASSERT_EQ(AppleSingleRead(Bytes(unix), as), AppleSingleError::None);
    EXPECT_EQ(as.wrapper, AppleWrapper::AppleDouble);
    EXPECT_FALSE(as.dates.created || as.dates.modified || as.dates.backup || as.dates.accessed);
}

TEST(AppleSingleRead, RefusesBrokenTables) {
    // The table ends at 50, "Name" lies at 50 to 53 and "data" at 54 to 57, 58 bytes in all. The
    // offsets and lengths in the cases below are chosen against these numbers.
    const std::string good =
        AppleFile(kSingle, kV2, "", {{kEntryRealName, "Name"}, {kEntryDataFork, "data"}});
    // Entry i's field f (0 id, 1 offset, 2 length) set to v.
    const auto with = [&good](int entry, int field, uint32_t v) {
        std::string f = good;
        // Entry 1's length, for example, sits at 26 + 12 + 8 = 46. Replacing four bytes by four
        // keeps the file's size and everything after the field in place.
        f.replace(26 + 12 * entry + 4 * field, 4, Be32Bytes(v));
        return f;
    };
    struct Case {
        const char* what;
        std::string file;
        AppleSingleError error;
    };
    // Each case breaks one rule. Six bytes are too few to be recognised at all, while 20 and 40
    // bytes stop inside the header and the table. Length 5 from offset 54 ends at 59, one past the
    // end. Length 0xFFFFFFFF from 54 would come to 53 in 32-bit arithmetic and look harmless, so
    // the sum has to be made wider. Offset 30 lies in the table, and 52 inside "Name". The short
    // entries hold 9 of 32 and 8 of 16 bytes.
    const std::vector<Case> cases = {
        {"no magic", "\x00\x05\x16\x01" + good.substr(4), AppleSingleError::NotAppleSingle},
        {"short file", good.substr(0, 6), AppleSingleError::NotAppleSingle},
        {"version 3", good.substr(0, 4) + Be32Bytes(0x00030000) + good.substr(8),
         AppleSingleError::BadVersion},
        {"header cut", good.substr(0, 20), AppleSingleError::Truncated},
        {"table cut", good.substr(0, 40), AppleSingleError::Truncated},
        {"entry 0", with(0, 0, 0), AppleSingleError::BadEntry},
        {"entry twice", with(0, 0, kEntryDataFork), AppleSingleError::BadEntry},
        {"past the end", with(1, 2, 5), AppleSingleError::EntryPastEnd},
        {"offset past the end", with(1, 1, 0xFFFFFFF0), AppleSingleError::EntryPastEnd},
        {"wraps 32 bits", with(1, 2, 0xFFFFFFFF), AppleSingleError::EntryPastEnd},
        {"over the table", with(0, 1, 30), AppleSingleError::EntryOverlap},
        {"over the header", with(0, 1, 0), AppleSingleError::EntryOverlap},
        {"over another", with(1, 1, 52), AppleSingleError::EntryOverlap},
        {"finder info short", AppleFile(kSingle, kV2, "", {{kEntryFinderInfo, "TEXTttxt\x01"}}),
         AppleSingleError::EntryTooShort},
        {"dates short", AppleFile(kDouble, kV2, "", {{kEntryFileDates, "12345678"}}),
         AppleSingleError::EntryTooShort},
    };
    for (const Case& c : cases) {
        AppleSingleFile as;
        // A version that neither format has, set as a mark: a refused read must leave the caller's
        // object as it was, so 7 has to be there afterwards.
        as.version = 7;
        EXPECT_EQ(AppleSingleRead(Bytes(c.file), as), c.error)
            << c.what << ": " << AppleSingleErrorName(AppleSingleRead(Bytes(c.file), as));
        EXPECT_EQ(as.version, 7) << c.what << ": filled on a refusal";
    }
    // Empty entries may sit anywhere up to the end, on others too.
    AppleSingleFile as;
    // Offset 58 is the very end of the file. With a length of 4 the entry runs past it; the same
    // offset is accepted further down once the length is 0.
    EXPECT_EQ(AppleSingleRead(Bytes(with(1, 1, static_cast<uint32_t>(good.size()))), as),
              AppleSingleError::EntryPastEnd);
    // With the length at 0, the four bytes of "data" belong to no entry. Such a gap is no error.
    std::string empty = with(1, 2, 0);
    EXPECT_EQ(AppleSingleRead(Bytes(empty), as), AppleSingleError::None);
    // Entry 1's offset field, at 26 + 12 + 4 = 42, now points to 58, one past the last byte.
    empty.replace(26 + 12 + 4, 4, Be32Bytes(static_cast<uint32_t>(empty.size())));
    EXPECT_EQ(AppleSingleRead(Bytes(empty), as), AppleSingleError::None);
    EXPECT_EQ(as.dataFork->length, 0u);
}

TEST(AppleSingleRead, EveryCutOfAFileIsRefused) {
    const std::string file = AppleFile(kSingle, kV2, "",
                                       {{kEntryRealName, kSjisName},
                                        {kEntryFinderInfo, FinderBytes("TEXTttxt", 0)},
                                        {kEntryDataFork, "data fork"}});
    // The data fork comes last and reaches the end of the file, so any shorter prefix, the empty
    // one included, loses something that the header or the table promises.
    for (size_t n = 0; n < file.size(); ++n) {
        AppleSingleFile as;
        EXPECT_NE(AppleSingleRead(Bytes(file.substr(0, n)), as), AppleSingleError::None) << n;
    }
}

TEST(AppleSingleRead, ReadsTheHeadOfABigFile) {
    // A data fork of 3 GB, of which only the header and the small entries
    // are at hand.
    std::string file = AppleFile(kSingle, kV2, "",
                                 {{kEntryRealName, "Big"},
                                  {kEntryFinderInfo, FinderBytes("TEXTttxt", 0)},
                                  {kEntryDataFork, ""}});
    // The bytes at hand are 26 + 36 + 3 + 32 = 97. Three billion is more than a signed 32-bit
    // number holds but still fits the table's unsigned field.
    const uint64_t total = file.size() + 3000000000ull;
    // The length field of the third entry, at 26 + 24 + 8 = 58.
    file.replace(26 + 24 + 8, 4, Be32Bytes(3000000000u));
    AppleSingleFile as;
    // This overload takes the size of the whole file beside the bytes at hand. Entries are checked
    // against that size, and only those whose content is read, such as the name, must be within
    // the bytes.
    ASSERT_EQ(AppleSingleRead(Bytes(file), total, as), AppleSingleError::None);
    EXPECT_EQ(as.dataFork->offset, file.size());
    EXPECT_EQ(as.dataFork->length, 3000000000u);
    EXPECT_EQ(as.realName, "Big");
    // The name not in the bytes given: the caller is to read more.
    EXPECT_EQ(AppleSingleRead(Bytes(file.substr(0, 64)), total, as),
              AppleSingleError::EntryNotRead);
    // The table ends at 62 and the name at 65, so 64 bytes cut the name and 40 the table itself.
    // With the whole size known, a short table means there is more to read, where the two-argument
    // call reports Truncated.
    EXPECT_EQ(AppleSingleRead(Bytes(file.substr(0, 40)), total, as),
              AppleSingleError::EntryNotRead);
    // One byte less in the whole file and the fork, which ended exactly at its end, sticks out by
    // one.
    EXPECT_EQ(AppleSingleRead(Bytes(file), total - 1, as), AppleSingleError::EntryPastEnd);
}

TEST(AppleDoubleBuild, WithoutDatesAndNameIsMacOsLayout) {
    const std::vector<uint8_t> rsrc = {1, 2, 3};
    AppleDoubleContent content;
    content.rsrcFork = rsrc;
    content.finder = {FourCCOf("TEXT"), FourCCOf("ttxt"), 0x0100};
    const std::vector<uint8_t> bytes = AppleDoubleBuild(content);
    // Spelled out by hand so that reader and writer cannot agree on a shared mistake: two entries,
    // Finder info (9) at 50 for 32 bytes, then the resource fork (2) at 82 for 3. The count is
    // built with an explicit length because its first byte is a NUL, which would end a plain
    // literal.
    std::string expected = Be32Bytes(kDouble) + Be32Bytes(kV2) + "Mac OS X        " +
                           std::string("\0\x02", 2) + Be32Bytes(9) + Be32Bytes(50) + Be32Bytes(32) +
                           Be32Bytes(2) + Be32Bytes(82) + Be32Bytes(3) +
                           FinderBytes("TEXTttxt", 0x0100) + "\x01\x02\x03";
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
}

TEST(AppleDoubleBuild, ReadsBackWithDatesAndName) {
    struct Case {
        std::vector<uint8_t> rsrc;
        MacDates dates;
        MacDates expected;
    };
    // More than 65535 bytes, so the fork's length needs more than the low 16 bits of its field.
    std::vector<uint8_t> big(70000);
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7);
    // Dates are stored as signed 32-bit counts with the lowest value kept for "unknown". So 2^31
    // is one too high and -2^31 - 1 too low, and both come back as nullopt instead of wrapping to
    // a wrong date. The nearest values that can be stored, -2^31 + 1 and 2^31 - 1, survive, as do
    // 0 and -1.
    const std::vector<Case> cases = {
        {{}, {0, -1, std::nullopt, 123456789, false}, {0, -1, std::nullopt, 123456789, false}},
        {big,
         {int64_t{1} << 31, -(int64_t{1} << 31) - 1, -(int64_t{1} << 31) + 1, 0x7fffffff, false},
         {std::nullopt, std::nullopt, -(int64_t{1} << 31) + 1, 0x7fffffff, false}},
    };
    for (const Case& c : cases) {
        AppleDoubleContent content;
        content.rsrcFork = c.rsrc;
        // Creator bytes above 0x7F and all sixteen flags set would show a sign extension on the
        // way out or back in.
        content.finder = {FourCCOf("APPL"), FourCCOf("\x82\xa0\x82\xa2"), 0xFFFF};
        content.dates = c.dates;
        content.realName = kSjisName;
        const std::vector<uint8_t> bytes = AppleDoubleBuild(content);
        AppleSingleFile ad;
        ASSERT_EQ(AppleSingleRead(bytes, ad), AppleSingleError::None);
        EXPECT_EQ(ad.wrapper, AppleWrapper::AppleDouble);
        // The first case has an empty resource fork, and its entry must be there all the same.
        // There is never a data fork: in AppleDouble that stays in the file beside it.
        ASSERT_TRUE(ad.rsrcFork && ad.finder && !ad.dataFork);
        // Taken from the fork's offset to the end of the file and not by its length, so stray
        // bytes after the fork would show as well.
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + ad.rsrcFork->offset, bytes.end()), c.rsrc);
        EXPECT_EQ(ad.rsrcFork->offset + ad.rsrcFork->length, bytes.size()) << "resource fork last";
        EXPECT_EQ(ad.entries.front().id, kEntryFinderInfo);
        EXPECT_EQ(ad.finder->type, content.finder.type);
        EXPECT_EQ(ad.finder->creator, content.finder.creator);
        EXPECT_EQ(ad.finder->flags, 0xFFFF);
        EXPECT_EQ(ad.realName, kSjisName);
        EXPECT_EQ(ad.dates.created, c.expected.created);
        EXPECT_EQ(ad.dates.modified, c.expected.modified);
        EXPECT_EQ(ad.dates.backup, c.expected.backup);
        EXPECT_EQ(ad.dates.accessed, c.expected.accessed);
    }
}
