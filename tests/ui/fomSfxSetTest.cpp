// The extension list window bound to its logic: controls, the list in the
// fixed-pitch font, adding and changing through the edit window, deleting,
// moving, sorting and resetting with the questions answered both ways,
// accepting and cancelling by keys and buttons, and resizing with the
// stored size.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "settings/Setting.h"
#include "suffix/SfxSetForm.h"
#include "suffix/SuffixTable.h"
#include "tests/ui/SettingsWindowKit.h"
#include "tests/ui/UiTestKit.h"
#include "ui/UiFonts.h"
#include "ui/WidgetPlacement.h"
#include "ui/fomSfxEdit.h"
#include "ui/fomSfxSet.h"

namespace tavlo {
namespace {

using test::WhenModal;

// Its extension is too wide for the list column, which shows it cut as "テキス～", and its full-width
// characters put the alignment of the columns to the test.
const SuffixEntry kJapanese{"テキスト文書", "TEXT", "Jedt", "日本語の文書"};

// A message box as it was shown, answered with `answer`.
struct BoxSeen {
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Only prepares the answer; the box is opened by whatever the caller does next. So it has to be
// called before that click or key, and seen must live until the box has been answered.
void AnswerBox(BoxSeen& seen, QMessageBox::StandardButton answer) {
    WhenModal<QMessageBox>([&seen, answer](QMessageBox* box) {
        // The default button is turned from a pointer into its enum value, so that it can still be
        // compared when the box is gone.
        seen = {box->text(), box->icon(), box->standardButtons(),
                box->standardButton(box->defaultButton())};
        box->button(answer)->click();
    });
}

// The edit window, filled in and accepted; or, with nothing, cancelled by Esc.
struct EditSeen {
    QString caption;
    SuffixEntry shown;
    QPoint pos;
};

// The entry to type is captured by value because the handler runs later, when a temporary passed
// by the caller no longer exists. The caller's seen is captured by reference and has to outlive
// the edit window.
void AnswerEdit(EditSeen& seen, std::optional<SuffixEntry> typed) {
    WhenModal<fomSfxEdit>([&seen, typed](fomSfxEdit* e) {
        // Recorded before anything is typed, so that shown holds what the window was opened with.
        seen = {e->windowTitle(), e->Typed(), e->pos()};
        if (!typed) {
            QTest::keyClick(e, Qt::Key_Escape);
            return;
        }
        e->txtSuffix->setText(QString::fromStdString(typed->Suffix));
        e->txtType->setText(QString::fromStdString(typed->Type));
        e->txtCreater->setText(QString::fromStdString(typed->Creator));
        e->txtDescription->setText(QString::fromStdString(typed->Description));
        QTest::keyClick(e->txtDescription, Qt::Key_Return);  // 戻る is the default
    });
}

// The window works on three globals: Setting, SuffixTableCurrent and SuffixTableChanged. SetUp
// puts them in a known state; the window then edits a working copy and writes back to them only
// when it is accepted, apart from its size, which is stored on cancelling too.
class SfxSetWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Setting;
        SuffixTableDefault(SuffixTableCurrent);
        SuffixTableChanged = false;
        // Bit 0x0040 is set in this value, and the window then opens with optAutoSfx chosen. The
        // other bits are there to show that accepting leaves them alone.
        Setting.FileMode = 0x0075;
        // Zero means that no size has been stored, so the window opens at its design size.
        Setting.SfxSetWidth = 0;
        Setting.SfxSetHeight = 0;
    }
    void TearDown() override {
        Setting = saved_;
        // The table is emptied and not restored, since SetUp fills it with the defaults again
        // before the next test.
        SuffixTableCurrent.clear();
        SuffixTableChanged = false;
    }
    // The window the list is opened from, shown.
    static void OwnerShow(QWidget& owner) {
        owner.move(20, 30);
        owner.resize(300, 200);
        owner.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner, test::kWaitMs));
    }
    // Opens the window as the settings window does, without waiting for it.
    void Open(fomSfxSet& w) {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, test::kWaitMs));
    }
    static void Select(fomSfxSet& w, int row) {
        w.lstSuffix->setCurrentRow(row);
        // Checks that the logic behind the window has followed the list, because the buttons act
        // on the row selected in that state.
        ASSERT_EQ(w.Form().State().Selected, row);
    }
    static QString Line(fomSfxSet& w, int row) { return w.lstSuffix->item(row)->text(); }
    // Edits to accept or discard: the first entry deleted, "追加しない" chosen.
    static void DeleteFirstAndChooseNone(fomSfxSet& w) {
        Select(w, 0);
        BoxSeen seen;
        AnswerBox(seen, QMessageBox::Ok);
        QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
        // On accepting, this choice clears bit 0x0040 of FileMode.
        QTest::mouseClick(w.optAutoSfxOff, Qt::LeftButton);
    }

    SettingRecord saved_;
};

