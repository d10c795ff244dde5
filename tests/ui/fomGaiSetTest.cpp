// The gaiji settings window bound to its logic: controls and the option that
// enables the path, typing, a drop, the real file dialog through the
// program's dialog object, and what Enter and Esc leave in the settings and
// the gaiji table, a missing definition file included.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "gaiji/GaijiTable.h"
#include "platform/ComDlg.h"
#include "settings/Setting.h"
#include "tests/support/TestEnv.h"
#include "tests/ui/SettingsWindowKit.h"
#include "tests/ui/UiTestKit.h"
#include "ui/FileDialog.h"
#include "ui/FileDrop.h"
#include "ui/QtFileDialogBackend.h"
#include "ui/WidgetPlacement.h"
#include "ui/fomGaiSet.h"

namespace tavlo {
namespace {

using test::WhenModal;

// The program's dialogs on Qt's file dialog, each request kept.
class QtDialogs : public QtFileDialogBackend {
public:
    // Recorded before the dialog runs, so a cancelled request is kept too.
    FileDialogResult FileDialogRun(const FileDialogRequest& r) override {
        Requests.push_back(r);
        return QtFileDialogBackend::FileDialogRun(r);
    }
    std::vector<FileDialogRequest> Requests;
};

// Splits the code into its two bytes, 0xF040 into 0xF0 and 0x40. Index 0 counts as not found,
// which gives the empty string.
std::string Lookup(int code) {
    const int16_t i = GaijiTableSearch(uint8_t(code >> 8), uint8_t(code & 0xFF));
    return i == 0 ? "" : GaijiCodeTable[size_t(i)].Replacement;
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Each test gets two definition files, a settings record that points to the first, and a gaiji
// table with nothing loaded from either. The record and the table are global, so both are put back
// afterwards.
class GaiSetWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Setting;
        dir_ = test::FreshDir("gaiwin");
        table_ = dir_ + "/GaiTbl.txt";
        // The two files give F040 different replacements, A here and B in the other, so a lookup
        // tells which one was loaded.
        test::WriteFile(table_, "Code=SJIS\r\nF040,A\r\n");
        other_ = dir_ + "/外字表.txt";
        test::WriteFile(other_, "Code=SJIS\r\nF040,B\r\n");
        Setting.GaijiTable = test::WinPath(table_);
        // The tests use two modes: 0x000C opens the window with the option clear, 0x001C with it
        // ticked. They differ in the bit 0x0010 alone.
        Setting.ConvMode = 0x000C;
        dialogs_.Filter = "全てのﾌｧｲﾙ(*.*)|*.*";
        GaijiTableReset();
    }
    void TearDown() override {
        Setting = saved_;
        GaijiTableReset();
    }
    void Open(fomGaiSet& w) {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w, test::kWaitMs));
    }

    SettingRecord saved_;
    std::string dir_, table_, other_;
    QtDialogs backend_;
    // Holds the address of backend_, which therefore has to be declared first.
    clsComDlg dialogs_{&backend_};
};

