// The shared file-dialog object: the request the backend gets, the
// selection it hands back, and what carries over from one dialog to the next.
#include <gtest/gtest.h>

#include <string>

#include "platform/ComDlg.h"

namespace tavlo {
namespace {

using namespace std::string_literals;

FileDialogResult Chosen(std::vector<std::string> paths, int32_t filterIndex = 1) {
    return {true, std::move(paths), filterIndex};
}

class ComDlgTest : public ::testing::Test {
protected:
    FileDialogScript script;
    clsComDlg dlg{&script};
};

TEST_F(ComDlgTest, RequestCarriesTheDecodedFields) {
    dlg.Filter = "ﾃｷｽﾄﾌｧｲﾙ(*.txt)|*.txt|全てのﾌｧｲﾙ(*.*)|*.*";
    dlg.FilterIndex = 2;
    dlg.DialogTitle = "入力ﾌｧｲﾙの選択";
    dlg.OwnerhWnd = 77;
    dlg.Flags = 0x281204;
    dlg.DefaultExt = "txt";
    dlg.FileName = "Z:\\home\\user\\memo.txt";
    dlg.Action(1);
    ASSERT_EQ(script.Requests.size(), 1u);
    FileDialogRequest expected;
    expected.owner = 77;
    expected.title = "入力ﾌｧｲﾙの選択";
    expected.filters = {{"ﾃｷｽﾄﾌｧｲﾙ(*.txt)", "*.txt"}, {"全てのﾌｧｲﾙ(*.*)", "*.*"}};
    expected.filterIndex = 2;
    expected.folder = "/home/user";  // native
    expected.name = "memo.txt";
    expected.multiSelect = expected.fileMustExist = expected.hideReadOnly = true;
    EXPECT_EQ(script.Requests[0], expected);

    // The save dialog with the output field's flags; a name without folder
    // part opens the default folder, and so does a folder the host cannot name.
    dlg.Flags = 0x280A04 | OfnOverwritePrompt;
    for (const std::string& name : {"調査結果"s, "C:\\data\\調査結果"s}) {
        dlg.FileName = name;
        dlg.Action(2);
        const FileDialogRequest& r = script.Requests.back();
        EXPECT_TRUE(r.save);
        EXPECT_TRUE(r.pathMustExist && r.multiSelect && r.overwritePrompt && r.hideReadOnly);
        EXPECT_FALSE(r.fileMustExist);
        EXPECT_EQ(r.folder, "") << name;
        EXPECT_EQ(r.name, "調査結果") << name;
    }
    // Other actions run nothing.
    dlg.Action(3);
    EXPECT_EQ(script.Requests.size(), 3u);
}

TEST_F(ComDlgTest, SelectionBecomesFileName) {
    const struct {
        const char* what;
        FileDialogResult result;
        std::string fileName;
    } rows[] = {
        {"one file", Chosen({"/home/u/a.txt"}), "Z:\\home\\u\\a.txt"},
        {"two files in one folder", Chosen({"/home/u/a.txt", "/home/u/b.txt"}),
         "Z:\\home\\u\0a.txt\0b.txt"s},
        {"a file in another folder keeps its path", Chosen({"/home/u/a.txt", "/srv/b.txt"}),
         "Z:\\home\\u\0a.txt\0Z:\\srv\\b.txt"s},
        {"files in the root", Chosen({"/a", "/b"}), "Z:\\\0a\0b"s},
        {"cancelled", FileDialogResult{}, ""},
        {"accepted with nothing chosen", Chosen({}), ""},
    };
    for (const auto& r : rows) {
        dlg.FileName = "Z:\\before.txt";
        script.Results = {r.result};
        dlg.Action(1);
        EXPECT_EQ(dlg.FileName, r.fileName) << r.what;
    }
    // Without a backend every dialog is cancelled.
    clsComDlg none;
    none.FileName = "Z:\\x";
    none.Action(1);
    EXPECT_EQ(none.FileName, "");
}

TEST_F(ComDlgTest, ManyFilesAreNeverCut) {
    std::vector<std::string> paths;
    for (int i = 0; i < 200; ++i)
        paths.push_back("/data/a-rather-long-file-name-" + std::to_string(i));
    script.Results = {Chosen(paths)};
    dlg.Action(1);
    ASSERT_GT(dlg.FileName.size(), 255u);
    EXPECT_TRUE(dlg.FileName.starts_with("Z:\\data\0a-rather-long-file-name-0\0"s));
    EXPECT_TRUE(dlg.FileName.ends_with("\0a-rather-long-file-name-199"s));
}

// One object serves every window: what a window leaves in Filter and
// FilterIndex is what the next dialog anywhere starts with.
TEST_F(ComDlgTest, FilterAndFilterIndexCarryOver) {
    dlg.Filter = "全てのﾌｧｲﾙ(*.*)|*.*";                        // the main window, once at start-up
    dlg.Filter = "ﾃｷｽﾄﾌｧｲﾙ(*.txt)|*.txt|全てのﾌｧｲﾙ(*.*)|*.*";  // the report window's save
    dlg.FilterIndex = 1;
    script.Results = {Chosen({"/r/調査結果"}, 2)};
    dlg.Action(2);
    EXPECT_EQ(dlg.FilterIndex, 2);
    // The main window's next open dialog offers the report's filters at 2.
    dlg.Action(1);
    EXPECT_EQ(script.Requests.back().filters.size(), 2u);
    EXPECT_EQ(script.Requests.back().filterIndex, 2);
    // A cancelled dialog leaves the index as it was.
    EXPECT_EQ(dlg.FilterIndex, 2);
}

TEST(FilterPairs, Table) {
    EXPECT_EQ(FilterPairs(""), std::vector<FileFilter>{});
    EXPECT_EQ(FilterPairs("A|*.a|B|*.b|"), (std::vector<FileFilter>{{"A", "*.a"}, {"B", "*.b"}}));
    EXPECT_EQ(FilterPairs("A|*.a|odd"), (std::vector<FileFilter>{{"A", "*.a"}}));
}

}  // namespace
}  // namespace tavlo
