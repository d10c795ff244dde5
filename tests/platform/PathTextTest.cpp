/*
 * Checks the path functions that work on the text alone, so none of the paths has to exist. One
 * table splits paths into drive, folder and file; the other tests cover the extension, the closing
 * backslash and the comparison of names.
 */
#include <gtest/gtest.h>

#include "platform/PathText.h"

namespace tavlo {
namespace {

struct SplitRow {
    const char* path;
    const char* drive;
    const char* folder;
    const char* file;
};

class PathSplit : public ::testing::TestWithParam<SplitRow> {};

// Without a drive or a full share there is nothing to split: drive and folder are empty, and the
// whole text is the file part, backslashes included.
TEST_P(PathSplit, DriveFolderAndFileParts) {
    const SplitRow& r = GetParam();
    EXPECT_EQ(DriveNameGet(r.path), r.drive);
    EXPECT_EQ(FolderNameGet(r.path), r.folder);
    EXPECT_EQ(FileNameGet(r.path), r.file);
}

// A folder loses its closing backslash except at a drive's root, where "C:\" differs from "C:". A
// network path needs both server and share to count as a drive.
INSTANTIATE_TEST_SUITE_P(
    Rows, PathSplit,
    ::testing::Values(SplitRow{"C:\\a\\b\\c.txt", "C:", "C:\\a\\b", "c.txt"},
                      SplitRow{"C:\\c.txt", "C:", "C:\\", "c.txt"},
                      SplitRow{"C:c.txt", "C:", "C:", "c.txt"},
                      SplitRow{"\\\\srv\\sh\\x\\y.txt", "\\\\srv\\sh", "\\\\srv\\sh\\x", "y.txt"},
                      SplitRow{"a\\b.txt", "", "", "a\\b.txt"},
                      SplitRow{"\\a\\b.txt", "", "", "\\a\\b.txt"},
                      SplitRow{"C:\\", "C:", "C:\\", ""}, SplitRow{"\\\\srv", "", "", "\\\\srv"},
                      SplitRow{"\\\\srv\\", "", "", "\\\\srv\\"},
                      SplitRow{"\\\\srv\\share", "\\\\srv\\share", "\\\\srv\\share", ""},
                      SplitRow{"abc:def", "abc:", "abc:", "def"},
                      SplitRow{"C:\\日本語\\ファイル.txt", "C:", "C:\\日本語", "ファイル.txt"}));

TEST(PathText, ExtensionOfTheLastComponentOnly) {
    struct {
        const char* path;
        const char* ext;
        const char* cut;
    } rows[] = {
        {"C:\\a.b\\file", "", "C:\\a.b\\file"},
        {"name.", "", "name"},
        {"C:\\dir\\archive.tar.gz", "gz", "C:\\dir\\archive.tar"},
        {"C:.txt", "txt", "C:"},
        {"C:x", "", "C:x"},
        {"readme", "", "readme"},
    };
    // The cut removes the dot too, so "name." becomes "name" although its extension is empty. A
    // dot in a folder name does not count.
    for (const auto& r : rows) {
        EXPECT_EQ(ExtNameGet(r.path), r.ext) << r.path;
        EXPECT_EQ(ExtNameCut(r.path), r.cut) << r.path;
    }
}

TEST(PathText, BackslashAddAndCut) {
    EXPECT_EQ(BackslashAdd("  C:\\tmp  "), "C:\\tmp\\");
    EXPECT_EQ(BackslashAdd("C:\\tmp\\"), "C:\\tmp\\");
    EXPECT_EQ(BackslashAdd(""), "");
    EXPECT_EQ(BackslashAdd("   "), "");
    // The root keeps its backslash, while a lone backslash is cut to nothing. Blanks around the
    // path are dropped.
    EXPECT_EQ(BackslashCut("C:\\"), "C:\\");
    EXPECT_EQ(BackslashCut(" C:\\tmp\\ "), "C:\\tmp");
    EXPECT_EQ(BackslashCut("C:\\tmp"), "C:\\tmp");
    EXPECT_EQ(BackslashCut("\\"), "");
}

TEST(PathText, FileNameCompIgnoresOnlyAsciiCase) {
    EXPECT_EQ(FileNameComp("ABC.TXT", "abc.txt"), 0);
    EXPECT_EQ(FileNameComp("C:\\Dir\\X", "c:\\dir\\x"), 0);
    EXPECT_NE(FileNameComp("ＡＢＣ.TXT", "ABC.TXT"), 0);  // full-width letters
    EXPECT_NE(FileNameComp("ａ", "Ａ"), 0);               // case of non-ASCII letters
    EXPECT_NE(FileNameComp("abc", "abd"), 0);
    EXPECT_NE(FileNameComp("abc", "abc "), 0);
}

}  // namespace
}  // namespace tavlo
