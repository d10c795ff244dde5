// The automatic set-up that runs on every change of the input field.
#include <gtest/gtest.h>

#include <filesystem>

#include "jobs/AutoSetup.h"
#include "settings/Setting.h"
#include "suffix/SuffixTable.h"
#include "tests/jobs/MacBinaryFixture.h"
#include "tests/jobs/WindowRunFixture.h"
#include "tests/support/TestEnv.h"

namespace tavlo {
namespace {

namespace fs = std::filesystem;

// Types into the window's input field and reads back what the set-up made of it: the output path,
// the information line, and the ticks and enabled states of the two boxes.
class AutoSetupTest : public test::WindowRunFixture {
protected:
    AutoSetupTest() : WindowRunFixture("autosetup") {}
    // The name inside the MacBinary header is "memo" whatever the file itself is called, so a test
    // can tell which of the two names the output path took.
    std::string MacText(const std::string& rel, const std::string& data) {
        test::MacBinarySpec spec;
        spec.name = "memo";
        spec.data = data;
        return Put(rel, test::MacBinaryFile(spec));
    }
    // The set-up has finished when this returns, so results can be read at once.
    void Type(const std::string& text) { form_.FieldTextSet(FieldId::InFile, text); }
    // The same text once more: only a change of the text sets up again.
    void Retype(const std::string& text) {
        // Emptying the field is itself a change and runs the set-up for an empty input first,
        // which clears the output path and the information line.
        Type("");
        Type(text);
    }
    std::string Out() const { return form_.FieldText(FieldId::OutFile); }
    bool Ticked(CheckId c) const { return form_.CheckValue(c); }
    bool Enabled(CheckId c) const { return form_.CheckEnabled(c); }
};

TEST_F(AutoSetupTest, PlainDosText) {
    const std::string path = Put("dos.txt", "Hello\r\nWorld\r\n");
    Type(path);
    // DOS text needs no conversion, so the box is unticked but stays available to the user.
    // Without a MacBinary header there is nothing to cut, so that box is disabled as well.
    EXPECT_FALSE(Ticked(CheckId::TextCnv));
    EXPECT_TRUE(Enabled(CheckId::TextCnv));
    EXPECT_FALSE(Ticked(CheckId::MBCut));
    EXPECT_FALSE(Enabled(CheckId::MBCut));
    EXPECT_EQ(form_.InfoLine(), "DOSﾃｷｽﾄ  ");
    EXPECT_EQ(Out(), path);
    EXPECT_EQ(form_.FieldCaret(FieldId::OutFile), CharCount(form_.Controls().OutFile.shown));
    EXPECT_EQ(form_.LastInput, path);
    EXPECT_FALSE(form_.Controls().BusyPointer);
    EXPECT_TRUE(form_.FieldEnabled(FieldId::InFile));  // controls enabled again
    EXPECT_TRUE(form_.Controls().Enabled(MainControl::comTavlo));

    // With ConvEof set, even a text with DOS line ends is to be converted. The path is the same as
    // before, so the cached survey is dropped to have the file judged under the new option.
    Setting.ConvMode |= ConvEof;
    form_.SurveyCacheValid = false;
    Retype(path);
    EXPECT_TRUE(Ticked(CheckId::TextCnv));
}

TEST_F(AutoSetupTest, InformationLineForEachKind) {
    struct Row {
        const char* bytes;
        const char* info;
        bool convert;
    };
    // The tick follows the line ends: CR, LF or a mixture asks for conversion, while CR LF or no
    // line end at all does not.
    const Row rows[] = {
        {"a\rb\r", "Macﾃｷｽﾄ  ", true},
        {"a\nb\n", "Unixﾃｷｽﾄ  ", true},
        {"a\r\nb\nc\r", "不明ﾃｷｽﾄ  ", true},
        {"just text", "ﾃｷｽﾄ  ", false},
        {"\x82\xa0\x82\xa2\r\nabc", "DOSﾃｷｽﾄ  ", false},
    };
    int n = 0;
    for (const Row& r : rows) {
        // A new file name for each row makes sure that the field's text changes and the set-up
        // runs.
        Type(Put("k" + std::to_string(++n), r.bytes));
        EXPECT_EQ(form_.InfoLine(), r.info) << r.bytes;
        EXPECT_EQ(Ticked(CheckId::TextCnv), r.convert) << r.bytes;
    }
    Type(Put("bin", std::string(600, '\0')));
    EXPECT_EQ(form_.InfoLine(), "ﾊﾞｲﾅﾘｰ  ");
    EXPECT_FALSE(Ticked(CheckId::TextCnv));
    EXPECT_FALSE(Ticked(CheckId::MBCut));
    EXPECT_FALSE(Enabled(CheckId::MBCut));
}

TEST_F(AutoSetupTest, MacBinaryTextTakesTheMacintoshName) {
    const std::string path = MacText("in/x.bin", "Hello\rWorld\r");
    Type(path);
    EXPECT_TRUE(Ticked(CheckId::TextCnv));
    EXPECT_TRUE(Ticked(CheckId::MBCut));
    EXPECT_TRUE(Enabled(CheckId::MBCut));
    EXPECT_EQ(form_.InfoLine(), "Macﾃｷｽﾄ  ﾀｲﾌﾟ：TEXT  ｸﾘｴｰﾀｰ：ttxt");
    // The output stays in the input's folder, but "x.bin" becomes the header's name with .txt
    // added. Without FileMacName, below, the output path is simply the input path.
    EXPECT_EQ(Out(), Win("in") + "\\memo.txt");
    EXPECT_EQ(form_.FieldCaret(FieldId::OutFile), CharCount(form_.Controls().OutFile.shown));

    Setting.FileMode &= ~FileMacName;
    Retype(path);
    EXPECT_EQ(Out(), path);
}

TEST_F(AutoSetupTest, NoSurveyLeavesTheTicksAlone) {
    // The starting state is the opposite of what a fresh window might show, so that a kept tick
    // can be told from a reset one, and both boxes must be seen to become enabled again.
    form_.CheckValueSet(CheckId::TextCnv, true);
    form_.CheckEnabledSet(CheckId::TextCnv, false);
    form_.CheckEnabledSet(CheckId::MBCut, false);
    fs::create_directories(dir_ + "/folder");
    // With FileSelDir cleared, a folder's name is not evaluated as a batch and is treated like the
    // relative path and the missing file.
    Setting.FileMode &= ~FileSelDir;
    for (const std::string& in :
         {std::string("relative\\a.txt"), Win("missing.txt"), Win("folder")}) {
        form_.InfoLineSet("old");
        Type(in);
        EXPECT_EQ(Out(), in);
        EXPECT_EQ(form_.InfoLine(), "");
        EXPECT_TRUE(Ticked(CheckId::TextCnv)) << in;
        EXPECT_FALSE(Ticked(CheckId::MBCut)) << in;
        EXPECT_TRUE(Enabled(CheckId::TextCnv)) << in;
        EXPECT_TRUE(Enabled(CheckId::MBCut)) << in;
    }
}

TEST_F(AutoSetupTest, PatternsAndFoldersAreEvaluated) {
    Put("dir/a.txt", "a\rb\r");
    Put("dir/b.txt", "a\r\nb\r\n");
    form_.CheckValueSet(CheckId::TextCnv, true);
    Type(Win("dir") + "\\*.txt");
    EXPECT_EQ(Out(), Win("dir") + "\\");
    EXPECT_FALSE(Ticked(CheckId::TextCnv));
    EXPECT_FALSE(Enabled(CheckId::TextCnv));
    EXPECT_FALSE(Enabled(CheckId::MBCut));
    // Of the two files only a.txt, with its CR line ends, needs converting, hence 1 of 2 and one
    // entry in the target list.
    EXPECT_EQ(form_.InfoLine(), "一括  ﾌｫﾙﾀﾞ：0  ﾌｧｲﾙ：1／2");
    EXPECT_EQ(form_.TargetCount(), 1);
    EXPECT_TRUE(form_.FieldEnabled(FieldId::InFile));

    Type(Win("dir"));
    EXPECT_EQ(Out(), Win("dir"));
    // Naming the folder itself counts it as one folder, where the pattern counted none, and the
    // output path gets no trailing backslash.
    EXPECT_EQ(form_.InfoLine(), "一括  ﾌｫﾙﾀﾞ：1  ﾌｧｲﾙ：1／2");
    EXPECT_EQ(form_.TargetCount(), 1);  // cleared before each evaluation

    // An empty input undoes the batch state: the target list is emptied and both boxes, disabled
    // by the evaluation, can be used again.
    Type("");
    EXPECT_EQ(Out(), "");
    EXPECT_EQ(form_.InfoLine(), "");
    EXPECT_TRUE(form_.TargetList.empty());
    EXPECT_TRUE(Enabled(CheckId::TextCnv));
    EXPECT_TRUE(Enabled(CheckId::MBCut));
}

TEST_F(AutoSetupTest, DuringARunEnabledStatesStay) {
    const std::string mac = MacText("m.bin", "a\rb\r");
    const std::string dos = Put("d.txt", "a\r\nb\r\n");
    Put("p/a.txt", "x\ry\r");
    // Puts the window by hand into the state of a folder run, with its controls disabled, without
    // starting one.
    form_.RunKind = RunFolder;
    form_.Running = true;
    form_.AllEnabled(false);
    Type(mac);
    EXPECT_TRUE(Ticked(CheckId::MBCut));
    EXPECT_TRUE(Ticked(CheckId::TextCnv));
    EXPECT_FALSE(Enabled(CheckId::MBCut));
    EXPECT_FALSE(Enabled(CheckId::TextCnv));
    // Each file typed during the run still sets both ticks afresh: the MacBinary file turned them
    // on, and the DOS text turns them off, while the boxes stay disabled.
    Type(dos);
    EXPECT_FALSE(Ticked(CheckId::MBCut));
    EXPECT_FALSE(Ticked(CheckId::TextCnv));
    // A pattern during a run is not walked, and the window stays disabled.
    Type(Win("p") + "\\*.txt");
    EXPECT_EQ(Out(), Win("p") + "\\");
    EXPECT_FALSE(form_.FieldEnabled(FieldId::InFile));
    EXPECT_FALSE(form_.Controls().Enabled(MainControl::cmdExit));
    EXPECT_FALSE(Enabled(CheckId::TextCnv));
}

}  // namespace
}  // namespace tavlo
