// The per-file conversion job on real files: modes, kept headers, times and
// permissions, the old output, source deletion, cancellation and failures.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "engine/Survey.h"
#include "jobs/Job.h"
#include "jobs/MacBinary.h"
#include "platform/BinFile.h"
#include "platform/DriveMap.h"
#include "platform/FileTime.h"
#include "settings/Setting.h"
#include "tests/jobs/FileFixture.h"
#include "tests/jobs/MacBinaryFixture.h"
#include "tests/jobs/WindowFixture.h"
#include "tests/support/TestEnv.h"

namespace tavlo {
namespace {
namespace fs = std::filesystem;
using test::MacBinarySpec;

// Each test puts real files in the fixture's folder, sets the global Setting, runs one or more
// jobs and then checks both the result code and the bytes left on disk. The form and the view
// belong to one headless window: the job reads its Running flag from the form and shows progress
// on the view, whose OnDoEvents hook lets a test act in the middle of a job. Setting is shared by
// the whole process, so SetUp saves it and TearDown puts it back.
class JobTest : public test::FileFixture {
protected:
    JobTest() : FileFixture("job") {}
    // Setting is saved before the first change to it, or TearDown would restore the test's values.
    // Running has to be true because a job that finds it cleared ends as cancelled. The caption
    // gives ExpectDisplayRestored a known text to compare with.
    void SetUp() override {
        saved_ = Setting;
        Setting.FileMode = 0;
        Setting.ConvMode = ConvJisEuc;
        Setting.LineSize = 0;
        Setting.ChkSize = 10000;
        form_.Running = true;
        form_.InfoCaptionSet("内部情報：");
    }
    // The write fault is set through a free function and not on the form, so it would outlive the
    // test and fail the writes of later ones if it were not cleared here.
    void TearDown() override {
        BinFileWriteFaultSet(nullptr);
        Setting = saved_;
    }

