// The main window's widgets: controls and captions, access keys, drops,
// typing, the close callback and the progress display.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "tests/support/TestEnv.h"
#include "tests/ui/UiTestKit.h"
#include "ui/FileDrop.h"
#include "ui/ProgressFrame.h"
#include "ui/UiFonts.h"
#include "ui/fomMain.h"

namespace tavlo {
namespace {

using Signal = void (fomMain::*)();
using DropSignal = void (fomMain::*)(const QStringList&);

// gtest builds a new fixture, and with it a new window, for each TEST_F, so ticks, texts and
// disabled states set in one test never reach the next. Tests that send keys or check visibility
// call Show() first; the others work on the unshown window.
class MainWindowTest : public ::testing::Test {
protected:
    // Waits for activation and not just for showing, because hasFocus() is true only in the active
    // window. A failed ASSERT_TRUE returns from this helper alone: the failure is recorded and the
    // calling test runs on.
    void Show() {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w, test::kWaitMs));
    }
    fomMain w;
};

TEST_F(MainWindowTest, ControlsCarryTheirNamesAndCaptions) {
    // Each row gives the expected name, the control and its caption. The "&" in a caption marks
    // its access key, so "(&O)" answers to Alt+O; changing one of those letters also breaks
    // AccessKeysReachTheirControls.
    test::ExpectControls(w, {
                                {"lblInFile", w.lblInFile, "入力ﾌｧｲﾙ(&I)："},
                                {"txtInFile", w.txtInFile, ""},
                                {"comInFile", w.comInFile, "..."},
                                {"lblOutFile", w.lblOutFile, "出力ﾌｧｲﾙ(&O)："},
                                {"txtOutFile", w.txtOutFile, ""},
                                {"comOutFile", w.comOutFile, "..."},
                                {"Label3", w.Label3, "変換設定："},
                                {"chkTextCnv", w.chkTextCnv, "ﾃｷｽﾄ変換(&T)"},
                                {"chkMBCut", w.chkMBCut, "MacBinary除去(&B)"},
                                {"lblInfolbl", w.lblInfolbl, "内部情報："},
                                {"lblInfo", w.lblInfo, ""},
                                {"picCnvMeta", w.picCnvMeta, ""},
                                {"picCnvSub", w.picCnvSub, ""},
                                {"lblCnvSub", w.lblCnvSub, "0 %"},
                                {"lblCnvSub2", w.lblCnvSub2, "0 %"},
                                {"comTavlo", w.comTavlo, "実行(&E)"},
                                {"comVirsion", w.comVirsion, "設定(&S)"},
                                {"cmdInfo", w.cmdInfo, ""},
                                {"cmdHelp", w.cmdHelp, ""},
                                {"cmdExit", w.cmdExit, "終了(&X)"},
                            });
    EXPECT_EQ(w.windowTitle(), "Tavlo");
    EXPECT_EQ(w.objectName(), "fomMain");
    // The two picture buttons show pictures, and say what they do.
    for (QPushButton* b : {w.cmdInfo, w.cmdHelp}) {
        EXPECT_FALSE(b->icon().pixmap(16, 16).isNull());
        EXPECT_FALSE(b->toolTip().isEmpty());
    }
    EXPECT_EQ(w.lblInfo->font(), FixedFontGet());
}

TEST_F(MainWindowTest, AccessKeysReachTheirControls) {
    Show();
    // Labels hand the focus to their fields; check boxes toggle.
    QTest::keyClick(&w, Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.txtOutFile->hasFocus(); }, test::kWaitMs));
    QTest::keyClick(&w, Qt::Key_I, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.txtInFile->hasFocus(); }, test::kWaitMs));
    QTest::keyClick(&w, Qt::Key_T, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.chkTextCnv->isChecked(); }, test::kWaitMs));
    QTest::keyClick(&w, Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.chkMBCut->isChecked(); }, test::kWaitMs));

    const std::pair<Qt::Key, Signal> buttons[] = {{Qt::Key_E, &fomMain::comTavlo_Click},
                                                  {Qt::Key_S, &fomMain::comVirsion_Click},
                                                  {Qt::Key_X, &fomMain::cmdExit_Click}};
    for (const auto& [key, signal] : buttons) {
        SCOPED_TRACE(key);
        // The spy has to exist before the key is pressed, and a new one for each button starts its
        // count at zero.
        QSignalSpy spy(&w, signal);
        QTest::keyClick(&w, key, Qt::AltModifier);
        // An access key makes a Qt button play an animated click, which emits clicked after a
        // short delay, so the count is polled and not read at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return spy.count() == 1; }, test::kWaitMs));
    }
}