TEST_F(GaiSetWindowTest, TheOptionEnablesThePathAndItsButton) {
    QWidget owner;
    owner.move(30, 40);
    owner.resize(300, 200);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner, test::kWaitMs));
    fomGaiSet w(&owner, dialogs_);
    Open(w);
    EXPECT_EQ(w.windowTitle(), "外字の変換設定");
    EXPECT_EQ(w.objectName(), "fomGaiSet");
    EXPECT_TRUE(w.isModal());
    EXPECT_EQ(w.chkGaijiConv->text(), "変換定義ファイルの設定を元に変換する");
    EXPECT_EQ(w.Label1->text(), "変換定義ファイル：");
    EXPECT_EQ(w.cmdGaijiTable->text(), "...");
    EXPECT_EQ(w.cmdExit->text(), "戻る");
    EXPECT_EQ(w.cmdCancel->text(), "キャンセル");
    EXPECT_TRUE(w.cmdExit->isDefault());
    for (const char* name :
         {"chkGaijiConv", "Label1", "txtGaijiTable", "cmdGaijiTable", "cmdExit", "cmdCancel"})
        EXPECT_NE(w.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    // 312 is in twips, 1/1440 inch: at 96 dpi, 312 * 96 / 1440 = 20.8, so about 21 pixels right of
    // and below the owner's frame.
    EXPECT_EQ(w.pos(),
              owner.frameGeometry().topLeft() + QPoint(ToPixels(owner, 312), ToPixels(owner, 312)));

    // Clear: the stored path shown natively, both controls disabled.
    EXPECT_FALSE(w.chkGaijiConv->isChecked());
    EXPECT_EQ(w.txtGaijiTable->text(), Q(table_));
    EXPECT_EQ(w.txtGaijiTable->cursorPosition(), w.txtGaijiTable->text().size());
    EXPECT_FALSE(w.txtGaijiTable->isEnabled());
    EXPECT_FALSE(w.cmdGaijiTable->isEnabled());
    test::ClickBox(w.chkGaijiConv);
    EXPECT_TRUE(w.txtGaijiTable->isEnabled());
    EXPECT_TRUE(w.cmdGaijiTable->isEnabled());
    // The click above ticked the box; the space key clears it again, so both ways of toggling are
    // covered.
    QTest::keyClick(w.chkGaijiConv, Qt::Key_Space);
    EXPECT_FALSE(w.txtGaijiTable->isEnabled());

    // Changed before the second window is built, so that window starts out ticked. The first one
    // is still open and was built with 0x000C.
    Setting.ConvMode = 0x001C;
    fomGaiSet ticked(&owner, dialogs_);
    Open(ticked);
    EXPECT_TRUE(ticked.chkGaijiConv->isChecked());
    EXPECT_TRUE(ticked.txtGaijiTable->isEnabled());
}

TEST_F(GaiSetWindowTest, TypingAndDroppingIntoThePath) {
    Setting.ConvMode = 0x001C;
    fomGaiSet w(nullptr, dialogs_);
    Open(w);
    // The caret stays where the user typed.
    w.txtGaijiTable->setCursorPosition(int(Q(dir_).size()) + 1);
    // The caret stands just after the slash that follows the folder. With a folder of 6 characters
    // it is at 7, and one typed character moves it to 8, the folder's length plus 2.
    test::TypeText(w.txtGaijiTable, QStringLiteral("新"));
    EXPECT_EQ(w.txtGaijiTable->text(), Q(dir_ + "/新GaiTbl.txt"));
    EXPECT_EQ(w.txtGaijiTable->cursorPosition(), Q(dir_).size() + 2);
    // The form's state holds the Windows form of the path while the field shows the native one.
    EXPECT_EQ(w.Form().State().Path, test::WinPath(dir_ + "/新GaiTbl.txt"));

    // Of several dropped files the first wins, the caret at its end.
    EXPECT_TRUE(test::DropFiles(w.txtGaijiTable, {Q(other_), Q(table_)}));
    EXPECT_EQ(w.txtGaijiTable->text(), Q(other_));
    EXPECT_EQ(w.txtGaijiTable->cursorPosition(), w.txtGaijiTable->text().size());

    // Unticked, the field takes no drop.
    test::ClickBox(w.chkGaijiConv);
    EXPECT_FALSE(test::DropFiles(w.txtGaijiTable, {Q(table_)}));
    EXPECT_EQ(w.txtGaijiTable->text(), Q(other_));
}

