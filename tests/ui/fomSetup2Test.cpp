// The detail-settings window: controls and captions, the field in the
// option's caption, field lengths, what opening shows, the sub-folder and
// replacement-field chains, the field's colours, the refusals of "戻る" and
// the clamps, cancelling, long stored values, and the scroll-to-start rule.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include "tests/ui/SettingsWindowKit.h"
#include "tests/ui/UiTestKit.h"
#include "ui/GapRadioButton.h"
#include "ui/LimitedLineEdit.h"
#include "ui/UiFonts.h"
#include "ui/fomSetup2.h"

namespace tavlo {
namespace {

// The tests share one pattern: fill Setting, build and open the window, work its controls, then
// compare Setting with what "戻る" or cancelling should leave. Setting must be filled before the
// window is built, since the controls are loaded from it.
class DetailWindowTest : public test::SettingsWindowFixture {
protected:
    // Presses "戻る" and returns the text of the message box it shows, if any.
    static QString ExitMessage(fomSetup2& w) {
        QString shown;
        // Set up before the click, because the message box has to be answered while mouseClick is
        // still running; otherwise the click would not return. The callback returns false to be
        // tried again and true when it is finished. If no box comes up, the text stays empty,
        // which callers read as accepted.
        test::WhenModalWidget([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box) return modal != &w;  // not yet; or some other window
            shown = box->text();
            EXPECT_EQ(box->icon(), QMessageBox::Warning);
            box->button(QMessageBox::Ok)->click();
            return true;
        });
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
        return shown;
    }
    // Replaces the text by way of key events, so the field's typing limits apply, which setText
    // might bypass. An empty text needs the Delete key: typing nothing would leave the selected
    // old text in place.
    static void Retype(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        else
            test::TypeText(field, text);
    }
};

TEST_F(DetailWindowTest, ControlsCarryTheirNamesCaptionsAndLengths) {
    fomSetup2 w(&opener);
    // The run of blanks in the caption of optFNChg_1 is part of the layout: it makes the gap in
    // which txtFNCChar stands, checked further down.
    test::ExpectControls(
        w, {
               {"Label3", w.Label3, "ファイルの調査サイズ："},
               {"txtChkSize", w.txtChkSize, ""},
               {"Label4", w.Label4, "Byte  (0=制限無し)"},
               {"Label1", w.Label1, "バイナリ含有許可："},
               {"txtBinRate", w.txtBinRate, ""},
               {"Label2", w.Label2, "％　以下はテキストファイル"},
               {"chkConvMode", w.chkConvMode, "テキストファイルの場合は終端に EOF を付加する"},
               {"chkSelDir", w.chkSelDir, "フォルダ選択を有効にする"},
               {"chkSubDir", w.chkSubDir, "サブフォルダも検索する"},
               {"Frame1", w.Frame1, "ファイル名に使用できない文字の変換規則"},
               {"optFNChg_1", w.optFNChg_1, "文字       に変換する"},
               {"txtFNCChar", w.txtFNCChar, ""},
               {"optFNChg_0", w.optFNChg_0, "全角に変換する"},
               {"fraOutCode", w.fraOutCode, "出力コード"},
               {"optOutCode_0", w.optOutCode[0], "シフトJIS (CR LF)"},
               {"optOutCode_1", w.optOutCode[1], "UTF-8 (LF)"},
               {"optOutCode_2", w.optOutCode[2], "UTF-8 (CR LF)"},
               {"optOutCode_3", w.optOutCode[3], "UTF-8 BOM付き (CR LF)"},
               {"cmdExit", w.cmdExit, "戻る"},
               {"cmdCancel", w.cmdCancel, "キャンセル"},
           });
    EXPECT_EQ(w.windowTitle(), "Tavlo 詳細設定");
    EXPECT_EQ(w.objectName(), "fomSetup2");
    EXPECT_TRUE(w.isModal());
    EXPECT_TRUE(w.cmdExit->isDefault());
    EXPECT_EQ(w.txtFNCChar->font().family(), FixedFontGet().family());
    Setting.ConvMode = ConvFNChar;  // the replacement field usable
    Open(w);
    // The field stands in the blanks of its option's caption.
    EXPECT_EQ(w.txtFNCChar->parentWidget(), w.optFNChg_1);
    const QRect gap = w.optFNChg_1->GapRect();
    // The field must lie wholly inside the gap and still be at least as wide as four underscores
    // in its own font, so a change of font or caption can break either check.
    EXPECT_TRUE(gap.contains(w.txtFNCChar->geometry())) << gap.width();
    EXPECT_GE(w.txtFNCChar->width(), QFontMetrics(w.txtFNCChar->font()).horizontalAdvance("____"));

    // What typing can put in each field.
    struct Length {
        LimitedLineEdit* field;
        int chars;
    } lengths[] = {{w.txtChkSize, 8}, {w.txtBinRate, 3}, {w.txtFNCChar, 255}};
    for (const Length& l : lengths) {
        l.field->setFocus();
        l.field->selectAll();
        // 300 digits exceed the longest limit, 255, so each field must cut the typing off at
        // exactly its own length: 8, 3 or 255 characters.
        QTest::keyClicks(l.field, QString(300, QLatin1Char('9')));
        EXPECT_EQ(l.field->text().size(), l.chars) << qPrintable(l.field->objectName());
    }
    w.reject();
}

// The output code's options: the stored one is chosen; the keyboard reaches
// the group after the replacement options and moves within it with the
// arrow keys, the space bar choosing; "戻る" stores the choice.
TEST_F(DetailWindowTest, TheOutputCodeIsChosenByMouseOrKeyboard) {
    Setting.OutCode = 1;
    fomSetup2 w(&opener);
    Open(w);
    // The index of a button is the value stored for it, so OutCode 1 ticks the second button and
    // no other.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w.optOutCode[i]->isChecked(), i == 1) << i;
    w.optFNChg_0->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Gives the index of the output-code button that has the focus, or -1 if the focus is
    // elsewhere.
    const auto focused = [&w] {
        for (int i = 0; i < 4; ++i)
            if (QApplication::focusWidget() == w.optOutCode[i]) return i;
        return -1;
    };
    const int reached = focused();
    ASSERT_NE(reached, -1) << "Tab after the replacement options reaches the output code";
    // The test does not fix which button Tab lands on. It takes that one as its start and asks
    // that Down move to a different button of the group.
    QTest::keyClick(w.optOutCode[reached], Qt::Key_Down);
    const int moved = focused();
    ASSERT_NE(moved, -1);
    EXPECT_NE(moved, reached);
    // Space must leave the button ticked whether or not the arrow key has ticked it already.
    QTest::keyClick(w.optOutCode[moved], Qt::Key_Space);
    EXPECT_TRUE(w.optOutCode[moved]->isChecked());
    QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    EXPECT_EQ(Setting.OutCode, moved);

    // A second window, loaded from the record the first one stored, covers the same path with the
    // mouse.
    fomSetup2 again(&opener);
    Open(again);
    QTest::mouseClick(again.optOutCode[3], Qt::LeftButton);
    QTest::mouseClick(again.cmdExit, Qt::LeftButton);
    EXPECT_EQ(Setting.OutCode, 3);
}

TEST_F(DetailWindowTest, OpeningShowsTheRecord) {
    struct Case {
        const char* what;
        // The two modes are what the record holds; the flags after them are what the window must
        // show. In the second case the record has FileSubDir without FileSelDir, so the sub-folder
        // box is neither ticked nor enabled. In the third, FileSelDir alone leaves it enabled but
        // unticked.
        int16_t fileMode, convMode;
        bool selDir, subDir, subDirEnabled, text;
    } cases[] = {
        {"folders with sub-folders, full-width forms", FileSelDir | FileSubDir, 0, true, true, true,
         false},
        {"sub-folders without folders: unticked and greyed", FileSubDir, ConvFNChar, false, false,
         false, true},
        {"folders alone", FileSelDir, ConvFNChar | ConvEof, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Setting.FileMode = c.fileMode;
        Setting.ConvMode = c.convMode;
        Setting.ChkSize = 20000;
        Setting.BinRate = 5;
        Setting.FNCChar = "ー";
        fomSetup2 w(&opener);
        Open(w);
        EXPECT_EQ(w.txtChkSize->text(), "20000");
        EXPECT_EQ(w.txtBinRate->text(), "5");
        EXPECT_EQ(w.chkConvMode->isChecked(), (c.convMode & ConvEof) != 0);
        EXPECT_EQ(w.chkSelDir->isChecked(), c.selDir);
        EXPECT_EQ(w.chkSubDir->isChecked(), c.subDir);
        EXPECT_EQ(w.chkSubDir->isEnabled(), c.subDirEnabled);
        EXPECT_EQ(w.optFNChg_1->isChecked(), c.text);
        EXPECT_EQ(w.optFNChg_0->isChecked(), !c.text);
        EXPECT_EQ(w.txtFNCChar->isEnabled(), c.text);
        // The replacement text is shown in every case, also where the full-width option has
        // disabled its field.
        EXPECT_EQ(w.txtFNCChar->text(), "ー");
        w.reject();
    }
}

TEST_F(DetailWindowTest, UntickingFoldersUnticksAndGreysSubFolders) {
    Setting.FileMode = FileSelDir | FileSubDir;
    fomSetup2 w(&opener);
    Open(w);
    test::ClickBox(w.chkSelDir);
    EXPECT_FALSE(w.chkSubDir->isChecked());
    EXPECT_FALSE(w.chkSubDir->isEnabled());
    test::ClickBox(w.chkSelDir);
    // Ticking folders again gives the sub-folder box back its use but not its old tick, so the
    // record ends with FileSelDir alone.
    EXPECT_FALSE(w.chkSubDir->isChecked());
    EXPECT_TRUE(w.chkSubDir->isEnabled());
    // Return presses the default button, "戻る", so the settings are stored without a mouse click.
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(Setting.FileMode, FileSelDir);
}

TEST_F(DetailWindowTest, FullWidthGreysTheFieldInButtonFaceWithItsTextAndStoresTheText) {
    // ConvJisEuc is a bit this test never changes through a control. It must survive the saving,
    // while ConvFNChar is cleared by the choice of full-width forms.
    Setting.ConvMode = ConvFNChar | ConvJisEuc;
    Setting.FNCChar = "_";
    fomSetup2 w(&opener);
    Open(w);
    const QPalette app = QApplication::palette();
    // The colour the field shows, just inside its frame, away from the text.
    const auto shownBack = [&w] {
        const QImage image = w.txtFNCChar->grab().toImage();
        return image.pixelColor(image.width() - 5, image.height() / 2);
    };
    EXPECT_EQ(w.txtFNCChar->palette().color(QPalette::Base), app.color(QPalette::Base));
    EXPECT_EQ(shownBack(), app.color(QPalette::Base));
    // Typed while the field is still enabled. The text must outlast both switches of the option
    // and be stored at the end, though full-width forms are chosen by then.
    Retype(w.txtFNCChar, QStringLiteral("＃"));
    test::ClickBox(w.optFNChg_0);
    EXPECT_FALSE(w.txtFNCChar->isEnabled());
    EXPECT_EQ(w.txtFNCChar->text(), "＃");
    EXPECT_EQ(w.txtFNCChar->palette().color(QPalette::Base), app.color(QPalette::Button));
    EXPECT_EQ(shownBack(), app.color(QPalette::Button));
    test::ClickBox(w.optFNChg_1);
    EXPECT_TRUE(w.txtFNCChar->isEnabled());
    EXPECT_EQ(shownBack(), app.color(QPalette::Base));
    test::ClickBox(w.optFNChg_0);
    QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(Setting.ConvMode, ConvJisEuc);
    EXPECT_EQ(Setting.FNCChar, "＃");
    EXPECT_TRUE(StoredKeys().isEmpty());  // in memory only
}

TEST_F(DetailWindowTest, ExitChecksInOrderRefusesWithTheMessageAndClamps) {
    struct Case {
        // The rows fix the order of the checks: replacement, size, rate. In the first row all
        // three entries are wrong and the message is about "?"; in the third, 99 is reported
        // before "x". Accepted numbers are clamped: size -1 becomes 0, rate 250 becomes 100 and
        // rate -3 becomes 0. An empty replacement is allowed, an empty size is not.
        QString fnc, chkSize, binRate;
        QString message;  // empty: accepted
        // Compared for accepted rows only; the zeros in refused rows are fillers.
        int32_t chkSizeStored;
        int16_t binRateStored;
    } cases[] = {
        {"?", "50", "x", "代用文字には \\ / : * ? \" < > は使用できません。", 0, 0},
        {"<", "10000", "3", "代用文字には \\ / : * ? \" < > は使用できません。", 0, 0},
        {"_", "99", "x", "ﾌｧｲﾙの調査ｻｲｽﾞが少な過ぎます。100 Byte 以上に設定して下さい。", 0, 0},
        {"_", "", "3",
         "ﾌｧｲﾙの調査ｻｲｽﾞが正しくありません。0 (制限無し) か 100 Byte 以上の数値を設定して下さい。",
         0, 0},
        {"_", "100", "5%",
         "ﾊﾞｲﾅﾘ含有許可が正しくありません。0 から 100 までの数値を設定して下さい。", 0, 0},
        {"", "-1", "250", "", 0, 100},
        {"(", "100", "-3", "", 100, 0},
        {"|", "0", "0", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.fnc + " " + c.chkSize + " " + c.binRate));
        // Each row starts from a fresh record, since an accepted row has changed it. 4321 and 9
        // occur in no row, so finding them afterwards proves that nothing was written.
        Setting = SettingRecord{};
        Setting.ConvMode = ConvFNChar;
        Setting.ChkSize = 4321;
        Setting.BinRate = 9;
        fomSetup2 w(&opener);
        Open(w);
        Retype(w.txtFNCChar, c.fnc);
        Retype(w.txtChkSize, c.chkSize);
        Retype(w.txtBinRate, c.binRate);
        // Adds a change that is valid by itself. A refusal must hold this one back too, so ConvEof
        // may appear in the record only after acceptance.
        test::ClickBox(w.chkConvMode);
        EXPECT_EQ(ExitMessage(w), c.message);
        if (c.message.isEmpty()) {
            EXPECT_EQ(w.result(), QDialog::Accepted);
            EXPECT_EQ(Setting.ChkSize, c.chkSizeStored);
            EXPECT_EQ(Setting.BinRate, c.binRateStored);
            EXPECT_EQ(Setting.FNCChar, c.fnc.toStdString());
            EXPECT_EQ(Setting.ConvMode, ConvFNChar | ConvEof);
            continue;
        }
        // Open, nothing written, the field at fault focused for correcting.
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(Setting.ChkSize, 4321);
        EXPECT_EQ(Setting.BinRate, 9);
        // "_" is the default of a fresh SettingRecord, as this test sets no other.
        EXPECT_EQ(Setting.FNCChar, "_");
        EXPECT_EQ(Setting.ConvMode, ConvFNChar);
        // The start of the message tells which field was refused, so the table needs no column for
        // it.
        const QWidget* fault = c.message.startsWith("代用")   ? w.txtFNCChar
                               : c.message.startsWith("ﾌｧｲﾙ") ? w.txtChkSize
                                                              : w.txtBinRate;
        EXPECT_EQ(w.focusWidget(), fault);
        w.reject();
    }
}

TEST_F(DetailWindowTest, CancelEscAndTheCloseBoxChangeNothing) {
    for (const test::CloseWay& way : test::kCloseWays) {
        SCOPED_TRACE(way.what);
        Setting = SettingRecord{};
        // FileSubDir without FileSelDir opens with the sub-folder box unticked, so storing the
        // window's state would lose the bit. Finding it afterwards shows that no writing took
        // place.
        Setting.FileMode = FileSubDir;  // kept, since nothing is written
        Setting.ConvMode = ConvFNChar;
        fomSetup2 w(&opener);
        Open(w);
        // Both entries are ones "戻る" would accept, so the unchanged record is due to the
        // cancelling and not to a refusal.
        Retype(w.txtChkSize, "0");
        Retype(w.txtBinRate, "50");
        test::ClickBox(w.chkSelDir);
        test::ClickBox(w.optFNChg_0);
        w.txtChkSize->setFocus();
        way.close(w, w.cmdCancel);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.result(), QDialog::Rejected);
        // 10000 and 3 are the defaults of the fresh record.
        EXPECT_EQ(Setting.ChkSize, 10000);
        EXPECT_EQ(Setting.BinRate, 3);
        EXPECT_EQ(Setting.FileMode, FileSubDir);
        EXPECT_EQ(Setting.ConvMode, ConvFNChar);
    }
}