TEST_F(MainWindowTest, ClicksAndDoubleClicksAreSignals) {
    Show();
    const std::pair<QPushButton*, Signal> buttons[] = {
        {w.comInFile, &fomMain::comInFile_Click}, {w.comOutFile, &fomMain::comOutFile_Click},
        {w.comTavlo, &fomMain::comTavlo_Click},   {w.comVirsion, &fomMain::comVirsion_Click},
        {w.cmdInfo, &fomMain::cmdInfo_Click},     {w.cmdHelp, &fomMain::cmdHelp_Click},
        {w.cmdExit, &fomMain::cmdExit_Click},
    };
    // mouseClick delivers press and release before it returns, so here the count can be read
    // straight away, unlike after the access keys above.
    for (const auto& [button, signal] : buttons) {
        SCOPED_TRACE(button->objectName().toStdString());
        QSignalSpy spy(&w, signal);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(spy.count(), 1);
    }
    // The exit button only reports; closing is the window logic's call.
    EXPECT_TRUE(w.isVisible());

    const std::pair<QLabel*, Signal> labels[] = {{w.lblInfo, &fomMain::lblInfo_DblClick},
                                                 {w.lblInfolbl, &fomMain::lblInfolbl_DblClick}};
    for (const auto& [label, signal] : labels) {
        SCOPED_TRACE(label->objectName().toStdString());
        QSignalSpy spy(&w, signal);
        QTest::mouseDClick(label, Qt::LeftButton);
        EXPECT_EQ(spy.count(), 1);
    }
}

TEST_F(MainWindowTest, DropsOnFieldsAndLabelsGiveNativePaths) {
    // The kanji and the space in these names would come back percent-encoded if a dropped URL were
    // passed on undecoded; "memo" covers a name without an extension.
    const std::string dir = test::FreshDir("drops");
    QStringList three;
    for (const char* name : {"議事録.bin", "memo", "写真 1.pict"}) {
        test::WriteFile(dir + "/" + name, "x");
        three << QString::fromStdString(dir + "/" + name);
    }
    const std::pair<QWidget*, DropSignal> targets[] = {
        {w.txtInFile, &fomMain::txtInFile_OLEDragDrop},
        {w.txtOutFile, &fomMain::txtOutFile_OLEDragDrop},
        {w.lblInFile, &fomMain::lblInFile_OLEDragDrop},
        {w.lblOutFile, &fomMain::lblOutFile_OLEDragDrop},
    };
    for (const auto& [target, signal] : targets) {
        SCOPED_TRACE(target->objectName().toStdString());
        // One file, then all three. The comparison of the lists below covers number, order and
        // spelling, so a drop must arrive as one signal with the paths in the order dragged.
        for (const QStringList& files : {QStringList{three.first()}, three}) {
            QSignalSpy spy(&w, signal);
            EXPECT_TRUE(test::DropFiles(target, files));
            // ASSERT and not EXPECT, since at(0) on an empty spy would be out of range.
            ASSERT_EQ(spy.count(), 1);
            EXPECT_EQ(spy.at(0).at(0).toStringList(), files);
        }
    }
    // Text shows no sign of any drop: what a drop does is the logic's call.
    EXPECT_EQ(w.txtInFile->text(), "");
}

TEST_F(MainWindowTest, DropsWithoutLocalFilesAndDisabledFields) {
    // Only web addresses: taken, with no paths, so the logic can ignore it.
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.com/a.bin"))});
    QSignalSpy spyIn(&w, &fomMain::txtInFile_OLEDragDrop);
    EXPECT_TRUE(test::DropMime(w.txtInFile, web));
    ASSERT_EQ(spyIn.count(), 1);
    EXPECT_TRUE(spyIn.at(0).at(0).toStringList().isEmpty());

    // Dragged plain text is refused and never typed into the field.
    QMimeData text;
    text.setText(QStringLiteral("/home/user/a.bin"));
    EXPECT_FALSE(test::DropMime(w.txtInFile, text));
    // Still the one signal from the web drop above; the refused text added none.
    EXPECT_EQ(spyIn.count(), 1);
    EXPECT_EQ(w.txtInFile->text(), "");

    // A disabled field takes no drop; its label still reports one, for the
    // logic to decide on.
    const std::string dir = test::FreshDir("disabled");
    test::WriteFile(dir + "/a.bin", "x");
    const QStringList files{QString::fromStdString(dir + "/a.bin")};
    w.AllEnabled(false);
    // Both spies are set before either drop, so a drop on the disabled field that found its way to
    // the label would show up as a second label signal.
    QSignalSpy spyOut(&w, &fomMain::txtOutFile_OLEDragDrop);
    QSignalSpy spyLabel(&w, &fomMain::lblOutFile_OLEDragDrop);
    EXPECT_FALSE(test::DropFiles(w.txtOutFile, files));
    EXPECT_TRUE(test::DropFiles(w.lblOutFile, files));
    EXPECT_EQ(spyOut.count(), 0);
    EXPECT_EQ(spyLabel.count(), 1);
}