TEST_F(GaiSetWindowTest, TheFileDialogStartsFromThePathAndReplacesIt) {
    Setting.ConvMode = 0x001C;
    fomGaiSet w(nullptr, dialogs_);
    Open(w);
    QString title, directory, filter;
    // Has to be set up before the click, which does not return until the dialog closes. The title,
    // folder and filter are read while the dialog is up and checked after the click.
    WhenModal<QFileDialog>([&](QFileDialog* d) {
        title = d->windowTitle();
        directory = d->directory().absolutePath();
        filter = d->selectedNameFilter();
        // No folder is passed, so the dialog stays where it opened and the full path is typed into
        // the name field.
        test::FileDialogAccept(d, Q(other_));
    });
    QTest::mouseClick(w.cmdGaijiTable, Qt::LeftButton);
    EXPECT_EQ(title, "定義ﾌｧｲﾙの選択");
    EXPECT_EQ(directory, Q(dir_));
    EXPECT_TRUE(filter.startsWith(QStringLiteral("全てのﾌｧｲﾙ(*.*)")));
    // Fatal on a mismatch, because the next line indexes the first request.
    ASSERT_EQ(backend_.Requests.size(), 1u);
    // The stored path reaches the dialog in two parts: its folder, checked above, and the bare
    // file name.
    EXPECT_EQ(backend_.Requests[0].name, "GaiTbl.txt");
    EXPECT_EQ(dialogs_.Flags, 2626052);
    EXPECT_EQ(w.txtGaijiTable->text(), Q(other_));
    EXPECT_EQ(w.txtGaijiTable->cursorPosition(), w.txtGaijiTable->text().size());

    // A cancelled dialog leaves the path.
    WhenModal<QFileDialog>([](QFileDialog* d) { static_cast<QDialog*>(d)->reject(); });
    QTest::mouseClick(w.cmdGaijiTable, Qt::LeftButton);
    EXPECT_EQ(w.txtGaijiTable->text(), Q(other_));
}

TEST_F(GaiSetWindowTest, EnterStoresAndReloadsEscChangesNothing) {
    {
        fomGaiSet w(nullptr, dialogs_);
        Open(w);
        // Ticked first, because the field takes no drop while the option is clear.
        test::ClickBox(w.chkGaijiConv);
        test::DropFiles(w.txtGaijiTable, {Q(other_)});
        // The line edit does not use Esc itself, so the key goes on to the dialog, which rejects.
        QTest::keyClick(w.txtGaijiTable, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(Setting.ConvMode, 0x000C);
        EXPECT_EQ(Setting.GaijiTable, test::WinPath(table_));
        // No file has been loaded since SetUp reset the table, so F040 has no replacement.
        EXPECT_EQ(Lookup(0xF040), "");
    }
    {
        // Esc left the settings as SetUp made them, so this window opens clear again and the same
        // click ticks it.
        fomGaiSet w(nullptr, dialogs_);
        Open(w);
        test::ClickBox(w.chkGaijiConv);
        test::DropFiles(w.txtGaijiTable, {Q(other_)});
        // Return passes through the line edit to the dialog's default button, cmdExit.
        QTest::keyClick(w.txtGaijiTable, Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(Setting.ConvMode, 0x001C);
        EXPECT_EQ(Setting.GaijiTable, test::WinPath(other_));
        // B comes from the dropped file; A would mean that the table was loaded from the old path.
        EXPECT_EQ(Lookup(0xF040), "B");
    }
    // A definition file that is missing: accepted as it is, silently, and
    // the table keeps its default entry alone. Opened as the settings
    // window opens it.
    WhenModal<fomGaiSet>([this](fomGaiSet* w) {
        // The field is enabled without a click because the block above stored 0x001C. Selecting
        // everything makes the typed path replace the old one.
        w->txtGaijiTable->selectAll();
        test::TypeText(w->txtGaijiTable, Q(dir_ + "/none.txt"));
        QTest::mouseClick(w->cmdExit, Qt::LeftButton);
    });
    fomGaiSetShow(nullptr, dialogs_);
    EXPECT_EQ(Setting.GaijiTable, test::WinPath(dir_ + "/none.txt"));
    // The F040 entry loaded in the block above is gone too, so a failed load does not keep the
    // previous definitions.
    EXPECT_EQ(GaijiCodeTable.size(), 1u);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // no message came up
}

}  // namespace
}  // namespace tavlo
