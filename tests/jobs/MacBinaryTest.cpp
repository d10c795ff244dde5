// The one-file survey: kinds, MacBinary recognition, header decoding, the
// Macintosh date helpers and the survey cache.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "engine/Survey.h"
#include "jobs/MacBinary.h"
#include "platform/BinFile.h"
#include "settings/Setting.h"
#include "tests/jobs/FileFixture.h"
#include "tests/jobs/MacBinaryFixture.h"
#include "tests/jobs/WindowFixture.h"
#include "tests/support/TestEnv.h"

namespace tavlo {
namespace {

using test::MacBinarySpec;

// Gives each test its own headless window, and with it a fresh survey cache. Setting and the file
// fault hook are global, so TearDown puts both back before the next test.
class MacBinaryTest : public test::FileFixture {
protected:
    MacBinaryTest() : FileFixture("macbinary") {}
    void SetUp() override { saved_ = Setting; }
    void TearDown() override {
        // The hook set by a test captures that test's locals and fixture by reference, so it must
        // not outlive them.
        BinFileCallFaultSet(nullptr);
        Setting = saved_;
    }

    SettingRecord saved_;
    // Declared before form_ and view_, which are references into it; members are initialised in
    // order of declaration.
    test::HeadlessWindow w_;
    MainController& form_ = w_.window;
    HeadlessMainView& view_ = w_.view;
};

// A valid baseline that the tests alter one field at a time. The data fork is 12 bytes and the
// resource fork 300, so the padded file is 128 + 128 + 384 = 640 bytes.
MacBinarySpec TextSpec() {
    MacBinarySpec spec;
    spec.name = "Letter";
    spec.data = "Hello\rWorld\r";
    spec.rsrc = std::string(300, '\x01');  // binary resource fork, never surveyed
    spec.created = test::MacSeconds(1998, 7, 14, 9, 30, 5);
    spec.modified = test::MacSeconds(2001, 12, 31, 23, 59, 59);
    return spec;
}

TEST_F(MacBinaryTest, RecognisesHeadersByTheirChecks) {
    struct Row {
        const char* what;
        std::string bytes;
        int16_t expected;
    };
    // Patches the finished file, so the CRC still belongs to the unpatched header. The row that
    // alters byte 124 shows that a wrong CRC alone does not cause a rejection.
    auto withByte = [](MacBinarySpec spec, size_t at, char value) {
        std::string bytes = test::MacBinaryFile(spec);
        bytes[at] = value;
        return bytes;
    };
    // Without padding or a resource fork the file is 128 + 12 = 140 bytes, so the length field of
    // 12 reaches exactly to its end. In tooLong the field says 13 while the file stays at 140.
    MacBinarySpec exact = TextSpec();
    exact.padForks = false;
    exact.rsrc.clear();
    MacBinarySpec tooLong = exact;
    tooLong.dataLenField = static_cast<uint32_t>(exact.data.size() + 1);
    MacBinarySpec name31 = TextSpec();
    name31.name = std::string(31, 'n');
    MacBinarySpec name16 = TextSpec();
    // The literal is split because a hex escape takes every hex digit that follows: "\x01abc"
    // would be read as one escape. With the length byte 5 in front, the file begins 00 05 16 01,
    // which differs from the Apple magic numbers only in the fourth byte.
    name16.name =
        "\x16"
        "\x01"
        "abc";
    MacBinarySpec name32 = TextSpec();
    name32.name = std::string(32, 'n');
    const std::vector<Row> rows = {
        {"valid header", test::MacBinaryFile(TextSpec()), 0},
        {"127-byte file", std::string(127, '\0'), 1},
        {"empty file", "", 1},
        {"first byte not 0", withByte(TextSpec(), 0, 1), 1},
        {"name length 0", withByte(TextSpec(), 1, 0), 1},
        {"name length 31", test::MacBinaryFile(name31), 0},
        {"name length 32", test::MacBinaryFile(name32), 1},
        {"type byte 127", withByte(TextSpec(), 65, 127), 1},
        {"creator byte 31", withByte(TextSpec(), 72, 31), 1},
        {"data fork of exactly file length - 128", test::MacBinaryFile(exact), 0},
        {"data fork one byte longer", test::MacBinaryFile(tooLong), 1},
        {"check value ignored", withByte(TextSpec(), 124, 0x55), 0},
        {"AppleSingle", test::AppleSingleFile('\x00', std::string(200, 'a') + "\r"), 1},
        {"AppleDouble", test::AppleSingleFile('\x07', std::string(200, 'a') + "\r"), 1},
        // Only the exact magic numbers: a fourth byte of 1 is a name byte.
        {"name of 5 beginning with 16", test::MacBinaryFile(name16), 0},
    };
    for (const Row& row : rows) {
        // A new MBInfo for each row keeps a field filled by an earlier row from hiding a fault.
        MBInfo info;
        EXPECT_EQ(MacBinaryChk(Put("f.bin", row.bytes), info), row.expected) << row.what;
    }
    // A file that cannot be found gives -1, apart from the 1 for a file that exists but is not
    // MacBinary.
    MBInfo info;
    EXPECT_EQ(MacBinaryChk(test::WinPath(dir_ + "/missing"), info), -1);
}

TEST_F(MacBinaryTest, DecodesNameTypeCreatorDatesAndLengths) {
    MacBinarySpec spec = TextSpec();
    spec.name = "\x83\x65\x83\x4c\x83\x58\x83\x67 \xb1\xb2";  // テキスト ｱｲ in code page 932
    // Blanks are dropped at both ends: " TX " comes back as "TX", and "ab", stored with two blanks
    // after it, as "ab".
    spec.type = " TX ";
    spec.creator = "ab";
    MBInfo info;
    ASSERT_EQ(MacBinaryChk(Put("jp.bin", test::MacBinaryFile(spec)), info), 0);
    EXPECT_EQ(info.FileName, "テキスト ｱｲ");
    EXPECT_EQ(info.FileType, "TX");
    EXPECT_EQ(info.Creator, "ab");
    EXPECT_EQ(info.DataForkLen, spec.data.size());
    // The length is the one in the header, 300, not the 384 bytes the padded fork occupies.
    EXPECT_EQ(info.RsrcForkLen, 300u);
    // SYSTEMTIME holds the weekday between month and day, counted from Sunday as 0: 14 July 1998
    // is a Tuesday, hence 2.
    EXPECT_EQ(info.Created, (SYSTEMTIME{1998, 7, 2, 14, 9, 30, 5, 0}));
    EXPECT_EQ(info.Modified, (SYSTEMTIME{2001, 12, 1, 31, 23, 59, 59, 0}));
}

TEST_F(MacBinaryTest, ReadsAFullFourByteDataForkLength) {
    MacBinarySpec spec = TextSpec();
    // The length is 0x01000005, so its top byte is not zero. A reader that used only the lower
    // three bytes would get 5.
    spec.data = std::string((16u << 20) + 5, 'a');
    MBInfo info;
    ASSERT_EQ(MacBinaryChk(Put("big.bin", test::MacBinaryFile(spec)), info), 0);
    EXPECT_EQ(info.DataForkLen, (16u << 20) + 5);
}

TEST(MacDates, ConvertsSecondsSince1904) {
    struct Row {
        double seconds;
        SYSTEMTIME expected;
    };
    // Days 59 and 60 lie on either side of the leap day: January's 31 and February's 29 days make
    // 60, so day 59 is 29 February and day 60 is 1 March. The 45296 seconds are 12 * 3600 + 34 *
    // 60 + 56.
    const Row rows[] = {
        {0, {1904, 1, 5, 1, 0, 0, 0, 0}},             // a Friday
        {86400.0 * 60, {1904, 3, 2, 1, 0, 0, 0, 0}},  // 1904 is a leap year
        {86400.0 * 59, {1904, 2, 1, 29, 0, 0, 0, 0}},
        {3029529600.0 + 45296, {2000, 1, 6, 1, 12, 34, 56, 0}},
        {4294967295.0, {2040, 2, 1, 6, 6, 28, 15, 0}},  // the largest header value
    };
    for (const Row& row : rows) {
        SYSTEMTIME st;
        MacSecToDate(row.seconds, st);
        EXPECT_EQ(st, row.expected) << row.seconds;
    }
}

TEST(MacDates, AgreesWithTheCalendarOnEveryDay) {
    using namespace std::chrono;
    EXPECT_EQ(WeekdayGet(2000, 1, 1), 6);
    // Up to the last day a 32-bit header count reaches.
    for (sys_days d = year{1904} / 1 / 1; d < sys_days{year{2040} / 2 / 6}; d += days{1}) {
        // The loop ends with 5 February 2040. The 32-bit count runs out on the 6th at 06:28:15, so
        // the 13:05:07 used below would wrap round on that day.
        const year_month_day ymd{d};
        const int y = static_cast<int>(ymd.year());
        const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
        const int day = static_cast<int>(static_cast<unsigned>(ymd.day()));
        // An assertion, not an expectation, so that one wrong rule stops the loop instead of
        // reporting thousands of days.
        ASSERT_EQ(WeekdayGet(y, m, day), weekday{d}.c_encoding()) << y << "-" << m << "-" << day;
        SYSTEMTIME st;
        MacSecToDate(static_cast<double>(test::MacSeconds(y, m, day, 13, 5, 7)), st);
        ASSERT_EQ(st, (SYSTEMTIME{static_cast<uint16_t>(y), static_cast<uint16_t>(m),
                                  static_cast<uint16_t>(weekday{d}.c_encoding()),
                                  static_cast<uint16_t>(day), 13, 5, 7, 0}));
    }
}

TEST_F(MacBinaryTest, ClassifiesNamesBeforeTouchingFiles) {
    const std::string file = Put("a.txt", "plain text\r\n");
    // This file exists in the test folder, yet its bare name must come back as missing: a path
    // without drive and folder is not looked up there.
    test::WriteFile(dir_ + "/rel.txt", "x");
    struct Row {
        std::string path;
        int16_t kind;
    };
    // The wildcard row on Z: names a folder that does not exist and is still a wildcard, so the
    // form of the name decides before any search. The list row begins with blanks, which must not
    // hide its opening quote.
    const std::vector<Row> rows = {
        {"data\\a.txt", KindMissing},
        {"rel.txt", KindMissing},
        {test::WinPath(dir_) + "\\*.txt", KindWildcard},
        {"Z:\\no\\such\\a?.txt", KindWildcard},
        {"  \"" + file + "\",\"" + file + "\"", KindList},
        {test::WinPath(dir_ + "/missing.txt"), KindMissing},
        {test::WinPath(dir_), KindFolder},
        {file, KindPlain},
        {Put("m.bin", test::MacBinaryFile(TextSpec())), KindMacBinary},
    };
    for (const Row& row : rows) {
        MBInfo info;
        uint16_t flags = 0;
        EXPECT_EQ(FileTypeChk(form_, row.path, info, flags), row.kind) << row.path;
    }
}

TEST_F(MacBinaryTest, SurveysTheDataForkOfAMacBinaryFile) {
    MBInfo info;
    uint16_t flags = 0;
    ASSERT_EQ(FileTypeChk(form_, Put("m.bin", test::MacBinaryFile(TextSpec())), info, flags),
              KindMacBinary);
    // The 300 bytes of 0x01 in the resource fork far outnumber the 12 text bytes, so a text
    // verdict shows that they were left out.
    EXPECT_EQ(flags, Mac | ModeSJis);
    EXPECT_EQ(info.FileName, "Letter");
    EXPECT_EQ(info.FileType, "TEXT");
    EXPECT_EQ(info.Creator, "ttxt");
}

TEST_F(MacBinaryTest, SurveysAtMostChkSizeBytes) {
    // 1000 text bytes ending in 0x1A, then binary bytes.
    std::string bytes = std::string(999, 'a') + '\x1a' + std::string(4000, '\0');
    const std::string path = Put("p.txt", bytes);
    MBInfo info;
    // Starts with every bit set, so that a bit the survey fails to clear shows up.
    uint16_t flags = 0xFFFF;
    Setting.ChkSize = 1000;
    ASSERT_EQ(FileTypeChk(form_, path, info, flags), KindPlain);
    // The first 1000 bytes end exactly on the 0x1A, so the survey sees text with an end mark and
    // none of the zero bytes.
    EXPECT_EQ(flags, ModeSJis | EofMark);
    // With 0 the survey has no limit: 4000 of the 5000 bytes are zeros, and the verdict turns to
    // binary with no flags.
    Setting.ChkSize = 0;
    // Path and size are unchanged, so without this the second call could be answered from the
    // first survey.
    form_.SurveyCacheValid = false;
    ASSERT_EQ(FileTypeChk(form_, path, info, flags), KindPlain);
    EXPECT_EQ(flags, 0);
}

TEST_F(MacBinaryTest, RepeatedSurveysComeFromTheCache) {
    const std::string path = Put("c.txt", std::string(20000, 'a'));
    MBInfo info;
    uint16_t flags = 0;
    Setting.ChkSize = 0;
    ASSERT_EQ(FileTypeChk(form_, path, info, flags), KindPlain);
    // The count of DoEvents calls stands for work done: it grows while a file is read and stays
    // put when the cache answers.
    const int surveyed = view_.DoEventsCount;
    EXPECT_GT(surveyed, 0);  // the survey lets events through per chunk
    EXPECT_TRUE(form_.SurveyCacheValid);
    EXPECT_EQ(form_.SurveyCache.Path, path);
    EXPECT_EQ(form_.SurveyCache.Size, 20000);

    uint16_t again = 0;
    ASSERT_EQ(FileTypeChk(form_, path, info, again), KindPlain);
    EXPECT_EQ(again, flags);
    EXPECT_EQ(view_.DoEventsCount, surveyed);

    form_.SurveyCacheValid = false;  // as after the settings window
    ASSERT_EQ(FileTypeChk(form_, path, info, again), KindPlain);
    EXPECT_GT(view_.DoEventsCount, surveyed);

    // A different size is a different file; so is a stale cached kind.
    const int before = view_.DoEventsCount;
    // Only one byte is added under the same path, so the size alone must make the cached entry
    // invalid.
    test::WriteFile(dir_ + "/c.txt", std::string(20001, 'a'));
    ASSERT_EQ(FileTypeChk(form_, path, info, again), KindPlain);
    EXPECT_GT(view_.DoEventsCount, before);
    EXPECT_EQ(form_.SurveyCache.Size, 20001);
}

TEST_F(MacBinaryTest, UnreadableFileIsMissing) {
    // A file the user may not read: it exists, but opening it fails.
    const std::string path = Put("locked.txt", "text");
    // The injected error fails the open for whichever user runs the test, while file permissions
    // would not stop root. Returning 0 lets other calls go ahead.
    BinFileCallFaultSet([&](BinFileCall call, const std::string& host) {
        return call == BinFileCall::Open && host == dir_ + "/locked.txt" ? EACCES : 0;
    });
    MBInfo info;
    uint16_t flags = 0;
    EXPECT_EQ(FileTypeChk(form_, path, info, flags), KindMissing);
    // A failed survey must leave no cache entry, or a later call could take its result for a real
    // one.
    EXPECT_FALSE(form_.SurveyCacheValid);
}

}  // namespace
}  // namespace tavlo
