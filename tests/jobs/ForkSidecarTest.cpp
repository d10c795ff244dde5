// The resource fork kept beside the output (RsrcKeep): the AppleDouble file
// "._" + output name, read back by the program's own reader and by lsar
// where unar is installed, following its output through backup, trash and
// replacement, and allowing the source's deletion only once it is in place.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <span>

#include "macformat/AppleSingle.h"
#include "macformat/MacFileInfo.h"
#include "tests/jobs/JobFixture.h"
#include "tests/jobs/MacBinaryFixture.h"
#include "tests/support/TestEnv.h"

namespace tavlo {
namespace {

namespace fs = std::filesystem;

// A fork of every byte value, longer than one 128-byte block, not a multiple of it.
std::string Fork() {
    // 700 is five blocks of 128 and 60 bytes more, so padding to a block boundary shows up as a
    // wrong length.
    std::string fork;
    // Since 7 shares no factor with 256, 256 steps in a row give each byte value once: 3, 10, 17
    // and so on, wrapping to 6 at i = 37 (262 & 0xFF).
    for (int i = 0; i < 700; ++i) fork += static_cast<char>((i * 7 + 3) & 0xFF);
    return fork;
}

// The same data, type, creator, flags and dates for each input; only the fork differs, so
// ExpectSidecar can hold the other values fixed.
test::MacBinarySpec Spec(const std::string& rsrc) {
    test::MacBinarySpec spec;
    spec.name = "memo";
    spec.type = "TEXT";
    spec.creator = "ttxt";
    spec.finderFlags = 0x2100;
    // One date in winter and one in summer, so that both offsets of the zone, one hour and two,
    // are put to use.
    spec.created = test::MacSeconds(2001, 1, 15, 12, 0, 0);
    spec.modified = test::MacSeconds(2003, 7, 1, 8, 30, 5);
    spec.data = "hello\rworld\r";
    spec.rsrc = rsrc;
    return spec;
}

// The error starts as a failure, so a Sidecar that was never read cannot pass for a good one.
struct Sidecar {
    AppleSingleError error = AppleSingleError::NotAppleSingle;
    AppleSingleFile file;
    std::string rsrc;
};

// Parses the bytes with the program's reader, then cuts the fork out by the offset and length it
// reports. The fork stays empty after a read error and also when the file has no fork entry, so
// callers look at the error first.
Sidecar ReadSidecar(const std::string& bytes) {
    Sidecar s;
    const std::span<const uint8_t> span(reinterpret_cast<const uint8_t*>(bytes.data()),
                                        bytes.size());
    s.error = AppleSingleRead(span, s.file);
    if (s.error == AppleSingleError::None && s.file.rsrcFork) {
        s.rsrc = bytes.substr(s.file.rsrcFork->offset, s.file.rsrcFork->length);
    }
    return s;
}

// Runs a script and returns its standard output; the exit code goes to status, or -1 when the
// shell did not exit normally. If the pipe cannot be opened, status keeps the caller's value.
std::string Shell(const std::string& script, int* status) {
    std::string out;
    FILE* pipe = popen(script.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    // The output has been read to its end by now, so the child cannot be stuck on a full pipe
    // while it is waited for.
    const int st = pclose(pipe);
    *status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return out;
}

// A number or string field of lsar -j's output ("" when absent).
std::string LsarField(const std::string& json, const std::string& key) {
    // The match needs exactly one space after the colon, and the first hit in the text counts.
    const std::string tag = "\"" + key + "\": ";
    const size_t at = json.find(tag);
    if (at == std::string::npos) return "";
    size_t begin = at + tag.size();
    // A string runs to the next quote, with no regard for escapes; a number runs to a comma, line
    // break or closing brace, so "XADDataLength": 700, gives 700.
    if (json[begin] == '"') return json.substr(begin + 1, json.find('"', begin + 1) - begin - 1);
    return json.substr(begin, json.find_first_of(",\n}", begin) - begin);
}

// Runs the job with fork keeping switched on, in a fixed time zone and with a trash folder of its
// own, so that dates and trashed files can be checked exactly.
class ForkSidecarTest : public test::JobFixture {
protected:
    ForkSidecarTest() : JobFixture("rsrc") {}
    void SetUp() override {
        // The base saves the settings here, so it must come before the change below; otherwise the
        // changed value would be what TearDown puts back.
        JobFixture::SetUp();
        Setting.RsrcKeep = 1;
    }
    void PutMac(const std::string& rel, const std::string& rsrc) {
        Put(rel, test::MacBinaryFile(Spec(rsrc)));
    }
    // Trashed files are compared by their contents, so the names they get in the trash do not
    // matter. A multiset keeps count of equal contents.
    std::multiset<std::string> Trashed() const {
        std::multiset<std::string> kept;
        for (const auto& [name, bytes] : FilesBelow(data_ + "/Trash/files")) kept.insert(bytes);
        return kept;
    }
    // Checks that the sidecar carries the given fork and the Finder data and dates of Spec. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    void ExpectSidecar(const std::string& rel, const std::string& rsrc) {
        SCOPED_TRACE(rel);
        ASSERT_TRUE(Exists(rel));
        const Sidecar s = ReadSidecar(Read(rel));
        ASSERT_EQ(s.error, AppleSingleError::None) << AppleSingleErrorName(s.error);
        EXPECT_EQ(s.file.wrapper, AppleWrapper::AppleDouble);
        EXPECT_EQ(s.file.version, 2);
        // The data belongs to the output file alone.
        EXPECT_FALSE(s.file.dataFork);
        EXPECT_EQ(s.rsrc, rsrc);
        // Must hold before the lines below look inside the optional entry.
        ASSERT_TRUE(s.file.finder);
        EXPECT_EQ(s.file.finder->type, FourCCOf("TEXT"));
        EXPECT_EQ(s.file.finder->creator, FourCCOf("ttxt"));
        EXPECT_EQ(s.file.finder->flags, 0x2100);
        // Local 1904-based dates become UTC counts from 2000.
        EXPECT_EQ(s.file.dates.created,
                  int64_t{test::MacSeconds(2001, 1, 15, 12, 0, 0)} - kMacEpochTo2000 - 3600);
        // 08:30:05 in July is 06:30:05 UTC, hence 7200 seconds; the January date above is one hour
        // ahead.
        EXPECT_EQ(s.file.dates.modified,
                  int64_t{test::MacSeconds(2003, 7, 1, 8, 30, 5)} - kMacEpochTo2000 - 7200);
        EXPECT_FALSE(s.file.dates.localTime);
    }

    // Central Europe (winter and summer): the Macintosh's local dates are
    // ahead of UTC.
    test::EnvSet tz_{"TZ", "CET-1CEST,M3.5.0,M10.5.0/3"};
    // Declared before trash_, which is initialised from it.
    std::string data_ = test::FreshDir("rsrc-data");
    test::EnvSet trash_{"XDG_DATA_HOME", data_};
};

TEST_F(ForkSidecarTest, ANewOutputGetsItsForkBeside) {
    PutMac("in.bin", Fork());
    ASSERT_EQ(Run("out.txt", "in.bin", JobMBCut), JobDone);
    EXPECT_EQ(Read("out.txt"), "hello\rworld\r");
    ExpectSidecar("._out.txt", Fork());
    // The input, the output and the sidecar; a working file left behind would make it four.
    EXPECT_EQ(FilesBelow(Native()).size(), 3u);
    // The sidecar is as private or public as the output.
    EXPECT_EQ(fs::status(Native("._out.txt")).permissions(),
              fs::status(Native("out.txt")).permissions());
}

TEST_F(ForkSidecarTest, LsarReadsTheSidecarAsTheForkOfItsFile) {
    int status = -1;
    // status starts at -1, so a shell that cannot be run also counts as lsar not being installed.
    Shell("command -v lsar >/dev/null 2>&1", &status);
    if (status != 0) GTEST_SKIP() << "lsar (unar) not installed";
    PutMac("in.bin", Fork());
    ASSERT_EQ(Run("out.txt", "in.bin", JobMBCut), JobDone);
    const std::string json =
        Shell("TZ=UTC lsar -j '" + Native("._out.txt") + "' 2>/dev/null", &status);
    // The error output was discarded, so the text holds only what lsar wrote to standard output.
    ASSERT_EQ(status, 0) << json;
    EXPECT_EQ(LsarField(json, "XADIsResourceFork"), "1") << json;
    // The numbers are compared in decimal, as in lsar's output: TEXT is 1413830740.
    EXPECT_EQ(LsarField(json, "XADFileType"), std::to_string(0x54455854)) << json;     // TEXT
    EXPECT_EQ(LsarField(json, "XADFileCreator"), std::to_string(0x74747874)) << json;  // ttxt
    EXPECT_EQ(LsarField(json, "XADFinderFlags"), std::to_string(0x2100)) << json;
    // The fork is cut out with lsar's own offset and length, which checks the layout without the
    // program's reader. A missing field gives "", on which stoul throws and the test fails.
    const size_t offset = std::stoul(LsarField(json, "XADDataOffset"));
    const size_t length = std::stoul(LsarField(json, "XADDataLength"));
    EXPECT_EQ(Read("._out.txt").substr(offset, length), Fork());
}

TEST_F(ForkSidecarTest, NoForkOrNoKeyWritesNone) {
    // Without the key the run is today's: the same output, nothing beside it.
    PutMac("in.bin", Fork());
    ASSERT_EQ(Run("kept.txt", "in.bin", JobMBCut), JobDone);
    Setting.RsrcKeep = 0;
    ASSERT_EQ(Run("plain.txt", "in.bin", JobMBCut), JobDone);
    EXPECT_EQ(Read("plain.txt"), Read("kept.txt"));
    EXPECT_FALSE(Exists("._plain.txt"));
    // An empty fork has nothing to keep.
    Setting.RsrcKeep = 1;
    PutMac("empty.bin", "");
    ASSERT_EQ(Run("empty.txt", "empty.bin", JobMBCut), JobDone);
    EXPECT_FALSE(Exists("._empty.txt"));
    // Nor has a file that is no MacBinary file.
    Put("text.txt", "plain\r");
    ASSERT_EQ(Run("text2.txt", "text.txt", JobTextCnv), JobDone);
    EXPECT_FALSE(Exists("._text2.txt"));
    // Four inputs and outputs of the two later pairs, then in.bin, kept.txt with its sidecar, and
    // plain.txt without one.
    EXPECT_EQ(FilesBelow(Native()).size(), 8u);
}

// An old output and its old sidecar must end up in the same place, whichever way the old output is
// dealt with.
TEST_F(ForkSidecarTest, TheSidecarFollowsItsOutput) {
    struct Row {
        const char* what;
        int16_t fileMode;
        bool olderBak;  // an older x.bak with its "._" file is there as well
        bool across;    // the output is copied, as from another file system
    };
    const Row rows[] = {
        {"backup", FileBackupBak, false, false},
        {"backup over an older one", FileBackupBak, true, false},
        {"backup, copied across", FileBackupBak, false, true},
        {"trash", FileBackupTrash, false, false},
        {"replace", 0, false, false},
        {"replace, copied across", 0, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The row's index names its folder, so no row sees the files of another.
        const std::string f = std::to_string(&row - rows) + "/";
        // Emptied for each row, so that the trash holds only what this run put there.
        fs::remove_all(data_ + "/Trash");
        Setting.FileMode = row.fileMode;
        TempFileCrossDeviceForce(row.across);
        PutMac(f + "in.bin", Fork());
        Put(f + "x.txt", "old output");
        Put(f + "._x.txt", "old sidecar");
        if (row.olderBak) {
            Put(f + "x.bak", "older output");
            Put(f + "._x.bak", "older sidecar");
        }
        ASSERT_EQ(Run(f + "x.txt", f + "in.bin", JobMBCut), JobDone);
        EXPECT_EQ(Read(f + "x.txt"), "hello\rworld\r");
        ExpectSidecar(f + "._x.txt", Fork());
        const auto files = FilesBelow(Native(f));
        const std::multiset<std::string> trashed = Trashed();
        if (row.fileMode & FileBackupBak) {
            EXPECT_EQ(Read(f + "x.bak"), "old output");
            EXPECT_EQ(Read(f + "._x.bak"), "old sidecar");
            if (row.olderBak) {
                // The older backup pair makes room by going to the trash, not by being
                // overwritten.
                EXPECT_EQ(trashed, (std::multiset<std::string>{"older output", "older sidecar"}));
            }
            // The input and two pairs: x.txt and x.bak, each with its "._" file.
            EXPECT_EQ(files.size(), 5u);
        } else if (row.fileMode & FileBackupTrash) {
            EXPECT_EQ(trashed, (std::multiset<std::string>{"old output", "old sidecar"}));
            EXPECT_EQ(files.size(), 3u);
        } else {
            // Plain replacement keeps neither old file, in the trash or in the folder.
            EXPECT_TRUE(trashed.empty());
            EXPECT_EQ(files.size(), 3u);
        }
    }
}

// For the output x.txt the sidecar would be ._x.txt, which here is the input itself. The job has
// to refuse in each backup mode, as writing the sidecar would destroy the source or move it away.
TEST_F(ForkSidecarTest, ASourceAtTheSidecarsNameIsNeverItsPlace) {
    for (const int16_t mode : {int16_t{0}, FileBackupBak, FileBackupTrash}) {
        SCOPED_TRACE(mode);
        // Deletion of the source is asked for too, so a run that wrongly went on could lose it.
        Setting.FileMode = mode | FileMotoDelete;
        const std::string f = std::to_string(mode) + "/";
        PutMac(f + "._x.txt", Fork());
        EXPECT_EQ(Run(f + "x.txt", f + "._x.txt", JobMBCut), JobFailed);
        EXPECT_EQ(Read(f + "._x.txt"), test::MacBinaryFile(Spec(Fork())));
        EXPECT_TRUE(FilesBelow(data_ + "/Trash/files").empty());
    }
}

// With keeping off, the source stays although its deletion is set, because its fork is saved
// nowhere. With keeping on, the sidecar holds the fork and the source may go.
TEST_F(ForkSidecarTest, TheSourceGoesOnlyOnceItsForkIsKept) {
    Setting.FileMode = FileMotoDelete;
    for (const int keep : {0, 1}) {
        SCOPED_TRACE(keep);
        Setting.RsrcKeep = static_cast<int16_t>(keep);
        const std::string f = std::to_string(keep) + "/";
        PutMac(f + "in.bin", Fork());
        ASSERT_EQ(Run(f + "out.txt", f + "in.bin", JobMBCut), JobDone);
        EXPECT_EQ(Exists(f + "in.bin"), keep == 0);
        EXPECT_EQ(Exists(f + "._out.txt"), keep == 1);
    }
}

TEST_F(ForkSidecarTest, AFailedSidecarFailsTheJobAndKeepsTheSource) {
    Setting.FileMode = FileMotoDelete | FileBackupBak;
    // The fault hooks compare paths as text, so links in the folder's path are resolved first.
    const std::string folder = fs::canonical(Native()).string();
    {
        SCOPED_TRACE("disk full while writing it");
        PutMac("a/in.bin", Fork());
        Put("a/out.txt", "old output");
        // The sidecar's working file is the job's only one in the output folder.
        BinFileWriteFaultSet([&](const std::string& path, int64_t at) {
            // Lets the first bytes through and then fails, so that a partly written file has to be
            // cleaned up.
            return path.rfind(folder + "/a/TVL", 0) == 0 && at > 100 ? ENOSPC : 0;
        });
        EXPECT_EQ(Run("a/out.txt", "a/in.bin", JobMBCut), JobOutputDiskFull);
        // TearDown would clear it as well, but the blocks below need working writes.
        BinFileWriteFaultSet(nullptr);
        // Nothing was touched: the old output is where it was, no working file is left.
        EXPECT_EQ(FilesBelow(Native("a")),
                  (std::map<std::string, std::string>{{"in.bin", test::MacBinaryFile(Spec(Fork()))},
                                                      {"out.txt", "old output"}}));
    }
    {
        // The header promises more fork than the file holds.
        SCOPED_TRACE("a fork cut short");
        test::MacBinarySpec spec = Spec(Fork());
        // Without padding the fork is the end of the file, so dropping one byte leaves 699 of the
        // promised 700. With padding, only filler would be lost.
        spec.padForks = false;
        const std::string whole = test::MacBinaryFile(spec);
        Put("c/in.bin", whole.substr(0, whole.size() - 1));
        EXPECT_EQ(Run("c/out.txt", "c/in.bin", JobMBCut), JobFailed);
        // Only the input is left: no output, sidecar or working file.
        EXPECT_EQ(FilesBelow(Native("c")).size(), 1u);
        // No room is made for a length far beyond the file.
        spec.rsrcLenField = 0xF0000000u;
        Put("c/in.bin", test::MacBinaryFile(spec));
        EXPECT_EQ(Run("c/out.txt", "c/in.bin", JobMBCut), JobFailed);
        EXPECT_EQ(FilesBelow(Native("c")).size(), 1u);
    }
    {
        SCOPED_TRACE("its name refused");
        PutMac("b/in.bin", Fork());
        BinFileCallFaultSet([&](BinFileCall call, const std::string& path) {
            // Only the step that gives the sidecar its final name fails; other renames go through.
            return call == BinFileCall::Rename && path == folder + "/b/._out.txt" ? EACCES : 0;
        });
        EXPECT_EQ(Run("b/out.txt", "b/in.bin", JobMBCut), JobFailed);
        BinFileCallFaultSet(nullptr);
        EXPECT_TRUE(Exists("b/in.bin"));
        EXPECT_FALSE(Exists("b/._out.txt"));
        // Only working files are ruled out here; whether out.txt remains is left open.
        for (const auto& [name, bytes] : FilesBelow(Native("b"))) {
            EXPECT_NE(name.rfind("TVL", 0), 0u) << name;
        }
    }
}

}  // namespace
}  // namespace tavlo