TEST_F(SfxSetWindowTest, ControlsCarryTheirNamesCaptionsAndFonts) {
    fomSfxSet w;
    Open(w);
    test::ExpectControls(w, {
                                {"Label1", w.Label1, "拡張子  タイプ  クリエーター 　説明"},
                                {"lstSuffix", w.lstSuffix, ""},
                                {"frmRightPanel", w.frmRightPanel, ""},
                                {"cmdAppend", w.cmdAppend, "追加"},
                                {"cmdUpdate", w.cmdUpdate, "変更"},
                                {"cmdDelete", w.cmdDelete, "削除"},
                                {"cmdUp", w.cmdUp, "↑"},
                                {"cmdDown", w.cmdDown, "↓"},
                                {"cmdSort", w.cmdSort, "ソート"},
                                {"frmBottomPanel", w.frmBottomPanel, ""},
                                {"Frame1", w.Frame1, "該当しない場合"},
                                {"optAutoSfx", w.optAutoSfx, "(クリエーター).タイプ"},
                                {"optAutoSfxOff", w.optAutoSfxOff, "追加しない"},
                                {"Label2", w.Label2, "上位の設定ほど優先順位が高いです。"},
                                {"lblNum", w.lblNum, "(100)"},
                                {"cmdInit", w.cmdInit, "初期化"},
                                {"cmdExit", w.cmdExit, "戻る"},
                                {"cmdCancel", w.cmdCancel, "キャンセル"},
                            });
    EXPECT_EQ(w.windowTitle(), "拡張子の設定");
    EXPECT_EQ(w.objectName(), "fomSfxSet");
    EXPECT_TRUE(w.isModal());
    EXPECT_TRUE(w.cmdExit->isDefault());
    EXPECT_TRUE(w.optAutoSfx->isChecked());
    EXPECT_EQ(w.Label1->font().family(), FixedFontGet().family());
    EXPECT_EQ(w.lstSuffix->font().family(), FixedFontGet().family());
    // This has to be an ASSERT: the loop below reads row 99, and with fewer lines item() would
    // return null and be dereferenced.
    ASSERT_EQ(w.lstSuffix->count(), 100);
    for (int row : {0, 68, 99}) {
        EXPECT_EQ(Line(w, row).toStdString(), SuffixListLine(SuffixTableCurrent[size_t(row)]));
        // Each line carries its own row number as user data.
        EXPECT_EQ(w.lstSuffix->item(row)->data(Qt::UserRole).toInt(), row);
    }
    // These four act on a selected entry, and nothing is selected on opening. The three buttons in
    // the next loop work without a selection.
    for (QPushButton* b : {w.cmdUpdate, w.cmdDelete, w.cmdUp, w.cmdDown})
        EXPECT_FALSE(b->isEnabled());
    for (QPushButton* b : {w.cmdAppend, w.cmdSort, w.cmdInit}) EXPECT_TRUE(b->isEnabled());
}

TEST_F(SfxSetWindowTest, ColumnsLineUpInTheFixedFont) {
    // Inserted before the window is built, because the window shows a copy of the table and would
    // not notice a later change.
    SuffixTableCurrent.insert(SuffixTableCurrent.begin(), kJapanese);
    fomSfxSet w;
    Open(w);
    // "テキス～" and "sct" followed by their padding take the same width.
    const QFontMetrics fm(w.lstSuffix->font());
    const QString japanese = Line(w, 0);
    const QString ascii = Line(w, 1);
    EXPECT_TRUE(japanese.startsWith(QStringLiteral(" テキス～ TEXT     Jedt     ")));
    // A full-width character is two columns wide. One space, the four characters of "テキス～" and one
    // more space make 1 + 8 + 1 = 10 columns, although they are only six characters of the string.
    // So the widths are measured in pixels instead of comparing the string positions.
    const int typeColumn = 10;  // bytes before the type
    EXPECT_EQ(fm.horizontalAdvance(japanese.left(japanese.indexOf(u'T'))),
              fm.horizontalAdvance(ascii.left(typeColumn)));
    EXPECT_EQ(fm.horizontalAdvance(japanese.left(japanese.indexOf(u'日'))),
              fm.horizontalAdvance(ascii.left(ascii.indexOf(u'S'))));
}