TEST_F(MainWindowTest, OnlyTheUsersEditingIsAChange) {
    Show();
    QSignalSpy change(&w, &fomMain::txtInFile_Change);
    QSignalSpy outChange(&w, &fomMain::txtOutFile_Change);
    w.txtInFile->setFocus();
    test::TypeText(w.txtInFile, QStringLiteral("/tmp/議事録"));
    EXPECT_EQ(w.txtInFile->text(), "/tmp/議事録");
    // One signal for each typed character: five for "/tmp/" and three for the kanji.
    EXPECT_EQ(change.count(), 8);

    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("ﾌｧｲﾙ"));
    QApplication::sendEvent(w.txtInFile, &commit);
    EXPECT_EQ(w.txtInFile->text(), "/tmp/議事録ﾌｧｲﾙ");
    // An input method commits its text as one edit, so four characters add one signal: 8 + 1 = 9,
    // not 12.
    EXPECT_EQ(change.count(), 9);

    // The logic's own settings make no change event.
    w.txtInFile->setText(QStringLiteral("/tmp/other"));
    // QLineEdit emits textChanged for setText but textEdited only for the user's editing.
    // Forwarding the former would raise both counts here.
    w.txtOutFile->setText(QStringLiteral("/tmp/out"));
    EXPECT_EQ(change.count(), 9);
    EXPECT_EQ(outChange.count(), 0);
    w.txtOutFile->setFocus();
    // Shows that the output field's signal is connected, so the zero just above means silence and
    // not a missing connection.
    QTest::keyClicks(w.txtOutFile, "x");
    EXPECT_EQ(outChange.count(), 1);
}

TEST_F(MainWindowTest, FieldsTakeTextsLongerThan32767Characters) {
    QString list;
    // Goes past 32767, the default maximum length of a QLineEdit. Each entry is numbered with the
    // length so far, which makes every entry different: the first is 23 characters long and
    // numbered 0, the second is numbered 23.
    while (list.size() <= 40000)
        list += QStringLiteral("\"/home/user/議事録 %1.bin\",").arg(list.size());
    for (FileDropLineEdit* field : {w.txtInFile, w.txtOutFile}) {
        field->setText(list);
        EXPECT_EQ(field->text(), list);
        field->end(false);
        // insert() obeys the maximum length as typing does, so a field that was already full would
        // drop this text.
        field->insert(QStringLiteral("\"/last.bin\""));
        EXPECT_EQ(field->text(), list + "\"/last.bin\"");
    }
}

TEST_F(MainWindowTest, EveryWayOfClosingAsksTheUnloadHandler) {
    Show();
    int asked = 0;
    bool mayClose = false;
    // The handler captures mayClose by reference, so changing the variable later changes the
    // answer without setting a new handler. True lets the window close, false keeps it open.
    w.UnloadHandler = [&] {
        ++asked;
        return mayClose;
    };
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    // The window manager's close box.
    QCloseEvent byDesktop;
    // Sent to the QWindow, the way a close request from the desktop arrives, and not through
    // QWidget::close(). It must reach the same handler, which brings the count to two.
    QApplication::sendEvent(w.windowHandle(), &byDesktop);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(asked, 2);

    mayClose = true;
    QApplication::sendEvent(w.windowHandle(), &byDesktop);
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(w.isVisible());

    // Once the logic has decided, the window goes without another question.
    mayClose = false;
    // Closing has merely hidden the window, which the fixture still owns, so it can be shown
    // again. With mayClose false, a CloseForGood() that asked the handler would raise the count
    // and leave the window visible.
    Show();
    w.CloseForGood();
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(MainWindowTest, ActivationAndTicksAreSignals) {
    // Set before Show(), or the first activation would be missed. The count is checked as at least
    // one because a window may be activated more than once.
    QSignalSpy activated(&w, &fomMain::Form_Activate);
    Show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return activated.count() >= 1; }, test::kWaitMs));

    QSignalSpy ticked(&w, &fomMain::chkMBCut_Click);
    QTest::mouseClick(w.chkMBCut, Qt::LeftButton);
    w.chkMBCut->setChecked(false);  // the logic's own setting: no signal
    ASSERT_EQ(ticked.count(), 1);
    // The signal carries the state after the click: the box started unticked, so the click reports
    // true.
    EXPECT_EQ(ticked.at(0).at(0).toBool(), true);
}

