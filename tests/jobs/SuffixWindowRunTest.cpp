// The extension table edited in its window reaches a conversion and the
// definition file: the main window's settings button opens the list window
// (here straight from the settings window's place), an entry is changed and
// accepted, the next run names its output with the new extension, and
// closing the program rewrites "SfxTbl.txt" after keeping the old one as
// "SfxTbl.old". A cancelled window changes neither.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Cp932.h"
#include "settings/Setting.h"
#include "suffix/HeadlessSfxViews.h"
#include "suffix/SfxSetForm.h"
#include "suffix/SuffixFile.h"
#include "suffix/SuffixTable.h"
#include "tests/jobs/FileFixture.h"
#include "tests/jobs/MacBinaryFixture.h"
#include "tests/jobs/WindowFixture.h"
#include "tests/support/TestEnv.h"

namespace tavlo {
namespace {

namespace fs = std::filesystem;

class SuffixWindowRunTest : public test::FileFixture {
protected:
    SuffixWindowRunTest() : FileFixture("sfxrun") {}
    void SetUp() override {
        saved_ = Setting;
        fs::remove(program_ + "/SfxTbl.old");
        SuffixTable table;
        SuffixTableDefault(table);
        before_ = Cp932Encode(SuffixTableText(table, "2000/01/01"));
        test::WriteFile(program_ + "/SfxTbl.txt", before_);
        Put("in/m.bin", test::MacBinaryFile("Memo", "Hello\rWorld\r"));
    }
    void TearDown() override {
        Setting = saved_;
        SuffixTableCurrent.clear();
        SuffixTableChanged = false;
        fs::remove(program_ + "/SfxTbl.txt");
        fs::remove(program_ + "/SfxTbl.old");
    }
    // The program starts and the input is dropped in.
    void Start() {
        w_.window.Form_Load({});
        Setting.FileMode = 0x0075;  // Macintosh names, .bak
        w_.window.txtInFile_OLEDragDrop({Native("in/m.bin")});
    }
    // The settings window opens the list window, where TEXT with any creator
    // is changed to give ".text"; `accept` closes it with "戻る".
    void SettingsWithListWindow(bool accept) {
        w_.view.OnSettingsWindow = [accept] {
            HeadlessSfxSetView list;
            SfxSetForm form(list);
            form.Form_Load();
            const int txt = SuffixTableSearch("TEXT", "ttxt", form.State().Work);
            form.lstSuffix_Click(txt);
            list.Edits.push_back({{{"text", "TEXT", "", "Text Data"}}});
            form.cmdUpdate_Click();
            accept ? form.cmdExit_Click() : form.cmdCancel_Click();
        };
        w_.window.comVirsion_Click();
    }
    std::string OutputShown() const { return w_.view.FieldShown(FieldId::OutFile).text; }

    SettingRecord saved_;
    std::string program_ = test::TestRoot() + "/program";
    std::string before_;
    test::HeadlessWindow w_;
};

TEST_F(SuffixWindowRunTest, AnAcceptedEditNamesTheOutputAndIsSavedAtExit) {
    Start();
    EXPECT_EQ(OutputShown(), Native("in/Memo.txt"));
    SettingsWithListWindow(true);
    EXPECT_EQ(OutputShown(), Native("in/Memo.text"));
    EXPECT_EQ(w_.window.comTavlo_Click(), RunDone);
    EXPECT_EQ(Read("in/Memo.text"), "Hello\r\nWorld\r\n");
    EXPECT_FALSE(Exists("in/Memo.txt"));
    EXPECT_EQ(test::ReadFile(program_ + "/SfxTbl.txt"), before_);  // nothing written yet

    w_.window.CloseRequest();
    EXPECT_TRUE(w_.window.Closed());
    EXPECT_EQ(test::ReadFile(program_ + "/SfxTbl.old"), before_);
    SuffixTable saved;
    SuffixTableParse(test::ReadFile(program_ + "/SfxTbl.txt"), saved);
    EXPECT_EQ(saved, SuffixTableCurrent);
    EXPECT_EQ(saved[size_t(SuffixTableSearch("TEXT", "ttxt", saved))].Suffix, "text");
    EXPECT_TRUE(w_.view.Boxes.Shown.empty());
}

TEST_F(SuffixWindowRunTest, ACancelledEditChangesNeitherTheRunNorTheFile) {
    Start();
    SettingsWithListWindow(false);
    EXPECT_EQ(OutputShown(), Native("in/Memo.txt"));
    EXPECT_EQ(w_.window.comTavlo_Click(), RunDone);
    EXPECT_TRUE(Exists("in/Memo.txt"));
    w_.window.CloseRequest();
    EXPECT_EQ(test::ReadFile(program_ + "/SfxTbl.txt"), before_);
    EXPECT_FALSE(fs::exists(program_ + "/SfxTbl.old"));
}

}  // namespace
}  // namespace tavlo
