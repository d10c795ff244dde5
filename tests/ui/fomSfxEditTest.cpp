// The extension edit window bound to its logic: controls, field lengths, the
// fixed-pitch font and the focus order; every refusal of "戻る" keeps the
// window open with the texts as typed; empty fields, Esc and Enter.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "suffix/SfxEditForm.h"
#include "tests/ui/UiTestKit.h"
#include "ui/LimitedLineEdit.h"
#include "ui/UiFonts.h"
#include "ui/fomSfxEdit.h"

namespace tavlo {
namespace {

using test::WhenModal;

// Sets the texts directly instead of typing them, which replaces what was there. An empty entry
// therefore clears all four fields.
void Fill(fomSfxEdit& w, const SuffixEntry& e) {
    w.txtSuffix->setText(QString::fromStdString(e.Suffix));
    w.txtType->setText(QString::fromStdString(e.Type));
    w.txtCreater->setText(QString::fromStdString(e.Creator));
    w.txtDescription->setText(QString::fromStdString(e.Description));
}

// Waits until the window is active, not merely drawn, because the tests read
// QApplication::focusWidget and that is null while no window of the program has the focus. A
// failed ASSERT leaves only this helper; the calling test goes on.
void Open(fomSfxEdit& w) {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, test::kWaitMs));
}

TEST(SfxEditWindowTest, ControlsLengthsFontAndFocusOrder) {
    fomSfxEdit w(nullptr, kEditSfxAppend, {});
    Open(w);
    EXPECT_EQ(w.windowTitle(), "拡張子の追加");
    EXPECT_EQ(w.objectName(), "fomSfxEdit");
    EXPECT_TRUE(w.isModal());
    EXPECT_EQ(w.Frame1->title(), "Windowsの設定");
    EXPECT_EQ(w.Frame2->title(), "Macintoshの設定");
    EXPECT_EQ(w.lblSuffix->text(), "拡張子：");
    EXPECT_EQ(w.lblType->text(), "タイプ：");
    EXPECT_EQ(w.lblCreater->text(), "クリエーター：");
    EXPECT_EQ(w.lblDescription->text(), "説明：");
    EXPECT_EQ(w.lblNote1->text(), "※ 空白の場合、拡張子は追加しません。");
    EXPECT_EQ(w.lblNote2->text(), "Macintosh でのファイル名のままです。");
    EXPECT_EQ(w.cmdExit->text(), "戻る");
    EXPECT_EQ(w.cmdCancel->text(), "キャンセル");
    EXPECT_TRUE(w.cmdExit->isDefault());

    const std::pair<LimitedLineEdit*, int> fields[] = {
        {w.txtSuffix, 254}, {w.txtType, 8}, {w.txtCreater, 8}, {w.txtDescription, 254}};
    for (const auto& [field, length] : fields) {
        SCOPED_TRACE(field->objectName().toStdString());
        EXPECT_EQ(field->Limit(), length);
        // Only the family is compared, which leaves the size of the font open.
        EXPECT_EQ(field->font().family(), FixedFontGet().family());
        EXPECT_TRUE(field->text().isEmpty());
    }
    // Extension, type, creator, description, then the buttons.
    EXPECT_EQ(QApplication::focusWidget(), w.txtSuffix);
    const QWidget* order[] = {w.txtType, w.txtCreater, w.txtDescription, w.cmdExit, w.cmdCancel};
    for (const QWidget* next : order) {
        // Tab goes to whichever widget has the focus now, so the loop walks the real focus chain.
        // One wrong step also puts the steps after it out of place.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
}

TEST(SfxEditWindowTest, EveryRefusalKeepsTheWindowOpenAsTyped) {
    // The window is built anew for each row, so a row cannot hold a pointer to its field. It names
    // the field by a pointer to member, which is applied to the current window at the end of the
    // loop.
    struct Row {
        SuffixEntry typed;
        QString message;
        LimitedLineEdit* fomSfxEdit::*focus;
    };
    // Each row is correct up to the field it tests: the second has a good extension and a
    // full-width type, the third a good type and a five-character creator. In the last one two
    // spaces count as no type, and a description alone is not enough.
    const Row rows[] = {
        {{"BAK ", "TEXT", "", ""}, "拡張子が不正です。", &fomSfxEdit::txtSuffix},
        {{"txt", "ＴＥＸＴ", "", ""}, "タイプが不正です。", &fomSfxEdit::txtType},
        {{"txt", "TEXT", "ttxt?", ""}, "クリエーターが不正です。", &fomSfxEdit::txtCreater},
        {{"txt", "  ", "", "説明"},
         "タイプかクリエーター何れかの設定が必要です。",
         &fomSfxEdit::txtType},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.message.toStdString());
        fomSfxEdit w(nullptr, kEditSfxAppend, {});
        Open(w);
        Fill(w, r.typed);
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            text = box->text();
            icon = box->icon();
            box->button(QMessageBox::Ok)->click();
        });
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
        EXPECT_EQ(text, r.message);
        EXPECT_EQ(icon, QMessageBox::Warning);
        EXPECT_TRUE(w.isVisible());
        // The result stays at -1, the value that also stands for a cancelled window, until an
        // entry has been accepted.
        EXPECT_EQ(w.Form().Result(), -1);
        // Compared with the raw row, blanks included: the trailing space of "BAK " and the two
        // spaces of the last row must still be in their fields after the refusal.
        EXPECT_EQ(w.Typed(), r.typed);
        EXPECT_EQ(w.focusWidget(), w.*r.focus);  // the field at fault
    }
}

