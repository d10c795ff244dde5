// The main window's fields: every entry shown in native form and taken back
// in the program's form, with the list's own syntax left as it is.
#include <gtest/gtest.h>

#include <filesystem>

#include "jobs/FieldPaths.h"
#include "platform/DriveMap.h"

namespace tavlo {
namespace {

TEST(FieldPaths, EntryByEntry) {
    const std::string cwd = std::filesystem::current_path().string();
    const struct {
        std::string program, shown;
    } rows[] = {
        {"Z:\\home\\a.bin", "/home/a.bin"},
        {"Z:\\in\\*.txt", "/in/*.txt"},
        {"Z:\\tree\\", "/tree/"},
        {"\"Z:\\a.txt\",\"Z:\\b c.txt\"", "\"/a.txt\",\"/b c.txt\""},
        // The user's blanks, a comma inside quotes, a missing closing quote.
        {"  \"Z:\\a,1\" , \"Z:\\b\"", "  \"/a,1\" , \"/b\""},
        {"\"Z:\\a\",\"Z:\\b", "\"/a\",\"/b"},
        {"\"Z:\\a\",,Z:\\c  ", "\"/a\",,/c  "},
        // Text after a list's end is no entry and stays as typed.
        {"\"Z:\\a\" Z:\\rest", "\"/a\" Z:\\rest"},
        // Without a leading quote the whole text is one entry.
        {"Z:\\a,b.txt", "/a,b.txt"},
        {"", ""},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(FieldTextShown(r.program), r.shown) << r.program;
        EXPECT_EQ(FieldTextTaken(r.shown), r.program) << r.shown;
    }
    // Typed relative paths are taken against the current folder.
    EXPECT_EQ(FieldTextTaken("a.txt"), WinPathGet(cwd + "/a.txt"));
    EXPECT_EQ(FieldTextTaken("\"a.txt\",\"sub/*.bin\""),
              "\"" + WinPathGet(cwd + "/a.txt") + "\",\"" + WinPathGet(cwd + "/sub/*.bin") + "\"");
    // Paths already in Windows form, or with no native form, stay as they are.
    EXPECT_EQ(FieldTextTaken("\"C:\\x\",\"Z:\\y\""), "\"C:\\x\",\"Z:\\y\"");
    EXPECT_EQ(FieldTextShown("\"C:\\x\",\"Z:\\y\""), "\"C:\\x\",\"/y\"");
}

}  // namespace
}  // namespace tavlo