TEST_F(DetailWindowTest, StoredValuesLongerThanTheFieldsAreShownWholeAndKept) {
    Setting.ChkSize = 123456789;  // nine characters in an eight-character field
    Setting.FNCChar = std::string(300, '-');
    fomSetup2 w(&opener);
    Open(w);
    // A plain QLineEdit with a maximum length of 8 would cut the loaded value to "12345678", and
    // "戻る" would then store the shortened number. The limit must therefore act on typing and not
    // on loading.
    EXPECT_EQ(w.txtChkSize->text(), "123456789");
    EXPECT_EQ(w.txtFNCChar->text().size(), 300);
    QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    EXPECT_EQ(Setting.ChkSize, 123456789);
    EXPECT_EQ(Setting.FNCChar, std::string(300, '-'));

    // The user can shorten such a text, not lengthen it.
    fomSetup2 again(&opener);
    Open(again);
    again.txtChkSize->setFocus();
    again.txtChkSize->end(false);
    // The text is already over the limit, so this digit is dropped.
    QTest::keyClicks(again.txtChkSize, "1");
    EXPECT_EQ(again.txtChkSize->text(), "123456789");
    QTest::keyClick(again.txtChkSize, Qt::Key_Backspace);
    QTest::keyClick(again.txtChkSize, Qt::Key_Backspace);
    // Two backspaces have left "1234567". The first 5 fills the eighth place and the second is
    // dropped, giving "12345675".
    QTest::keyClicks(again.txtChkSize, "55");
    EXPECT_EQ(again.txtChkSize->text(), "12345675");
    again.reject();
}