// A stored value longer than its field (a hand-written SfxTbl.txt) is shown
// whole and goes back unchanged; the limit binds what is typed or pasted.
TEST(SfxEditWindowTest, StoredValuesLongerThanTheFieldStayWhole) {
    // Ten characters, four of them beside the runs.
    const SuffixEntry stored{"txt", "TE******XT", "", "Text"};
    fomSfxEdit w(nullptr, kEditSfxUpdate, stored);
    Open(w);
    EXPECT_EQ(w.Typed(), stored);
    w.txtType->setFocus();
    // Moves the cursor to the end without selecting, so that the key would lengthen the text. Had
    // the text been selected, "K" would have replaced it.
    w.txtType->end(false);
    QTest::keyClicks(w.txtType, "K");
    EXPECT_EQ(w.txtType->text(), "TE******XT");  // no longer than it was
    w.txtCreater->setFocus();
    // Ten characters are typed into an empty field with room for eight, so the last two are
    // dropped.
    QTest::keyClicks(w.txtCreater, "abcdefghij");
    EXPECT_EQ(w.txtCreater->text(), "abcdefgh");
    // The stored entry has no creator, so the field is emptied again to make the accepted values
    // comparable with it.
    w.txtCreater->clear();
    QString refused;  // a refusal would keep the window open
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        refused = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    EXPECT_EQ(refused, "");
    EXPECT_EQ(w.Form().Result(), 0);
    EXPECT_EQ(w.Form().Values(), stored);
}

TEST(SfxEditWindowTest, EnterAcceptsAndEmptyFieldsOrEscCancel) {
    const SuffixEntry entry{"txt", "TEXT", "", "Text Data"};
    {
        fomSfxEdit w(nullptr, kEditSfxUpdate, entry);
        Open(w);
        EXPECT_EQ(w.windowTitle(), "拡張子の変更");
        EXPECT_EQ(w.Typed(), entry);
        // The blanks around the type are removed on accepting, so " ttro " comes back as "ttro"
        // while the other fields keep their values.
        w.txtType->setText(QStringLiteral(" ttro "));
        QTest::keyClick(w.txtType, Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.Form().Result(), 0);
        EXPECT_EQ(w.Form().Values(), (SuffixEntry{"txt", "ttro", "", "Text Data"}));
    }
    {
        fomSfxEdit w(nullptr, kEditSfxUpdate, entry);
        Open(w);
        Fill(w, {});
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);  // all empty: as cancelled
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.Form().Result(), -1);
    }
    // Through EditSfx: Esc hands nothing back.
    SuffixEntry values = entry;
    WhenModal<fomSfxEdit>([](fomSfxEdit* w) {
        // The extension is changed before Esc is pressed, so the unchanged values below prove that
        // the edit was discarded and not merely that nothing had been typed.
        w->txtSuffix->setText(QStringLiteral("doc"));
        QTest::keyClick(w->txtSuffix, Qt::Key_Escape);
    });
    EXPECT_EQ(fomSfxEditShow(nullptr, kEditSfxUpdate, values), -1);
    EXPECT_EQ(values, entry);
}

}  // namespace
}  // namespace tavlo