TEST_F(MainWindowTest, ProgressDisplayTakesTheInformationLinesPlace) {
    Show();
    EXPECT_TRUE(w.lblInfo->isVisible());
    EXPECT_FALSE(w.picCnvMeta->isVisible());
    w.ProgressVisibleSet(true);
    // The test hides the information line itself after showing the frame. A hidden widget keeps
    // its geometry, so the two rectangles can still be compared.
    w.lblInfo->hide();
    EXPECT_TRUE(w.picCnvMeta->isVisible());
    EXPECT_EQ(w.picCnvMeta->geometry(), w.lblInfo->geometry());

    const int inner = w.ProgressFrameWidth();
    // The width offered for the bar is the inside of the frame without its border, so a bar set to
    // this value fills the frame exactly.
    EXPECT_EQ(inner, w.picCnvMeta->contentsRect().width());
    EXPECT_GT(inner, 100);
    w.ProgressBarWidthSet(inner / 2);
    EXPECT_EQ(w.picCnvSub->width(), inner / 2);
    EXPECT_EQ(w.picCnvSub->geometry().left(), w.picCnvMeta->contentsRect().left());
    // A width beyond the inside is clamped: inner + 50 still gives a bar of inner pixels.
    w.ProgressBarWidthSet(inner + 50);
    EXPECT_EQ(w.picCnvSub->width(), inner);
    // The second figure lies exactly over the first, seen through the bar.
    EXPECT_EQ(w.lblCnvSub2->mapToGlobal(QPoint()), w.lblCnvSub->mapToGlobal(QPoint()));
    // Position is compared in global coordinates above, which holds whatever the parents of the
    // two labels are; with equal sizes as well, the figures coincide.
    EXPECT_EQ(w.lblCnvSub2->size(), w.lblCnvSub->size());
    w.ProgressTextSet(QStringLiteral(" 50 %"));
    w.ProgressText2Set(QStringLiteral(" 50 %"));
    EXPECT_EQ(w.lblCnvSub->text(), " 50 %");
    EXPECT_EQ(w.lblCnvSub2->text(), " 50 %");
    // The window keeps its size whichever of the two is shown.
    const QSize size = w.size();
    w.ProgressVisibleSet(false);
    w.lblInfo->show();
    // Showing and hiding only post the layout requests. They have to be processed before the size
    // is compared, or a resize still waiting would go unnoticed.
    QApplication::processEvents();
    EXPECT_EQ(w.size(), size);
}

TEST_F(MainWindowTest, AllEnabledAndTheBusyPointer) {
    w.AllEnabled(false);
    // The type is spelled out because the list mixes several widget classes, from which no common
    // element type can be deduced.
    for (QWidget* c : std::initializer_list<QWidget*>{
             w.txtInFile, w.comInFile, w.chkTextCnv, w.chkMBCut, w.txtOutFile, w.comOutFile,
             w.comVirsion, w.cmdHelp, w.cmdInfo, w.comTavlo, w.cmdExit})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    // The labels stay enabled, so drops on them still reach the logic.
    EXPECT_TRUE(w.lblInFile->isEnabled());
    EXPECT_TRUE(w.lblOutFile->isEnabled());
    w.AllEnabled(true);
    EXPECT_TRUE(w.txtInFile->isEnabled());
    EXPECT_TRUE(w.cmdExit->isEnabled());

    w.BusyPointerSet(true);
    EXPECT_EQ(w.cursor().shape(), Qt::WaitCursor);
    // A line edit has a cursor of its own, the I-beam, so setting the window's cursor alone would
    // not show over the field. Afterwards the I-beam has to come back, not the window's arrow.
    EXPECT_EQ(w.txtInFile->cursor().shape(), Qt::WaitCursor);
    w.BusyPointerSet(false);
    EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(w.txtInFile->cursor().shape(), Qt::IBeamCursor);
}

}  // namespace
}  // namespace tavlo
