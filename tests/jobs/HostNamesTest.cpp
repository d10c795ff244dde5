// Host names that hold characters no Windows name can (? * " < > |, a tab, a
// line break, other control bytes) have a Windows form that leads back to
// them exactly: such files are converted like any other.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "jobs/RunBatch.h"
#include "platform/DriveMap.h"
#include "platform/FileSys.h"
#include "platform/HostName.h"
#include "platform/PathEdge.h"
#include "settings/Setting.h"
#include "suffix/SuffixTable.h"
#include "tests/jobs/WindowRunFixture.h"

namespace tavlo {
namespace {
namespace fs = std::filesystem;

const std::string kCr = "Hello\rWorld\r";
const std::string kCrLf = "Hello\r\nWorld\r\n";

const std::vector<std::string> kOddNames = {"why?.txt",        "say \"hi\".txt", "a*b.txt",
                                            "<tag>.txt",       "pipe|d.txt",     "tab\there.txt",
                                            "line\nbreak.txt", "bell\x07.txt",   "?"};

class HostNamesTest : public test::WindowRunFixture {
protected:
    HostNamesTest() : WindowRunFixture("host-names") {}
};

TEST_F(HostNamesTest, EveryOddNameHasAWindowsFormThatLeadsBackToIt) {
    for (const std::string& name : kOddNames) Put("d/" + name, kCr);
    std::vector<std::string> listed;
    for (const DirEntry& e : DirSearch(Win("d") + "\\*.*", 0)) {
        SCOPED_TRACE(e.name);
        // No character a Windows path gives a meaning of its own, and a path
        // that leads back to the very file.
        EXPECT_EQ(e.name.find_first_of("?*\"<>|\t\n\x07"), std::string::npos);
        const std::string win = Win("d") + "\\" + e.name;
        const std::string host = HostNameHostForm(e.name);
        EXPECT_EQ(HostPathGet(win), Native("d/" + host));
        EXPECT_EQ(HostPathGet(win, NameMatch::Exact), Native("d/" + host));
        EXPECT_EQ(PathShown(win), Native("d/" + host));
        EXPECT_GE(AttrGet(win), 0);
        EXPECT_EQ(HostNameWinForm(host), e.name);
        listed.push_back(host);
    }
    std::sort(listed.begin(), listed.end());
    std::vector<std::string> expected = kOddNames;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
    // A path a person gives names such a file too; "?" and "*" stay
    // wildcards there.
    for (const std::string& name : kOddNames) {
        SCOPED_TRACE(name);
        const std::string win = WinPathGet(Native("d/" + name));
        ASSERT_FALSE(win.empty());
        EXPECT_EQ(win.find_first_of("\"<>|\t\n\x07"), std::string::npos) << win;
        EXPECT_EQ(win.find_first_of("?*") != std::string::npos,
                  name.find_first_of("?*") != std::string::npos);
        if (name.find_first_of("?*") == std::string::npos) {
            EXPECT_EQ(HostPathGet(win), Native("d/" + name));
        }
    }
    // A host name that holds such a private-use character itself would lead
    // back to another name: it has no Windows form, as one with "\" has none.
    Put("e/x\xEF\x80\xBF.txt", kCr);
    EXPECT_EQ(HostNameWinForm("x\xEF\x80\xBF.txt"), std::nullopt);
    EXPECT_TRUE(DirSearch(Win("e") + "\\*.*", 0).empty());
}

TEST_F(HostNamesTest, FilesWithOddNamesAreConvertedInAFolderRun) {
    for (const std::string& name : kOddNames) Put("in/" + name, kCr);
    Put("in/plain.txt", kCr);
    form_.FieldTextSet(FieldId::InFile, Win("in"));
    form_.FieldTextSet(FieldId::OutFile, Win("out"));
    EXPECT_EQ(form_.comTavlo_Click(), RunDone) << ::testing::PrintToString(w_.MessageTexts());
    EXPECT_TRUE(w_.MessageTexts().empty()) << ::testing::PrintToString(w_.MessageTexts());
    EXPECT_EQ(Read("out/plain.txt"), kCrLf);
    for (const std::string& name : kOddNames) {
        EXPECT_EQ(Read("out/" + name), kCrLf) << name;
        EXPECT_EQ(Read("in/" + name), kCr) << name;
    }
}

}  // namespace
}  // namespace tavlo