TEST_F(SfxSetWindowTest, AddAndChangeGoThroughTheEditWindow) {
    fomSfxSet w;
    Open(w);
    // Nothing selected: the new entry comes first and is selected.
    EditSeen seen;
    // The blanks around the type are deliberate: the line that reaches the list has "TEXT" without
    // them.
    AnswerEdit(seen, SuffixEntry{"md", " TEXT ", "Mark", "Markdown"});
    QTest::mouseClick(w.cmdAppend, Qt::LeftButton);
    EXPECT_EQ(seen.caption, "拡張子の追加");
    EXPECT_EQ(seen.shown, SuffixEntry{});
    // The edit window opens down and to the right of this one by a distance of 312 in design
    // units, converted to pixels for the screen in use.
    EXPECT_EQ(seen.pos, w.frameGeometry().topLeft() + QPoint(ToPixels(w, 312), ToPixels(w, 312)));
    EXPECT_EQ(Line(w, 0).toStdString(), SuffixListLine({"md", "TEXT", "Mark", "Markdown"}));
    EXPECT_TRUE(w.lstSuffix->item(0)->isSelected());
    // The first number is the selected row counted from one, the second the number of entries.
    // Without a selection only the number of entries is shown, as in "(100)".
    EXPECT_EQ(w.lblNum->text(), "(1/101)");
    EXPECT_TRUE(w.cmdUpdate->isEnabled());

    // A double click on a line changes that entry.
    const QRect rect = w.lstSuffix->visualItemRect(w.lstSuffix->item(1));
    // Selects the line first, as the first half of a real double click does. The answer for the
    // edit window is prepared only afterwards, because a single click must not open it.
    QTest::mouseClick(w.lstSuffix->viewport(), Qt::LeftButton, {}, rect.center());
    AnswerEdit(seen, kJapanese);
    QTest::mouseDClick(w.lstSuffix->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(seen.caption, "拡張子の変更");
    // The entry added above pushed the old first entry down to row 1, while the global table still
    // has it at index 0.
    EXPECT_EQ(seen.shown, SuffixTableCurrent[0]);
    EXPECT_EQ(Line(w, 1).toStdString(), SuffixListLine(kJapanese));
    EXPECT_EQ(w.lblNum->text(), "(2/101)");

    // Enter in the list opens it too; Esc there changes nothing.
    AnswerEdit(seen, std::nullopt);
    QTest::keyClick(w.lstSuffix, Qt::Key_Return);
    EXPECT_EQ(seen.shown, kJapanese);
    EXPECT_EQ(Line(w, 1).toStdString(), SuffixListLine(kJapanese));
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(SuffixTableChanged);
    EXPECT_EQ(SuffixTableCurrent.size(), 100u);  // only the working copy changed
}

TEST_F(SfxSetWindowTest, DeleteAsksWithoutIconAndKeepsThePosition) {
    fomSfxSet w;
    Open(w);
    Select(w, 71);  // txt / TEXT / any
    BoxSeen seen;
    // The question is asked twice, first by the Delete key and then by the button. Answering
    // Cancel the first time leaves the entry in place for the second.
    AnswerBox(seen, QMessageBox::Cancel);
    QTest::keyClick(w.lstSuffix, Qt::Key_Delete);
    EXPECT_EQ(seen.text,
              "拡張子=\"txt\" ﾀｲﾌﾟ=\"TEXT\" ｸﾘｴｰﾀ=無し\r\n説明「Text Data」\r\n\r\n"
              "上の設定を削除します");
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(seen.defaultButton, QMessageBox::Ok);
    EXPECT_EQ(w.lstSuffix->count(), 100);

    AnswerBox(seen, QMessageBox::Ok);
    QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
    EXPECT_EQ(w.lstSuffix->count(), 99);
    // The selection stays on the row number, not on the entry: the following entry moves up into
    // row 71, which counted from one gives "(72/99)".
    EXPECT_TRUE(Line(w, 71).contains(QStringLiteral("TIFF")));
    EXPECT_TRUE(w.lstSuffix->item(71)->isSelected());
    EXPECT_EQ(w.lblNum->text(), "(72/99)");
}

TEST_F(SfxSetWindowTest, MoveSortAndResetWithTheirQuestions) {
    fomSfxSet w;
    Open(w);
    Select(w, 1);
    // The text of the line is remembered to recognise the entry wherever it is moved.
    const QString second = Line(w, 1);
    QTest::mouseClick(w.cmdUp, Qt::LeftButton);
    EXPECT_EQ(Line(w, 0), second);
    EXPECT_TRUE(w.lstSuffix->item(0)->isSelected());
    EXPECT_FALSE(w.cmdUp->isEnabled());
    // From row 0 two steps down lead to row 2, one below where the entry started, so the order now
    // differs from the default and the sort has something to put right.
    QTest::mouseClick(w.cmdDown, Qt::LeftButton);
    QTest::mouseClick(w.cmdDown, Qt::LeftButton);
    EXPECT_EQ(Line(w, 2), second);
    EXPECT_EQ(w.lblNum->text(), "(3/100)");

    // Sort: OK is the default; Cancel keeps the order, OK sorts it back and
    // follows the moved entry.
    BoxSeen seen;
    AnswerBox(seen, QMessageBox::Cancel);
    QTest::mouseClick(w.cmdSort, Qt::LeftButton);
    EXPECT_EQ(seen.text, "拡張子の設定を最適な順番に並べ替えます。宜しいですか？");
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.defaultButton, QMessageBox::Ok);
    EXPECT_EQ(Line(w, 2), second);
    AnswerBox(seen, QMessageBox::Ok);
    QTest::mouseClick(w.cmdSort, Qt::LeftButton);
    EXPECT_EQ(Line(w, 1), second);
    EXPECT_TRUE(w.lstSuffix->item(1)->isSelected());

    // Reset: Cancel is the default.
    Select(w, 0);
    AnswerBox(seen, QMessageBox::Ok);
    QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
    EXPECT_EQ(w.lstSuffix->count(), 99);
    AnswerBox(seen, QMessageBox::Cancel);
    QTest::mouseClick(w.cmdInit, Qt::LeftButton);
    EXPECT_EQ(seen.text, "拡張子の設定を初期状態に戻します。宜しいですか？");
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.defaultButton, QMessageBox::Cancel);
    EXPECT_EQ(w.lstSuffix->count(), 99);
    AnswerBox(seen, QMessageBox::Ok);
    QTest::mouseClick(w.cmdInit, Qt::LeftButton);
    EXPECT_EQ(w.lstSuffix->count(), 100);
    // The old selection means nothing in the restored table, so it is dropped and the label goes
    // back to the bare count.
    EXPECT_TRUE(w.lstSuffix->selectedItems().isEmpty());
    EXPECT_EQ(w.lblNum->text(), "(100)");
}

