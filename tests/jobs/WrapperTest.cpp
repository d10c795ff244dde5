// AppleSingle and BinHex 4.0 inputs: their recognition by the survey, the
// information line and the report that name them, the conversion of their
// data forks with the Macintosh name and dates, and files made by hfsutils.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "engine/Survey.h"
#include "jobs/Job.h"
#include "jobs/MacBinary.h"
#include "macformat/AppleSingle.h"
#include "macformat/BinHex.h"
#include "platform/FileTime.h"
#include "report/ReportText.h"
#include "settings/Setting.h"
#include "tests/jobs/MacBinaryFixture.h"
#include "tests/jobs/WindowRunFixture.h"
#include "tests/macformat/AppleFixture.h"
#include "tests/support/TestEnv.h"

namespace tavlo {
namespace {

using test::Be32Bytes;

// The first four bytes of the file tell the two formats apart. AppleSingle holds both forks in one
// file, while AppleDouble leaves the data fork in a file of its own.
constexpr uint32_t kAppleSingleMagic = 0x00051600;
constexpr uint32_t kAppleDoubleMagic = 0x00051607;
const std::string kMemo = "\x83\x81\x83\x82";  // メモ in code page 932
// Twelve bytes with CR line ends, which is the data length of 12 in the survey rows below.
const std::string kText = "Hello\rWorld\r";

// The entry is 32 bytes long with type and creator in front. The text must be exactly eight
// characters, or the replacement changes the length of the entry.
std::string FinderEntry(const char* typeCreator) {
    std::string f(32, '\0');
    f.replace(0, 8, typeCreator);
    return f;
}

// Dates entry of version 2: created, modified, backup, accessed.
std::string DatesEntry(int32_t created, int32_t modified) {
    // The format counts signed seconds from the start of 2000 in UTC, and 80000000 marks an
    // unknown date. The casts keep the bits of a negative value.
    return Be32Bytes(static_cast<uint32_t>(created)) + Be32Bytes(static_cast<uint32_t>(modified)) +
           Be32Bytes(0x80000000u) + Be32Bytes(0x80000000u);
}

// A version 2 AppleSingle file: name メモ, TEXT/ttxt, the dates, a resource
// fork and the data fork last.
std::string AppleSingleText(const std::string& data, int32_t created = 1000,
                            int32_t modified = 86400 * 365) {
    // The data fork comes last on purpose: cutting one byte off the file then damages that entry
    // and no other.
    return test::AppleFile(kAppleSingleMagic, 0x00020000, "",
                           {{kEntryRealName, kMemo},
                            {kEntryFinderInfo, FinderEntry("TEXTttxt")},
                            {kEntryFileDates, DatesEntry(created, modified)},
                            {kEntryResourceFork, std::string(40, '\x01')},
                            {kEntryDataFork, data}});
}

// The encoder works out the lengths and CRCs from the forks, so the result passes the checks until
// a test alters it.
std::string BinHexText(const std::string& data, const std::string& rsrc = "") {
    BinHexFile f;
    f.name = kMemo;
    f.finder.type = FourCCOf("TEXT");
    f.finder.creator = FourCCOf("ttxt");
    f.dataFork.assign(data.begin(), data.end());
    f.rsrcFork.assign(rsrc.begin(), rsrc.end());
    return BinHexEncode(f);
}

class WrapperTest : public test::WindowRunFixture {
protected:
    WrapperTest() : WindowRunFixture("wrapper") {}