TEST_F(DetailWindowTest, AfterEachChangeTheReplacementShowsItsStartAsFarAsTheCaretAllows) {
    Setting.ConvMode = ConvFNChar;
    // Sixty of a wide letter, to make the text longer than the field and force it to scroll.
    Setting.FNCChar = std::string(60, 'w');
    fomSetup2 w(&opener);
    Open(w);
    QLineEdit* f = w.txtFNCChar;
    // Where the caret is drawn, in the field's coordinates.
    const auto CaretX = [](QLineEdit* e) {
        return e->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    };
    // QLineEdit works out its scroll position while painting, so each step needs a real repaint
    // before the caret's place means anything.
    const auto settle = [f] {
        f->repaint();
        QApplication::processEvents();
    };
    // Opening shows the start.
    EXPECT_EQ(f->cursorPosition(), 0);
    f->setFocus();
    // Scrolled to the end, then back to the third character: QLineEdit keeps
    // the field scrolled as far as it was, the start out of view.
    f->end(false);
    settle();
    // From 60 down to 3, one key at a time with a repaint after each, so that the field scrolls no
    // further than each step needs.
    for (int i = 0; i < 57; ++i) {
        QTest::keyClick(f, Qt::Key_Left);
        settle();
    }
    ASSERT_EQ(f->cursorPosition(), 3);
    const int caretX = CaretX(f);
    // Three letters stand before the caret. With the start in view it would be drawn at least
    // three letter widths in; less than two proves that the start is scrolled out.
    EXPECT_LT(caretX, QFontMetrics(f->font()).horizontalAdvance("ww"));
    // A change there scrolls the start back into view, the caret kept.
    QTest::keyClicks(f, "x");
    settle();
    EXPECT_EQ(f->cursorPosition(), 4);
    // The text now begins "wwwx" with the caret after the x, so a caret beyond three widths of "w"
    // means that the first letter is in view again.
    EXPECT_GT(CaretX(f), QFontMetrics(f->font()).horizontalAdvance("www"));
    w.reject();
}

}  // namespace
}  // namespace tavlo