    // Gives the permission bits alone, without file type or set-id bits, and follows links. A
    // missing file gives -1, which matches no real mode.
    static int Perm(const std::string& native) {
        struct stat st {};
        return stat(native.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
    }
    // The temporary name is made from the process id, so it is the same before, during and after a
    // job. Tests rely on this when they work it out ahead of Run to plant a file there or to aim a
    // fault at it.
    std::string TempNative() const { return *HostPathGet(JobTempPathGet(form_)); }
    // lstat and not stat: a link left at the temporary name counts as a leftover even when it
    // leads nowhere.
    bool TempLeft() const {
        struct stat st {};
        return lstat(TempNative().c_str(), &st) == 0;
    }
    // Both names are taken as relative to the fixture's folder. A test that needs an empty name or
    // an unusual spelling of a path calls Tavlo directly.
    int16_t Run(const std::string& out, const std::string& in, int16_t mode) {
        return Tavlo(form_, Win(out), Win(in), mode);
    }
    // Holds after success, failure and cancellation alike, so every way out of a job that has
    // shown progress must put the display back.
    void ExpectDisplayRestored() {
        EXPECT_FALSE(view_.ProgressVisible);
        EXPECT_TRUE(view_.InfoLineVisible);
        EXPECT_FALSE(view_.BusyPointer);
        EXPECT_EQ(form_.InfoCaption(), "内部情報：");
    }

    SettingRecord saved_;
    // Must stay declared before form_ and view_: members are initialised in the order of
    // declaration, and both references are bound to parts of this window.
    test::HeadlessWindow w_;
    MainController& form_ = w_.window;
    HeadlessMainView& view_ = w_.view;
};

// The 12 data bytes hold two CR line ends, so conversion to CR LF makes 14 of them and a length
// that was not updated shows. The resource fork is not empty, so its length in the header has to
// change when the fork is dropped. The two dates differ, which tells a test which one was used.
MacBinarySpec LetterSpec() {
    MacBinarySpec spec;
    spec.name = "Letter";
    spec.data = "Hello\rWorld\r";
    spec.rsrc = std::string(200, '\x07');
    spec.created = test::MacSeconds(1997, 3, 4, 5, 6, 7);
    spec.modified = test::MacSeconds(1999, 8, 9, 10, 11, 12);
    return spec;
}

TEST_F(JobTest, ArgumentChecksEndTheJobBeforeAnythingIsShown) {
    Put("in.txt", "text");
    fs::create_directory(Native("folder"));
    EXPECT_EQ(Tavlo(form_, Win("out.txt"), "", 2), JobNoInputName);
    EXPECT_EQ(Tavlo(form_, "", Win("in.txt"), 2), JobNoOutputName);
    EXPECT_EQ(Run("out.txt", "missing.txt", 2), JobNoInputFile);
    EXPECT_EQ(Run("out.txt", "folder", 2), JobNoInputFile);
    // Mode 0 onto the input file itself has nothing to do.
    const std::string in = Win("in.txt");
    EXPECT_EQ(Tavlo(form_, in, in, 0), JobDone);
    EXPECT_EQ(Read("in.txt"), "text");
    // Checked once for the five calls above: none of them got as far as handing control to the
    // event loop.
    EXPECT_EQ(view_.DoEventsCount, 0);
    EXPECT_EQ(form_.InfoCaption(), "内部情報：");
}

TEST_F(JobTest, CopiesThroughTheTemporaryFileWithTimesAndPermissions) {
    // The length 13 is given because the text starts with a zero byte, at which a plain C string
    // would end. The CR LF inside must come through mode 0 unchanged.
    const std::string bytes = std::string("\x00\x01\x02 binary \r\n", 13) + std::string(20000, 'x');
    Put("in.dat", bytes);
    // 0640 differs from the 0600 the temporary file has while it is written, so finding it on the
    // output shows that the input's permissions were applied afterwards.
    chmod(Native("in.dat").c_str(), 0640);
    // utimensat takes the access time first, then the modification time. The quarter second in the
    // second one shows that the fraction is carried over too, not just whole seconds.
    const timespec times[2] = {{1000000000, 0}, {1100000000, 250000000}};
    ASSERT_EQ(utimensat(AT_FDCWD, Native("in.dat").c_str(), times, 0), 0);

    ASSERT_EQ(Run("out.dat", "in.dat", 0), JobDone);
    struct stat st {};  // before any read, which may move the access time
    ASSERT_EQ(stat(Native("out.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1100000000);
    EXPECT_EQ(st.st_mtim.tv_nsec, 250000000);
    EXPECT_EQ(st.st_atim.tv_sec, 1000000000);
    EXPECT_EQ(Perm(Native("out.dat")), 0640);
    EXPECT_EQ(Read("out.dat"), bytes);
    EXPECT_EQ(Read("in.dat"), bytes);
    EXPECT_FALSE(TempLeft());
    EXPECT_EQ(view_.ProgressText2, " 100 %");
    ExpectDisplayRestored();
}

TEST_F(JobTest, EveryModeOfAMacBinaryInput) {
    const MacBinarySpec spec = LetterSpec();
    const std::string header = test::MacBinaryHeader(spec);
    Put("letter.bin", test::MacBinaryFile(spec));
    struct Row {
        int16_t mode;
        bool header;
        std::string data;
    };
    const Row rows[] = {
        {0, true, spec.data},
        {JobMBCut, false, spec.data},
        {JobTextCnv, true, "Hello\r\nWorld\r\n"},
        {JobMBCut | JobTextCnv, false, "Hello\r\nWorld\r\n"},
    };
    // The two mode bits act independently: JobMBCut decides whether the 128-byte header stays,
    // JobTextCnv whether line ends are converted. With JobTextCnv alone the output is 128 + 14 =
    // 142 bytes.
    for (const Row& row : rows) {
        const std::string out = "out" + std::to_string(row.mode) + ".txt";
        ASSERT_EQ(Run(out, "letter.bin", row.mode), JobDone) << row.mode;
        const std::string got = Read(out);
        if (!row.header) {
            EXPECT_EQ(got, row.data) << row.mode;
            continue;
        }
        // The kept header carries the new data length and no resource fork;
        // no other byte changes.
        ASSERT_EQ(got.size(), 128 + row.data.size()) << row.mode;
        EXPECT_EQ(got.substr(128), row.data) << row.mode;
        EXPECT_EQ(test::HeaderNumber(got, 83), row.data.size()) << row.mode;
        EXPECT_EQ(test::HeaderNumber(got, 87), 0u) << row.mode;
        // The two length fields take bytes 83 to 90, four bytes each. The 83 bytes before them and
        // the 37 from 91 on make up the rest of the 128, so these two comparisons leave no other
        // header byte unchecked.
        EXPECT_EQ(got.substr(0, 83), header.substr(0, 83)) << row.mode;
        EXPECT_EQ(got.substr(91, 37), header.substr(91, 37)) << row.mode;
    }
}

TEST_F(JobTest, TheDataForkStartsAfterASecondaryHeader) {
    // Binary bytes in the secondary header: read as data they make the text
    // binary and push the end of the data fork out of the output.
    const std::string secondaryByte("\x00\x01\xff", 3);
    // The sizes cover the rounding up to 128-byte blocks: less than a block, exactly one, and more
    // than one. The last row also has a ChkSize smaller than the secondary header, so a survey
    // that counted from the start of the file would see no data at all.
    struct Row {
        size_t secondary;
        int32_t chkSize;
    };
    const Row rows[] = {{1, 10000}, {128, 10000}, {200, 10000}, {200, 100}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.secondary) + " bytes, ChkSize " +
                     std::to_string(row.chkSize));
        Setting.ChkSize = row.chkSize;
        MacBinarySpec spec = LetterSpec();
        spec.data.clear();
        // 40 times 12 bytes gives 480 bytes of data, and 40 times 14 gives 560 once converted.
        for (int i = 0; i < 40; ++i) spec.data += "Hello\rWorld\r";
        std::string converted;
        for (int i = 0; i < 40; ++i) converted += "Hello\r\nWorld\r\n";
        for (size_t i = 0; i < row.secondary; ++i) spec.secondary += secondaryByte[i % 3];
        const std::string bytes = test::MacBinaryFile(spec);
        Put("second.bin", bytes);
        MBInfo info;
        uint16_t flags = 0;
        // Each row writes new bytes under the same name, so a survey remembered from the row
        // before must not answer for this one.
        form_.SurveyCacheValid = false;
        ASSERT_EQ(FileTypeChk(form_, Win("second.bin"), info, flags), KindMacBinary);
        EXPECT_EQ(flags, Mac | ModeSJis);  // ASCII text, CR line ends
        // The data starts after the header and the padded secondary header: 1 and 128 bytes both
        // take one block, giving 256, while 200 bytes take two, giving 384.
        const size_t offset = 128 + (row.secondary + 127) / 128 * 128;
        EXPECT_EQ(info.DataOffset, offset);

        ASSERT_EQ(Run("cut.txt", "second.bin", JobMBCut | JobTextCnv), JobDone);
        EXPECT_EQ(Read("cut.txt"), converted);
        ASSERT_EQ(Run("copy.txt", "second.bin", JobMBCut), JobDone);
        EXPECT_EQ(Read("copy.txt"), spec.data);
        // A kept header keeps its secondary header too, and the data length
        // counts only the data.
        ASSERT_EQ(Run("kept.bin", "second.bin", JobTextCnv), JobDone);
        const std::string kept = Read("kept.bin");
        EXPECT_EQ(kept.substr(0, 83), bytes.substr(0, 83));
        EXPECT_EQ(kept.substr(128, offset - 128), bytes.substr(128, offset - 128));
        EXPECT_EQ(kept.substr(offset), converted);
        // 560 in each row; the 128 or 256 bytes of secondary header in front of the data are not
        // part of it.
        EXPECT_EQ(test::HeaderNumber(kept, 83), converted.size());
    }
    // A secondary header the file cannot hold: no MacBinary file at all.
    MacBinarySpec broken = LetterSpec();
    broken.rsrc.clear();
    broken.padForks = false;
    std::string bytes = test::MacBinaryFile(broken);
    // This is the high byte of the secondary header's length, so it claims at least 4096 bytes
    // where only the 12 data bytes follow the header.
    bytes[120] = 0x10;
    Put("broken.bin", bytes);
    MBInfo info;
    uint16_t flags = 0;
    EXPECT_EQ(FileTypeChk(form_, Win("broken.bin"), info, flags), KindPlain);
}

TEST_F(JobTest, MacNameTakesTheHeaderDates) {
    MacBinarySpec spec = LetterSpec();
    Put("letter.bin", test::MacBinaryFile(spec));
    Setting.FileMode = FileMacName;
    ASSERT_EQ(Run("a.txt", "letter.bin", 3), JobDone);
    SYSTEMTIME c, m, a;
    ASSERT_EQ(FileTimeGet(Win("a.txt"), c, m, a), 0);
    // The third field is the day of the week, 1 for Monday. The header's modification date serves
    // as the access time as well; the creation time is not compared.
    EXPECT_EQ(m, (SYSTEMTIME{1999, 8, 1, 9, 10, 11, 12, 0}));
    EXPECT_EQ(a, m);

    Setting.FileMode = 0;
    // A time in 2008, far from the 1999 of the header, so the result shows which source was used
    // once FileMacName is off.
    const timespec times[2] = {{1200000000, 0}, {1200000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, Native("letter.bin").c_str(), times, 0), 0);
    ASSERT_EQ(Run("b.txt", "letter.bin", 3), JobDone);
    struct stat st {};
    ASSERT_EQ(stat(Native("b.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1200000000);
}

TEST_F(JobTest, BinaryDataConvertedOnRequestIsTakenAsShiftJisText) {
    // The literal is split before AB because a hex escape takes in every hex digit after it, and A
    // and B are such digits. The 12 bytes are four control bytes, AB with a CR, one two-byte
    // character and three zeros. The output keeps only the text: the second byte of the pair,
    // 0x65, stays with its lead byte although alone it would be a letter.
    Put("bin.dat", std::string("\x00\x01\x02\x03"
                               "AB\r"
                               "\x83\x65\x00\x00\x00",
                               12));
    ASSERT_EQ(Run("out.txt", "bin.dat", JobTextCnv), JobDone);
    EXPECT_EQ(Read("out.txt"), "AB\r\n\x83\x65");
}

TEST_F(JobTest, AnExistingOutputIsKeptTrashedOrDeletedAsFileModeSays) {
    struct Row {
        const char* what;
        int16_t fileMode;
        std::string output;                                       // name of the output
        std::vector<std::pair<std::string, std::string>> before;  // files present
        std::vector<std::pair<std::string, std::string>> after;   // expected contents
        std::vector<std::string> gone;
    };
    // The rows run in one folder that is not emptied between them, so each uses names of its own;
    // a new row must do the same or it finds files of an earlier one.
    const std::vector<Row> rows = {
        {"bak replaces an older bak",
         FileBackupBak,
         "a.txt",
         {{"a.txt", "old a"}, {"a.bak", "older"}},
         {{"a.txt", "new"}, {"a.bak", "old a"}},
         {}},
        {"bak without extension",
         FileBackupBak,
         "readme",
         {{"readme", "old readme"}},
         {{"readme", "new"}, {"readme.bak", "old readme"}},
         {}},
        {"an output ending in .bak is replaced",
         FileBackupBak,
         "x.bak",
         {{"x.bak", "old x"}},
         {{"x.bak", "new"}},
         {"x.bak.bak"}},
        {"bak wins over the trash",
         FileBackupBak | FileBackupTrash,
         "b.txt",
         {{"b.txt", "old b"}},
         {{"b.txt", "new"}, {"b.bak", "old b"}},
         {}},
        {"deleted without backup", 0, "c.txt", {{"c.txt", "old c"}}, {{"c.txt", "new"}}, {"c.bak"}},
        {"no existing output", FileBackupBak, "d.txt", {}, {{"d.txt", "new"}}, {"d.bak"}},
    };
    Put("in.txt", "new");
    for (const Row& row : rows) {
        for (const auto& [name, bytes] : row.before) Put(name, bytes);
        Setting.FileMode = row.fileMode;
        ASSERT_EQ(Run(row.output, "in.txt", 0), JobDone) << row.what;
        for (const auto& [name, bytes] : row.after) EXPECT_EQ(Read(name), bytes) << row.what;
        for (const std::string& name : row.gone) EXPECT_FALSE(Exists(name)) << row.what;
    }
}

TEST_F(JobTest, TrashReceivesTheOldOutput) {
    // The test environment has to set this variable, since a string cannot be built from a null
    // pointer.
    const std::string data = getenv("XDG_DATA_HOME");
    Put("in.txt", "new");
    Put("t.txt", "old t");
    Setting.FileMode = FileBackupTrash;
    ASSERT_EQ(Run("t.txt", "in.txt", 0), JobDone);
    EXPECT_EQ(Read("t.txt"), "new");
    bool found = false;
    for (const auto& entry : fs::directory_iterator(data + "/Trash/info")) {
        const std::string info = test::ReadFile(entry.path().string());
        // The entry is found by the original path recorded in it, because the trash may hold other
        // entries and may store a file under a changed name.
        if (info.find("Path=" + Native("t.txt")) == std::string::npos) continue;
        found = true;
        // stem() takes off the last extension only: t.txt.trashinfo becomes t.txt, the name of the
        // stored file.
        const std::string stem = entry.path().stem().string();  // name without ".trashinfo"
        EXPECT_EQ(test::ReadFile(data + "/Trash/files/" + stem), "old t");
    }
    EXPECT_TRUE(found);
}

TEST_F(JobTest, ReadOnlyOutputIsReplacedAndReadOnlyInputGivesReadOnlyOutput) {
    Put("in.txt", "new");
    Put("ro.txt", "old");
    // Replacing a file needs write permission on its folder, not on the file, so a read-only old
    // output does not stand in the way.
    chmod(Native("ro.txt").c_str(), 0444);
    ASSERT_EQ(Run("ro.txt", "in.txt", 0), JobDone);
    EXPECT_EQ(Read("ro.txt"), "new");
    EXPECT_EQ(Perm(Native("ro.txt")), Perm(Native("in.txt")));

    chmod(Native("in.txt").c_str(), 0444);
    ASSERT_EQ(Run("out.txt", "in.txt", JobTextCnv), JobDone);
    EXPECT_EQ(Perm(Native("out.txt")), 0444);
}

TEST_F(JobTest, OldOutputThatCannotBeMovedAwayStaysAndTheJobFails) {
    // The backup name is taken by a folder, so the old output cannot become
    // the backup; it must not be replaced either.
    Put("in.txt", "new");
    Put("keep.txt", "old keep");
    fs::create_directory(Native("keep.bak"));
    Setting.FileMode = FileBackupBak;
    EXPECT_EQ(Run("keep.txt", "in.txt", 0), JobFailed);
    EXPECT_EQ(Read("keep.txt"), "old keep");
    EXPECT_FALSE(TempLeft());
    ExpectDisplayRestored();
}

TEST_F(JobTest, BackupNameThatIsTheInputIsNeitherDeletedNorOverwritten) {
    // a.bak converted to a.txt while an older a.txt exists: keeping a.txt
    // under its backup name would destroy the source.
    for (const int16_t mode : {int16_t{FileBackupBak}, int16_t{FileBackupBak | FileMotoDelete}}) {
        Put("a.bak", "source\r");
        Put("a.txt", "old output");
        // The second round adds deletion of the source, which must not happen either when the job
        // fails.
        Setting.FileMode = mode;
        EXPECT_EQ(Run("a.txt", "a.bak", JobTextCnv), JobFailed) << mode;
        EXPECT_EQ(Read("a.bak"), "source\r") << mode;
        EXPECT_EQ(Read("a.txt"), "old output") << mode;
        EXPECT_FALSE(TempLeft());
        ExpectDisplayRestored();
    }
}

TEST_F(JobTest, SourceIsDeletedOnlyWhenItIsAnotherFile) {
    Setting.FileMode = FileMotoDelete;
    Put("x.txt", "x\r");
    ASSERT_EQ(Run("x.doc", "x.txt", JobTextCnv), JobDone);
    EXPECT_FALSE(Exists("x.txt"));
    EXPECT_EQ(Read("x.doc"), "x\r\n");

    // Same name apart from letter case: the output is exactly the name given,
    // a file of its own on this host, so the source is another file and goes.
    Put("y.txt", "y\r");
    ASSERT_EQ(Run("Y.TXT", "y.txt", JobTextCnv), JobDone);
    EXPECT_EQ(Read("Y.TXT"), "y\r\n");
    EXPECT_FALSE(Exists("y.txt"));

    // Another spelling of the same file: the converted file stays.
    fs::create_directory(Native("sub"));
    Put("z.txt", "z\r");
    // Compared as text the two paths differ. Taking them for two files would delete the source
    // after the conversion, and with it the only copy of the result.
    ASSERT_EQ(Tavlo(form_, Win("sub") + "\\..\\z.txt", Win("z.txt"), JobTextCnv), JobDone);
    EXPECT_EQ(Read("z.txt"), "z\r\n");

    // A hard link to the source as the output is the same file too.
    Put("w.txt", "w\r");
    ASSERT_EQ(link(Native("w.txt").c_str(), Native("w2.txt").c_str()), 0);
    // With the backup on, the old w2.txt, which shares its bytes with w.txt, is renamed to w2.bak
    // and a new file takes the name w2.txt. Deleting w.txt then loses nothing, as the source's
    // bytes live on in the backup.
    Setting.FileMode = FileMotoDelete | FileBackupBak;
    ASSERT_EQ(Run("w2.txt", "w.txt", JobTextCnv), JobDone);
    EXPECT_EQ(Read("w2.txt"), "w\r\n");
    EXPECT_FALSE(Exists("w.txt"));  // a different file from the new w2.txt
    EXPECT_EQ(Read("w2.bak"), "w\r");
}

TEST_F(JobTest, FailingSourceDeletionStillSucceeds) {
    // A folder that refuses deletions (read-only, or a share without the
    // right to delete): the conversion is done and the source stays.
    Setting.FileMode = FileMotoDelete;
    fs::create_directory(Native("ro"));
    Put("ro/s.txt", "s");
    std::vector<std::string> refused;
    BinFileCallFaultSet([&](BinFileCall call, const std::string& path) {
        // Only deletions inside the folder ro are refused; the job's other file calls go through
        // as usual.
        if (call != BinFileCall::Delete || !path.starts_with(Native("ro/"))) return 0;
        refused.push_back(path);
        return EACCES;
    });
    EXPECT_EQ(Tavlo(form_, Win("s.out"), Win("ro") + "\\s.txt", 0), JobDone);
    // Exactly one attempt, on the source itself: the refusal is not retried and nothing else in
    // that folder is touched.
    EXPECT_EQ(refused, std::vector<std::string>{Native("ro/s.txt")});
    EXPECT_TRUE(Exists("ro/s.txt"));
    EXPECT_EQ(Read("s.out"), "s");
}

TEST_F(JobTest, ClosingBeforeTheConversionCancels) {
    Put("in.txt", "text");
    // Clears the flag the first time the job lets events run, which is before any output exists.
    view_.OnDoEvents = [this] { form_.Running = false; };
    EXPECT_EQ(Run("out.txt", "in.txt", JobTextCnv), JobCancelled);
    EXPECT_FALSE(Exists("out.txt"));
    EXPECT_FALSE(TempLeft());
}

TEST_F(JobTest, CancellingDuringALongPassLeavesNothingBehind) {
    Put("big.txt", std::string(200000, 'a'));
    Put("out.txt", "old output");
    Setting.FileMode = FileBackupBak;
    // Cleared once the pass has made progress, between two chunks.
    view_.OnDoEvents = [this] {
        // Waiting for a text other than the starting one puts the cancellation inside the pass.
        // The old output is still in place afterwards, without a backup, so it is moved away only
        // after the pass has finished.
        if (view_.ProgressVisible && view_.ProgressText != " 0 %") form_.Running = false;
    };
    EXPECT_EQ(Run("out.txt", "big.txt", JobTextCnv), JobCancelled);
    EXPECT_EQ(Read("out.txt"), "old output");
    EXPECT_FALSE(Exists("out.bak"));
    EXPECT_FALSE(TempLeft());
    ExpectDisplayRestored();
}

TEST_F(JobTest, WriteFailuresLeaveTheOldOutputAndNoTemporaryFile) {
    Put("in.txt", std::string(30000, 'a'));
    Put("out.txt", "old output");
    Setting.FileMode = FileBackupBak;
    const std::string temp = TempNative();
    for (const auto& [err, expected] : {std::pair{ENOSPC, JobDiskFull}, {EIO, JobFailed}}) {
        const int failWith = err;
        // The hook returns an errno value, or 0 to let the write go on. The first 8192 of the
        // 30000 bytes succeed, so the failure meets a partly written temporary file. Writes to
        // other paths are left alone.
        BinFileWriteFaultSet([temp, failWith](const std::string& path, int64_t written) {
            return path == temp && written >= 8192 ? failWith : 0;
        });
        EXPECT_EQ(Run("out.txt", "in.txt", JobTextCnv), expected) << err;
        EXPECT_EQ(Read("out.txt"), "old output");
        EXPECT_FALSE(Exists("out.bak"));
        EXPECT_FALSE(TempLeft());
        ExpectDisplayRestored();
    }
}

TEST_F(JobTest, TemporaryFileIsCreatedAfreshAndNeverThroughALink) {
    const std::string temp = TempNative();
    EXPECT_EQ(fs::path(temp).filename().string(), "TVL" + std::to_string(getpid()) + ".tmp");
    Put("in.txt", "data\r");
    Put("victim.txt", "victim");
    // The link stands where the job will create its file. Opening the name as it is would
    // overwrite victim.txt, so the job has to replace the link itself.
    ASSERT_EQ(symlink(Native("victim.txt").c_str(), temp.c_str()), 0);
    ASSERT_EQ(Run("out.txt", "in.txt", JobTextCnv), JobDone);
    EXPECT_EQ(Read("victim.txt"), "victim");
    EXPECT_EQ(Read("out.txt"), "data\r\n");
    EXPECT_FALSE(TempLeft());

    // While the pass writes it, only its owner may read it.
    int seenMode = -1;
    view_.OnDoEvents = [&] {
        struct stat st {};
        // Keeps the mode from the first moment the file is seen; before the job has created it
        // lstat fails and nothing is recorded.
        if (seenMode < 0 && lstat(temp.c_str(), &st) == 0) seenMode = st.st_mode & 0777;
    };
    ASSERT_EQ(Run("out1.txt", "in.txt", JobTextCnv), JobDone);
    EXPECT_EQ(seenMode, 0600);
    view_.OnDoEvents = nullptr;

    // These 32 bytes are longer than the 5 of the new output, so a file reused without being
    // emptied would show its old tail in out2.txt.
    test::WriteFile(temp, "stale leftover of an earlier job");
    ASSERT_EQ(Run("out2.txt", "in.txt", 0), JobDone);
    EXPECT_EQ(Read("out2.txt"), "data\r");
    EXPECT_FALSE(TempLeft());
}

TEST_F(JobTest, MBInfPutRewritesOnlyTheForkLengths) {
    const std::string original = test::MacBinaryFile(LetterSpec());
    const std::string path = Put("h.bin", original);
    // Four different bytes make the order visible: the length is stored with its highest byte
    // first.
    EXPECT_EQ(MBInfPut(path, 0x01020304), 0);
    std::string expected = original;
    // Eight bytes from offset 83: the new data length and a resource length of zero. The explicit
    // 8 keeps the zeros, at which a C string would end.
    expected.replace(83, 8, std::string("\x01\x02\x03\x04\0\0\0\0", 8));
    EXPECT_EQ(Read("h.bin"), expected);
    // One byte short of a header gives 1, whereas a file that cannot be opened gives -1, so
    // callers can tell the two apart.
    EXPECT_EQ(MBInfPut(Put("short.bin", std::string(127, 'a')), 5), 1);
    EXPECT_EQ(MBInfPut(Win("none.bin"), 5), -1);
}

}  // namespace
}  // namespace tavlo