TEST_F(SfxSetWindowTest, EnterAcceptsAndEscOrTheCloseBoxCancel) {
    {
        fomSfxSet w;
        Open(w);
        DeleteFirstAndChooseNone(w);
        // The key goes to the radio button, which does not use it, so it passes up to the window
        // and cancels it.
        QTest::keyClick(w.optAutoSfxOff, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(SuffixTableChanged);
        EXPECT_EQ(SuffixTableCurrent.size(), 100u);
        EXPECT_EQ(Setting.FileMode, 0x0075);
    }
    {
        fomSfxSet w;
        Open(w);
        w.close();  // the close box
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(SuffixTableChanged);
    }
    {
        fomSfxSet w;
        Open(w);
        DeleteFirstAndChooseNone(w);
        QTest::keyClick(w.optAutoSfxOff, Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(SuffixTableChanged);
        EXPECT_EQ(SuffixTableCurrent.size(), 99u);
        // 0x0075 without bit 0x0040 is 0x0035, so only the choice about unmatched files has
        // changed.
        EXPECT_EQ(Setting.FileMode, 0x0035);
    }
    // Opened modally, as the settings window opens it; accepted unedited.
    SuffixTableChanged = false;
    WhenModal<fomSfxSet>([](fomSfxSet* w) { QTest::mouseClick(w->cmdExit, Qt::LeftButton); });
    fomSfxSetShow(nullptr);
    // Accepting sets the flag even when nothing was edited. The table still has 99 entries because
    // the deletion accepted above is kept in the global table.
    EXPECT_TRUE(SuffixTableChanged);
    EXPECT_EQ(SuffixTableCurrent.size(), 99u);
}

TEST_F(SfxSetWindowTest, ResizingKeepsTheDesignAsMinimumAndTheSizeIsStored) {
    QWidget owner;
    OwnerShow(owner);
    fomSfxSet w(&owner);
    // The load step is called by hand so that the position can be checked before the window is
    // shown.
    w.Form().Form_Load();
    EXPECT_EQ(w.pos(),
              owner.frameGeometry().topLeft() + QPoint(ToPixels(owner, 312), ToPixels(owner, 312)));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, test::kWaitMs));
    const QSize design = w.DesignSize();
    EXPECT_EQ(w.size(), design);
    EXPECT_EQ(w.minimumSize(), design);
    // The stored width was 0 until now; opening has filled in the design width, in twips.
    EXPECT_EQ(Setting.SfxSetWidth, ToTwips(w, design.width()));

    // A size 50 pixels below the minimum in both directions is requested, and the window stays at
    // its design size.
    w.resize(design.width() - 50, design.height() - 50);
    EXPECT_EQ(w.size(), design);

    // Larger: the list takes the room, the panels keep to the right and
    // bottom edges, the two buttons keep their distance from the right.
    const QRect right = w.frmRightPanel->geometry();
    const QRect list = w.lstSuffix->geometry();
    const QRect bottom = w.frmBottomPanel->geometry();
    // The distance runs from the left edge of the button to the right edge of its panel. It stays
    // the same only if the button moves along with that edge.
    const int exitGap = w.frmBottomPanel->width() - w.cmdExit->geometry().left();
    const int cancelGap = w.frmBottomPanel->width() - w.cmdCancel->geometry().left();
    w.resize(design.width() + 120, design.height() + 80);
    QApplication::processEvents();
    EXPECT_EQ(w.frmRightPanel->width(), right.width());
    // The panel keeps its width and moves by the whole 120 pixels, and the list grows by the same
    // amount, so no gap opens between them.
    EXPECT_EQ(w.frmRightPanel->geometry().right(), right.right() + 120);
    EXPECT_EQ(w.lstSuffix->width(), list.width() + 120);
    EXPECT_EQ(w.lstSuffix->height(), list.height() + 80);
    EXPECT_EQ(w.frmBottomPanel->width(), bottom.width() + 120);
    EXPECT_EQ(w.frmBottomPanel->geometry().top(), bottom.top() + 80);
    EXPECT_EQ(w.frmBottomPanel->width() - w.cmdExit->geometry().left(), exitGap);
    EXPECT_EQ(w.frmBottomPanel->width() - w.cmdCancel->geometry().left(), cancelGap);

    // Cancelling stores the size; the next window opens at it.
    QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
    EXPECT_EQ(Setting.SfxSetWidth, ToTwips(w, design.width() + 120));
    EXPECT_EQ(Setting.SfxSetHeight, ToTwips(w, design.height() + 80));
    // The size went into Setting as twips and is turned back into pixels here, so this also shows
    // that the conversion returns the same size.
    fomSfxSet again(&owner);
    Open(again);
    EXPECT_EQ(again.size(), QSize(design.width() + 120, design.height() + 80));

    // A maximised window stores its normal size.
    again.showMaximized();
    QApplication::processEvents();
    // Makes sure that the window really did grow beyond its normal size. Otherwise the stored
    // values below would be right without proving anything.
    ASSERT_GT(again.width(), design.width() + 120);
    again.close();
    // The unit is taken from the first window, and the figures are those stored before maximising:
    // the size on the full screen must not replace them.
    EXPECT_EQ(Setting.SfxSetWidth, ToTwips(w, design.width() + 120));
    EXPECT_EQ(Setting.SfxSetHeight, ToTwips(w, design.height() + 80));
}

// A size stored on a larger screen is cut to the screen's free area, so
// that the window opens whole, its buttons in reach; the design size stays
// the least.
TEST_F(SfxSetWindowTest, AStoredSizeLargerThanTheScreenOpensOnIt) {
    QWidget owner;
    OwnerShow(owner);
    const QRect area = owner.screen()->availableGeometry();
    // The stored size is larger than the free area in both directions, by 400 pixels in width and
    // 300 in height, so both have to be cut.
    Setting.SfxSetWidth = ToTwips(owner, area.width() + 400);
    Setting.SfxSetHeight = ToTwips(owner, area.height() + 300);
    fomSfxSet w(&owner);
    Open(w);
    // The frame is tested and not just the client area, so the title bar and borders must fit on
    // the screen as well.
    EXPECT_TRUE(area.contains(w.frameGeometry()))
        << w.frameGeometry().width() << "x" << w.frameGeometry().height();
    EXPECT_GE(w.width(), w.DesignSize().width());
    w.reject();
}

}  // namespace
}  // namespace tavlo
