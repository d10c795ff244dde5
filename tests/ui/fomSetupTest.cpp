// The operation-settings window: controls and captions, what opening shows
// and enables, the enable chains under clicks, accepting, cancelling (button,
// Esc, close box), the refused line width, the windows it opens (a detail
// change surviving キャンセル), the hooks, placement and the store left alone.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ComDlg.h"
#include "tests/ui/SettingsWindowKit.h"
#include "tests/ui/UiTestKit.h"
#include "ui/LimitedLineEdit.h"
#include "ui/fomSetup.h"
#include "ui/fomSetup2.h"
#include "ui/fomVersion.h"

namespace tavlo {
namespace {

// Adds to the shared settings fixture what this window needs beyond the global Setting record: the
// dialogs object it is built with and the clearing of the two hooks it calls. The tests fill
// Setting first, then build the window, open it with Open and drive it through real clicks and
// keys.
class SetupWindowTest : public test::SettingsWindowFixture {
protected:
    void TearDown() override {
        // The hooks are globals, and a test sets them to lambdas that capture its local variables
        // by reference. Left in place, they would point at dead variables once that test has
        // returned.
        SfxSetWindowOpen = nullptr;
        GaiSetWindowOpen = nullptr;
        SettingsWindowFixture::TearDown();
    }
    clsComDlg dialogs;
};

TEST_F(SetupWindowTest, ControlsCarryTheirNamesAndCaptions) {
    fomSetup w(&opener, dialogs);
    test::ExpectControls(
        w, {
               {"chkAutoMode", w.chkAutoMode, "起動時にファイル指定で自動処理する"},
               {"chkBackupMode", w.chkBackupMode, "出力ファイルが既に存在する場合は残しておく"},
               {"optBackupMode_0", w.optBackupMode[0], "名前を *.bak に変更"},
               {"optBackupMode_1", w.optBackupMode[1], "ゴミ箱に移動"},
               {"chkMotoDelete", w.chkMotoDelete, "変換元を削除する　（名前が違う場合のみ有効）"},
               {"chkRsrcKeep", w.chkRsrcKeep, "MacBinary のリソースフォークを ._ ファイルに残す"},
               {"chkFileName", w.chkFileName, "MacBinary で設定されたファイル名にする"},
               {"cmdSuffix", w.cmdSuffix, "拡張子"},
               {"chkSjisConv", w.chkSjisConv, "JIS/EUCを認識する(シフトJISに変換)"},
               {"chkGaijiConv", w.chkGaijiConv, "外字を文字扱いする"},
               {"cmdGaijiSetup", w.cmdGaijiSetup, "変換"},
               {"Label2", w.Label2, "テキスト変換時の1行の最大桁数："},
               {"txtLineSize", w.txtLineSize, ""},
               {"Label1", w.Label1, "（0=制限無し）"},
               {"cmdDSetup", w.cmdDSetup, "詳細設定"},
               {"comVirsion", w.comVirsion, "バージョン"},
               {"cmdExit", w.cmdExit, "戻る"},
               {"cmdCancel", w.cmdCancel, "キャンセル"},
           });
    EXPECT_EQ(w.windowTitle(), "Tavlo 動作設定");
    EXPECT_EQ(w.objectName(), "fomSetup");
    EXPECT_TRUE(w.isModal());
    EXPECT_TRUE(w.cmdExit->isDefault());
}

TEST_F(SetupWindowTest, OpeningShowsTheRecordAndEnablesWhatTheTicksNeed) {
    // The columns from backup on give the expected state of the controls for the record made from
    // the three modes. In the second row both backup bits are set and the .bak option wins, so
    // trashChosen is false. Trash is chosen only when its bit stands alone, as in the third row.
    struct Case {
        const char* what;
        int16_t execMode, fileMode, convMode;
        bool backup, trashChosen, suffix, gaiji;
    } cases[] = {
        {"nothing set: both options greyed with .bak chosen", 0, 0, 0, false, false, false, false},
        {"both backup bits: .bak chosen", 0x0003, FileBackupBak | FileBackupTrash | FileMacName,
         ConvGaijiChar, true, false, true, true},
        {"trash", 0, FileBackupTrash, ConvJisEuc, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Setting.ExecMode = c.execMode;
        Setting.FileMode = c.fileMode;
        Setting.ConvMode = c.convMode;
        Setting.LineSize = 72;
        fomSetup w(&opener, dialogs);
        Open(w);
        // The one tick box stands for the whole of ExecMode: 0x0003 ticks it and 0 leaves it
        // clear.
        EXPECT_EQ(w.chkAutoMode->isChecked(), c.execMode != 0);
        EXPECT_EQ(w.chkBackupMode->isChecked(), c.backup);
        EXPECT_EQ(w.optBackupMode[0]->isEnabled(), c.backup);
        EXPECT_EQ(w.optBackupMode[1]->isEnabled(), c.backup);
        // One of the two options is checked even while both are greyed, so ticking the backup box
        // later finds a choice already made. With no bit set that choice is .bak.
        EXPECT_EQ(w.optBackupMode[1]->isChecked(), c.trashChosen);
        EXPECT_EQ(w.optBackupMode[0]->isChecked(), !c.trashChosen);
        EXPECT_EQ(w.chkFileName->isChecked(), c.suffix);
        EXPECT_EQ(w.cmdSuffix->isEnabled(), c.suffix);
        EXPECT_EQ(w.chkGaijiConv->isChecked(), c.gaiji);
        EXPECT_EQ(w.cmdGaijiSetup->isEnabled(), c.gaiji);
        EXPECT_EQ(w.chkSjisConv->isChecked(), (c.convMode & ConvJisEuc) != 0);
        EXPECT_EQ(w.txtLineSize->text(), "72");
        w.reject();
    }
}

TEST_F(SetupWindowTest, ClicksAndTheSpaceKeyRunTheEnableChainsAndAcceptWritesEachBit) {
    // These bits have no control in this window. They are set beforehand so that the comparisons
    // after accepting show that it changes its own bits within the record and leaves the others as
    // they were.
    Setting.FileMode = FileSelDir | FileAutoSfx;  // the detail window's bits
    Setting.ConvMode = ConvEof;
    fomSetup w(&opener, dialogs);
    Open(w);
    // The backup box has to be ticked before an option is clicked, since a disabled radio button
    // ignores the mouse. The same click therefore also proves that the enable chain ran at once,
    // not only on opening.
    test::ClickBox(w.chkBackupMode);
    EXPECT_TRUE(w.optBackupMode[1]->isEnabled());
    test::ClickBox(w.optBackupMode[1]);
    test::ClickBox(w.chkFileName);
    EXPECT_TRUE(w.cmdSuffix->isEnabled());
    // Space toggles the check box that has the focus without any mouse event, so the button next
    // to it must follow the change of state and not the mouse.
    w.chkGaijiConv->setFocus();
    QTest::keyClick(w.chkGaijiConv, Qt::Key_Space);
    EXPECT_TRUE(w.cmdGaijiSetup->isEnabled());
    test::ClickBox(w.chkAutoMode);
    test::ClickBox(w.chkSjisConv);
    test::ClickBox(w.chkMotoDelete);
    EXPECT_FALSE(w.chkRsrcKeep->isChecked());
    test::ClickBox(w.chkRsrcKeep);
    // Selecting the old text makes the typed characters replace it. A negative number is not
    // refused: "-5" is accepted and stored as 0, the value that Label1 describes as no limit.
    w.txtLineSize->selectAll();
    QTest::keyClicks(w.txtLineSize, "-5");
    QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // A single tick writes two bits, one for running and one for exiting.
    EXPECT_EQ(Setting.ExecMode, ExecAutoRun | ExecAutoExit);
    // The first two bits are those set at the start; the other three come from the clicks.
    // FileBackupBak is absent because the trash option was chosen, so only one backup bit is
    // written.
    EXPECT_EQ(Setting.FileMode,
              FileSelDir | FileAutoSfx | FileBackupTrash | FileMacName | FileMotoDelete);
    EXPECT_EQ(Setting.ConvMode, ConvEof | ConvGaijiChar | ConvJisEuc);
    EXPECT_EQ(Setting.LineSize, 0);
    EXPECT_EQ(Setting.RsrcKeep, 1);
    // In memory only: the store is written when the program ends.
    EXPECT_TRUE(StoredKeys().isEmpty());
}

TEST_F(SetupWindowTest, UntickingBackupGreysTheOptionsAndKeepsTheChoice) {
    // With the trash bit set the window opens with the box ticked, so the one click below unticks
    // it.
    Setting.FileMode = FileBackupTrash;
    fomSetup w(&opener, dialogs);
    Open(w);
    test::ClickBox(w.chkBackupMode);
    EXPECT_FALSE(w.optBackupMode[0]->isEnabled());
    EXPECT_FALSE(w.optBackupMode[1]->isEnabled());
    EXPECT_TRUE(w.optBackupMode[1]->isChecked());
    // The first click enables the suffix button and the second greys it again, which runs the
    // chain in both directions.
    test::ClickBox(w.chkFileName);
    test::ClickBox(w.chkFileName);
    EXPECT_FALSE(w.cmdSuffix->isEnabled());
    // Enter, from a box, is the default button.
    w.chkAutoMode->setFocus();
    QTest::keyClick(w.chkAutoMode, Qt::Key_Return);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // The greyed trash option is still checked at this point, yet its bit is not written: without
    // the tick above them the options count for nothing.
    EXPECT_EQ(Setting.FileMode, 0);  // an existing output is replaced
}

TEST_F(SetupWindowTest, CancelEscAndTheCloseBoxChangeNothing) {
    for (const test::CloseWay& way : test::kCloseWays) {
        SCOPED_TRACE(way.what);
        // The record is global, so it is set afresh for each way of closing; otherwise a value
        // written by one way would show up as a failure of the next.
        Setting = SettingRecord{};
        // The options can show only one of these two bits. Finding both afterwards proves that the
        // record was left alone and not rebuilt from the controls.
        Setting.FileMode = FileBackupBak | FileBackupTrash;
        fomSetup w(&opener, dialogs);
        Open(w);
        test::ClickBox(w.chkAutoMode);
        test::ClickBox(w.chkBackupMode);
        QTest::keyClicks(w.txtLineSize, "8");
        w.txtLineSize->setFocus();
        way.close(w, w.cmdCancel);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.result(), QDialog::Rejected);
        EXPECT_EQ(Setting.FileMode, FileBackupBak | FileBackupTrash);
        EXPECT_EQ(Setting.ExecMode, 0);
        EXPECT_EQ(Setting.LineSize, 0);
    }
}

TEST_F(SetupWindowTest, ALineWidthThatIsNoNumberIsRefusedAndTheWindowStaysOpen) {
    // A valid old width, different from anything typed below, so that it can be seen to outlive
    // the refusal.
    Setting.LineSize = 40;
    fomSetup w(&opener, dialogs);
    Open(w);
    w.txtLineSize->selectAll();
    QTest::keyClicks(w.txtLineSize, "12345");
    EXPECT_EQ(w.txtLineSize->text(), "1234");  // four characters at most
    w.txtLineSize->selectAll();
    // "7x" fits the length limit and the field takes it, so the refusal has to come when the
    // window is accepted, not while typing.
    QTest::keyClicks(w.txtLineSize, "7x");
    QString shown;
    // The handler is set before the click because the message box runs its own event loop: the
    // click on cmdExit does not return until somebody has answered the box.
    test::WhenModal<QMessageBox>([&](QMessageBox* box) {
        shown = box->text();
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        box->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    EXPECT_EQ(shown, "1行の最大桁数が正しくありません。0 から 9999 までの数値を設定して下さい。");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Setting.LineSize, 40);
    // The refusal puts the focus back in the field with the bad text selected. That is why "80"
    // can be typed next without a selectAll: it replaces "7x" instead of being added to it.
    EXPECT_EQ(w.focusWidget(), w.txtLineSize);
    EXPECT_EQ(w.txtLineSize->selectedText(), "7x");
    QTest::keyClicks(w.txtLineSize, "80");
    QTest::keyClick(w.txtLineSize, Qt::Key_Return);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(Setting.LineSize, 80);
}

TEST_F(SetupWindowTest, ADetailChangeAcceptedThereSurvivesCancelHere) {
    Setting.ChkSize = 10000;
    fomSetup w(&opener, dialogs);
    Open(w);
    // The checks inside the handler run only if the detail window appears, so this flag turns a
    // window that did not open into a failure.
    bool opened = false;
    test::WhenModal<fomSetup2>([&](fomSetup2* detail) {
        opened = true;
        // Beside this window, modal over it.
        EXPECT_EQ(detail->parentWidget(), &w);
        EXPECT_EQ(detail->frameGeometry().topLeft(),
                  w.frameGeometry().topLeft() + QPoint(ChildOffset(w), ChildOffset(w)));
        detail->txtChkSize->selectAll();
        QTest::keyClicks(detail->txtChkSize, "500");
        QTest::mouseClick(detail->cmdExit, Qt::LeftButton);
    });
    QTest::mouseClick(w.cmdDSetup, Qt::LeftButton);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(w.isVisible());
    // The detail window has already written 500 to Setting when it was accepted. Cancelling here
    // drops only the edits made in this window and must not bring the old 10000 back.
    QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
    EXPECT_EQ(Setting.ChkSize, 500);
}

TEST_F(SetupWindowTest, VersionOpensModallyAndTheHooksGetThisWindowAndTheDialogs) {
    Setting.FileMode = 0;
    Setting.ConvMode = 0;
    fomSetup w(&opener, dialogs);
    Open(w);
    bool version = false;
    test::WhenModal<fomVersion>([&](fomVersion* v) {
        // The handler also has to close the window it inspects, since the click on comVirsion is
        // held up until the modal window ends.
        version = v->parentWidget() == &w;
        QTest::keyClick(v, Qt::Key_Escape);
    });
    QTest::mouseClick(w.comVirsion, Qt::LeftButton);
    EXPECT_TRUE(version);

    // Without hooks the two buttons open nothing.
    test::ClickBox(w.chkFileName);
    test::ClickBox(w.chkGaijiConv);
    QTest::mouseClick(w.cmdSuffix, Qt::LeftButton);
    QTest::mouseClick(w.cmdGaijiSetup, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());

    std::vector<std::string> calls;
    // The hooks are assigned after the window was built and opened, so the window must look at the
    // globals at the moment of the click and not keep a copy from its construction.
    SfxSetWindowOpen = [&](QWidget* owner, clsComDlg& d) {
        calls.push_back("SfxSet");
        EXPECT_EQ(owner, &w);
        // The addresses are compared, so the hook must receive the very object the window was
        // given, not a copy of it.
        EXPECT_EQ(&d, &dialogs);
    };
    GaiSetWindowOpen = [&](QWidget* owner, clsComDlg& d) {
        calls.push_back("GaiSet");
        EXPECT_EQ(owner, &w);
        EXPECT_EQ(&d, &dialogs);
        Setting.ConvMode |= ConvGaijiTable;  // what an accepted gaiji window writes
    };
    QTest::mouseClick(w.cmdSuffix, Qt::LeftButton);
    QTest::mouseClick(w.cmdGaijiSetup, Qt::LeftButton);
    // This click unticks the box and greys its button, so the click that follows adds no third
    // entry to calls.
    test::ClickBox(w.chkGaijiConv);
    QTest::mouseClick(w.cmdGaijiSetup, Qt::LeftButton);  // greyed now
    EXPECT_EQ(calls, (std::vector<std::string>{"SfxSet", "GaiSet"}));
    w.close();
    // ConvMode started at 0. The bit written by the hook stays, while the tick made in this window
    // was dropped by closing it, so ConvGaijiChar must not appear.
    EXPECT_EQ(Setting.ConvMode, ConvGaijiTable);
}

TEST_F(SetupWindowTest, OpensBesideItsOpenerAndOnTheScreenFromTheLowerRightCorner) {
    for (bool corner : {false, true}) {
        SCOPED_TRACE(corner ? "corner" : "beside");
        const QRect screen = Screen(opener);
        // In the corner case the opener's origin lies 60 pixels left of and 40 above the screen's
        // last pixel, so a window placed beside it would run off the screen.
        OpenerAt(corner ? screen.bottomRight() - QPoint(60, 40) : QPoint(60, 50));
        fomSetup w(&opener, dialogs);
        Open(w);
        const QRect frame = w.frameGeometry();
        if (corner) {
            EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y();
            // The window is pushed back just far enough: its right and bottom edges lie flush with
            // those of the screen. QRect counts both edges as inside the rectangle, so plain
            // equality is right here.
            EXPECT_EQ(frame.right(), screen.right());
            EXPECT_EQ(frame.bottom(), screen.bottom());
        } else {
            EXPECT_EQ(frame.topLeft(),
                      opener.frameGeometry().topLeft() + QPoint(ChildOffset(w), ChildOffset(w)));
        }
        w.reject();
    }
}

TEST_F(SetupWindowTest, ShowRunsTheWindowModallyOverItsOwner) {
    bool seen = false;
    test::WhenModal<fomSetup>([&](fomSetup* w) {
        seen = w->parentWidget() == &opener && w->isModal();
        QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
    });
    // This call returns only when the window has closed, so the handler that cancels it has to be
    // in place first.
    fomSetupShow(&opener, dialogs);
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace tavlo