    // Drops the cached survey first, so each call reads the file as it is now on disk.
    SurveyKind Survey(const std::string& rel, MBInfo& info, uint16_t& flags) {
        form_.SurveyCacheValid = false;
        return FileTypeChk(form_, Win(rel), info, flags);
    }
    // Runs a single job without the window's button, so the running state is set around the call
    // by hand.
    JobResult Run(const std::string& out, const std::string& in, int16_t mode) {
        form_.Running = true;
        const JobResult r = Tavlo(form_, Win(out), Win(in), mode);
        form_.Running = false;
        return r;
    }
};

TEST_F(WrapperTest, SurveyTakesAppleSingleAndBinHexWhoseChecksPass) {
    const std::string hqx = BinHexText(kText, "rsrc");
    std::string badDataCrc = hqx;
    // The coded text is the start line and one line; a changed character
    // in the middle of the data keeps the coding valid and breaks a CRC.
    const size_t at = badDataCrc.find(':') + 40;
    // Forty characters of six bits make 30 bytes. The header before the data takes at most 26: 1 +
    // 4 for the name, 1, type and creator 4 + 4, flags 2, lengths 4 + 4 and CRC 2. The change
    // therefore falls in the 12 bytes of the data fork.
    badDataCrc[at] = badDataCrc[at] == 'A' ? 'B' : 'A';
    std::string pastEnd = AppleSingleText(kText);
    // The data fork's entry now reaches one byte past the end of the file, and the survey must
    // refuse the whole wrapper.
    pastEnd.resize(pastEnd.size() - 1);
    struct Row {
        const char* what;
        std::string bytes;
        SurveyKind kind;
        MacWrapper wrapper;
        uint32_t dataLen;
        uint32_t rsrcLen;
    };
    // A refused file is KindPlain, and its Wrapper still reads MacBinary, so that field says
    // something only together with KindMacBinary.
    const std::vector<Row> rows = {
        {"AppleSingle", AppleSingleText(kText), KindMacBinary, MacWrapper::AppleSingle, 12, 40},
        {"AppleSingle, entry past the end", pastEnd, KindPlain, MacWrapper::MacBinary, 0, 0},
        {"AppleDouble holds no data fork",
         test::AppleFile(kAppleDoubleMagic, 0x00020000, "",
                         {{kEntryFinderInfo, FinderEntry("TEXTttxt")}}),
         KindPlain, MacWrapper::MacBinary, 0, 0},
        {"BinHex", hqx, KindMacBinary, MacWrapper::BinHex, 12, 4},
        {"BinHex after a mail header", "From: a@b\r\n\r\n" + hqx, KindMacBinary, MacWrapper::BinHex,
         12, 4},
        {"BinHex with a bad CRC", badDataCrc, KindPlain, MacWrapper::MacBinary, 0, 0},
        {"empty file", "", KindPlain, MacWrapper::MacBinary, 0, 0},
        {"MacBinary", test::MacBinaryFile(kMemo, kText), KindMacBinary, MacWrapper::MacBinary, 12,
         0},
    };
    int n = 0;
    for (const Row& row : rows) {
        // The files are named s1, s2 and so on in row order. The check after the loop opens s6,
        // the row with the bad CRC, so a row added above that one must change the name there.
        const std::string rel = "s" + std::to_string(++n);
        Put(rel, row.bytes);
        MBInfo info;
        uint16_t flags = 0;
        ASSERT_EQ(Survey(rel, info, flags), row.kind) << row.what;
        EXPECT_EQ(info.Wrapper, row.wrapper) << row.what;
        if (row.kind != KindMacBinary) continue;
        EXPECT_EQ(info.FileName, "メモ") << row.what;
        EXPECT_EQ(info.FileType, "TEXT") << row.what;
        EXPECT_EQ(info.Creator, "ttxt") << row.what;
        EXPECT_EQ(info.DataForkLen, row.dataLen) << row.what;
        EXPECT_EQ(info.RsrcForkLen, row.rsrcLen) << row.what;
        // The data fork is surveyed, not the wrapper around it.
        EXPECT_EQ(flags & (Bin | Mac), Mac) << row.what;
    }
    // The bad CRC leaves a plain text, which stays as it is.
    MBInfo info;
    uint16_t flags = 0;
    ASSERT_EQ(Survey("s6", info, flags), KindPlain);
    EXPECT_EQ(flags & Bin, 0);
    // Cutting the wrapper is asked for, but the survey found none, so the job copies the bytes.
    ASSERT_EQ(Run("s6.out", "s6", JobMBCut), JobDone);
    EXPECT_EQ(Read("s6.out"), badDataCrc);
}

TEST_F(WrapperTest, AppleSingleDatesAreUtcInVersion2AndLocalInVersion1) {
    Setting.FileMode |= FileMacName;
    // 2000 is a leap year, so 400 days are 366 and 34 more, which leads to 4 February 2001; 3723
    // seconds are 1 hour, 2 minutes and 3 seconds.
    const int32_t modified = 86400 * 400 + 3723;  // 2001-02-04 01:02:03 UTC
    Put("v2", AppleSingleText(kText, 5, modified));
    ASSERT_EQ(Run("v2.txt", "v2", JobMBCut), JobDone);
    struct stat st {};
    ASSERT_EQ(stat(Native("v2.txt").c_str(), &st), 0);
    // 946684800 is the Unix time of the start of 2000 in UTC. Adding the stored seconds gives the
    // file's time, with no time zone in between.
    EXPECT_EQ(st.st_mtim.tv_sec, 946684800 + modified);

    // Version 1 with a Macintosh home keeps the Macintosh clock as it was:
    // local seconds since 1904, read as MacBinary's are.
    const uint32_t macModified = test::MacSeconds(1999, 5, 6, 7, 8, 9);
    Put("v1", test::AppleFile(kAppleSingleMagic, 0x00010000, "Macintosh       ",
                              {{kEntryRealName, kMemo},
                               {kEntryFileInfo, DatesEntry(5, static_cast<int32_t>(macModified))},
                               {kEntryDataFork, kText}}));
    MBInfo info;
    uint16_t flags = 0;
    ASSERT_EQ(Survey("v1", info, flags), KindMacBinary);
    ASSERT_TRUE(info.DatesKnown);
    // SYSTEMTIME puts the day of the week after the month: 6 May 1999 was a Thursday, hence the 4
    // before the 6.
    EXPECT_EQ(info.Modified, (SYSTEMTIME{1999, 5, 4, 6, 7, 8, 9, 0}));

    // Without dates the file's own times stand.
    Put("none", test::AppleFile(kAppleSingleMagic, 0x00020000, "",
                                {{kEntryRealName, kMemo}, {kEntryDataFork, kText}}));
    // Sets the access and the modification time to a known value, so a time carried over cannot be
    // mistaken for the time of the run.
    const timespec times[2] = {{1200000000, 0}, {1200000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, Native("none").c_str(), times, 0), 0);
    ASSERT_EQ(Survey("none", info, flags), KindMacBinary);
    EXPECT_FALSE(info.DatesKnown);
    ASSERT_EQ(Run("none.txt", "none", JobMBCut), JobDone);
    ASSERT_EQ(stat(Native("none.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1200000000);
}

TEST_F(WrapperTest, DataForkConvertsUnderTheMacintoshNameAndTheLineAndReportNameTheWrapper) {
    struct Row {
        const char* what;
        std::string bytes;
        const char* line;
        const char* sentence;
        std::string converted;
    };
    // Three bytes of UTF-8 and an LF, which become two bytes of Shift-JIS and CR LF.
    const std::string utf8 = "\xE3\x81\x82\n";  // あ
    const std::string sjis = "\x82\xA0\r\n";
    const std::vector<Row> rows = {
        {"AppleSingle", AppleSingleText(kText), "Macﾃｷｽﾄ  AppleSingle  ﾀｲﾌﾟ：TEXT  ｸﾘｴｰﾀｰ：ttxt",
         "このファイルはAppleSingle形式です。", "Hello\r\nWorld\r\n"},
        {"BinHex", BinHexText(kText), "Macﾃｷｽﾄ  BinHex  ﾀｲﾌﾟ：TEXT  ｸﾘｴｰﾀｰ：ttxt",
         "このファイルはBinHex 4.0形式です。", "Hello\r\nWorld\r\n"},
        {"AppleSingle, UTF-8", AppleSingleText(utf8),
         "Unixﾃｷｽﾄ(UTF-8)  AppleSingle  ﾀｲﾌﾟ：TEXT  ｸﾘｴｰﾀｰ：ttxt",
         "このファイルはAppleSingle形式です。", sjis},
        {"BinHex, UTF-8", BinHexText(utf8), "Unixﾃｷｽﾄ(UTF-8)  BinHex  ﾀｲﾌﾟ：TEXT  ｸﾘｴｰﾀｰ：ttxt",
         "このファイルはBinHex 4.0形式です。", sjis},
    };
    int n = 0;
    for (const Row& row : rows) {
        const std::string folder = "c" + std::to_string(++n);
        const std::string in = Put(folder + "/in.dat", row.bytes);
        // Setting the input surveys it and fills in the rest of the window. The proposed output
        // takes メモ from the wrapper and .txt from the extension table's entry for TEXT, not the
        // name in.dat.
        form_.FieldTextSet(FieldId::InFile, in);
        EXPECT_EQ(form_.InfoLine(), row.line) << row.what;
        EXPECT_TRUE(form_.CheckValue(CheckId::TextCnv)) << row.what;
        EXPECT_TRUE(form_.CheckValue(CheckId::MBCut)) << row.what;
        EXPECT_TRUE(form_.CheckEnabled(CheckId::MBCut)) << row.what;
        EXPECT_EQ(form_.FieldText(FieldId::OutFile), Win(folder + "/メモ.txt")) << row.what;

        MBInfo info;
        uint16_t flags = 0;
        // The survey is called directly here to get the MBInfo and flags that the report text is
        // made from.
        const SurveyKind kind = FileTypeChk(form_, in, info, flags);
        const std::string report = SurveyReportText(in, kind, flags, info, {}, "");
        EXPECT_NE(report.find(std::string(row.sentence) + "\r\n以下は Macintosh での情報です。"),
                  std::string::npos)
            << report;
        EXPECT_NE(report.find("オリジナルのファイル名は[メモ]です。"), std::string::npos) << report;
        // These wrappers are surveyed as KindMacBinary too, so the report could easily call them
        // by that name.
        EXPECT_EQ(report.find("MacBinary"), std::string::npos) << report;
        // BinHex has no dates to show.
        EXPECT_EQ(report.find("作成日時          :") != std::string::npos,
                  info.Wrapper == MacWrapper::AppleSingle)
            << report;

        // JobMBCut takes the data fork out of the wrapper and JobTextCnv converts it; the second
        // run leaves out the first of them.
        ASSERT_EQ(Run(folder + "/メモ.txt", folder + "/in.dat", JobMBCut | JobTextCnv), JobDone)
            << row.what;
        EXPECT_EQ(Read(folder + "/メモ.txt"), row.converted) << row.what;
        // Unticked, the wrapper is kept: the file is copied whole.
        ASSERT_EQ(Run(folder + "/kept", folder + "/in.dat", JobTextCnv), JobDone) << row.what;
        EXPECT_EQ(Read(folder + "/kept"), row.bytes) << row.what;
    }
}

TEST_F(WrapperTest, ASourceWithAResourceForkIsDeletedOnlyWhenTheOutputHoldsIt) {
    Setting.FileMode |= FileMotoDelete;
    const std::string bytes = AppleSingleText(kText);  // with a resource fork
    Put("cut", bytes);
    ASSERT_EQ(Run("cut.txt", "cut", JobMBCut), JobDone);
    // Cutting the wrapper loses the resource fork, so the source stays although FileMotoDelete is
    // set.
    EXPECT_EQ(Read("cut"), bytes);
    // Kept whole, the output is the file itself, resource fork and all.
    Put("kept", bytes);
    ASSERT_EQ(Run("kept.out", "kept", JobTextCnv), JobDone);
    EXPECT_EQ(Read("kept.out"), bytes);
    // This output holds everything the source did, so here the source is deleted.
    EXPECT_FALSE(Exists("kept"));
}

TEST_F(WrapperTest, FilesWrittenByHcopyConvertAlike) {
    // The test needs the external hfsutils commands and is skipped where they are not installed.
    if (!test::Have("hcopy")) GTEST_SKIP() << "hfsutils not installed";
    Put("plain.txt", "Line 1\nLine 2\n");
    // The text is copied as it is onto an HFS volume and given its type and creator, then copied
    // out twice: -b writes BinHex and -m writes MacBinary.
    const test::ShellRun run = test::Shell(
        test::HfsScript(dir_,
                        "hcopy -r plain.txt ':Note 1'; hattrib -t TEXT -c ttxt ':Note 1'; "
                        "hcopy -b ':Note 1' note.hqx; hcopy -m ':Note 1' note.bin"));
    ASSERT_EQ(run.status, 0) << "hfsutils failed";
    // The two wrappers hold the same Macintosh file, so survey and conversion must give the same
    // results for both.
    for (const char* rel : {"note.hqx", "note.bin"}) {
        MBInfo info;
        uint16_t flags = 0;
        ASSERT_EQ(Survey(rel, info, flags), KindMacBinary) << rel;
        EXPECT_EQ(info.FileName, "Note 1") << rel;
        EXPECT_EQ(info.FileType, "TEXT") << rel;
        EXPECT_EQ(info.Creator, "ttxt") << rel;
        const std::string out = std::string(rel) + ".txt";
        ASSERT_EQ(Run(out, rel, JobMBCut | JobTextCnv), JobDone) << rel;
        // hcopy -t turns the line ends to the Macintosh's; the job back to CR LF.
        EXPECT_EQ(Read(out), "Line 1\r\nLine 2\r\n") << rel;
    }
}

}  // namespace
}  // namespace tavlo
