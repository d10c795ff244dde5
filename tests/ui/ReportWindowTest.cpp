// The report window as the main window opens it: captions, the fixed font,
// modality, the display limit, copying, and saving through the real file
// dialog with every question and refusal, the window staying open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <cerrno>

#include "platform/BinFile.h"
#include "platform/ComDlg.h"
#include "platform/Cp932.h"
#include "platform/FileSys.h"
#include "tests/support/TestEnv.h"
#include "tests/ui/UiTestKit.h"
#include "ui/QtFileDialogBackend.h"
#include "ui/UiFonts.h"
#include "ui/fomReport.h"

namespace tavlo {
namespace {

// The CRLF line ends, the Japanese text and the missing last line end all matter: the copy and
// save tests compare the whole string, so one added or lost line end fails them.
const std::string kReport =
    "--- [/home/hanako/受信/*.bin]の調査結果 ---\r\n"
    "以下の 2 個のファイルが変換対象となります。\r\n\r\n"
    "テキスト変換\r\n｜  MacBinary除去\r\n↓  ↓\r\n"
    "○  ○  /home/hanako/受信/議事録.bin\r\n"
    "－  ○  /home/hanako/受信/写真.bin";  // the last line has no line end

// The tests run as nested modal loops: WhileOpen blocks in the report window, SaveAs blocks in the
// file dialog inside it, and message boxes may open within that. Handlers for an inner window are
// therefore scheduled before the step that opens it. Message boxes are recorded in shown_ and
// checked after the windows have closed.
class ReportWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = QString::fromStdString(test::FreshDir("report-window"));
        owner_.setWindowTitle(QStringLiteral("Tavlo"));
        owner_.resize(400, 300);
        owner_.show();
    }
    // The write fault is shared beyond the fixture, so it is removed here too, in case a test ends
    // before clearing it itself.
    void TearDown() override { BinFileWriteFaultSet(nullptr); }

    // Opens the report as the main window does and runs `act` in it once it
    // is shown; `act` closes it.
    void WhileOpen(const std::string& text, std::function<void(fomReport*)> act) {
        // Must come before fomReportView, which doesn't return while the window is open. If `act`
        // left it open, the test would hang.
        test::WhenModal<fomReport>([act](fomReport* w) { act(w); });
        fomReportView(&owner_, dlg_, text, "調査結果", "調査結果");
    }
    // Saves under `name` typed into the save dialog in the test's folder;
    // `check` sees the dialog as it opened.
    void SaveAs(fomReport* w, const QString& name, std::function<void(QFileDialog*)> check = {}) {
        // A local copy lets the handler capture the folder by value instead of through `this`.
        const QString dir = dir_;
        test::WhenModal<QFileDialog>([dir, name, check](QFileDialog* d) {
            // An empty std::function would throw when called, hence the test. The check runs
            // before the name is typed, so it still sees the name the dialog proposed.
            if (check) check(d);
            test::FileDialogAccept(d, name, dir);
        });
        // The click returns after the file dialog and any boxes it leads to have closed, so
        // callers can read the file right after SaveAs.
        QTest::mouseClick(w->cmdFileOut, Qt::LeftButton);
    }
    // Answers the next message boxes, one button each, and keeps what they
    // showed. Each box schedules the answer to the next, so no answer can
    // reach the wrong box.
    void Answer(std::vector<QMessageBox::StandardButton> buttons) {
        // Ends the chain: the handler for the last button calls Answer with an empty list.
        if (buttons.empty()) return;
        test::WhenModal<QMessageBox>([this, buttons](QMessageBox* b) {
            // Recorded before the click, as the click closes the box. A box without a default
            // button gives null, which is stored as NoButton.
            shown_.push_back({b->text(), b->icon(), b->standardButtons(),
                              b->defaultButton() ? b->standardButton(b->defaultButton())
                                                 : QMessageBox::NoButton});
            // With {Yes, Ok}, the first box schedules {Ok} and is then answered Yes; the second
            // schedules nothing and is answered Ok. Scheduling comes before the click because the
            // click can lead straight to the next box.
            Answer({buttons.begin() + 1, buttons.end()});
            QAbstractButton* button = b->button(buttons.front());
            ASSERT_NE(button, nullptr);
            button->click();
        });
    }
    std::string File(const QString& name) const {
        return test::ReadFile((dir_ + "/" + name).toStdString());
    }
    // The path as the messages spell it, with the platform's own separators.
    QString Shown(const QString& name) const { return QDir::toNativeSeparators(dir_ + "/" + name); }

    // A copy of what a box showed, since the box itself is gone when the test checks it.
    struct Box {
        QString text;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
    };
    QString dir_;
    QWidget owner_;
    QtFileDialogBackend backend_;
    // Holds the address of backend_, so backend_ has to stay declared above it: members are built
    // in order and destroyed in reverse.
    clsComDlg dlg_{&backend_};
    std::vector<Box> shown_;
};

TEST_F(ReportWindowTest, TheWindowShowsTheReportModallyInTheFixedFont) {
    // The checks sit in a handler; without this flag the test would pass if the handler never ran.
    bool seen = false;
    WhileOpen(kReport, [&](fomReport* w) {
        seen = true;
        EXPECT_EQ(w->windowTitle(), "調査結果");
        EXPECT_EQ(w->objectName(), "fomReport");
        EXPECT_EQ(w->parentWidget(), &owner_);
        EXPECT_EQ(w->windowModality(), Qt::WindowModal);
        const std::pair<QPushButton*, const char*> buttons[] = {
            {w->cmdCopy, "コピー"}, {w->cmdFileOut, "ファイルに保存"}, {w->cmdOK, "確認"}};
        for (const auto& [button, caption] : buttons) {
            EXPECT_EQ(button->text(), QString::fromUtf8(caption));
            // Looking a button up by its own object name must give the same button, so two buttons
            // sharing a name would fail.
            EXPECT_EQ(w->findChild<QPushButton*>(button->objectName()), button);
        }
        EXPECT_EQ(w->findChild<QPlainTextEdit*>("txtReport"), w->txtReport);
        EXPECT_EQ(w->txtReport->font(), FixedFontGet());
        EXPECT_EQ(w->txtReport->lineWrapMode(), QPlainTextEdit::NoWrap);
        // QPlainTextEdit returns its lines joined with "\n", so the CRLFs of the report are
        // replaced before comparing.
        EXPECT_EQ(w->txtReport->toPlainText().toStdString(),
                  QString::fromStdString(kReport).replace("\r\n", "\n").toStdString());
        // Opened beside the main window, not over its top left corner.
        EXPECT_GT(w->frameGeometry().left(), owner_.frameGeometry().left());
        EXPECT_GT(w->frameGeometry().top(), owner_.frameGeometry().top());
        // Enter presses "確認".
        EXPECT_TRUE(w->cmdOK->isDefault());
        // Also closes the window, which lets WhileOpen return.
        QTest::keyClick(w, Qt::Key_Return);
    });
    EXPECT_TRUE(seen);

    // Esc closes it too; the design title stays without a caption.
    test::WhenModal<fomReport>([](fomReport* w) {
        EXPECT_EQ(w->windowTitle(), "レポート表示");
        QTest::keyClick(w, Qt::Key_Escape);
    });
    fomReportView(&owner_, dlg_, kReport, "調査結果", "");
}

TEST_F(ReportWindowTest, CopyPutsExactlyTheReportOnTheClipboard) {
    WhileOpen(kReport, [&](fomReport* w) {
        // Other text goes in first, so a report left from an earlier copy can't satisfy the check.
        QApplication::clipboard()->setText("something else");
        QTest::mouseClick(w->cmdCopy, Qt::LeftButton);
        // The CRLFs must survive, so the copy can't be taken from the text box, which gives back
        // "\n" only.
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), kReport);
        EXPECT_TRUE(w->isVisible());
        w->cmdOK->click();
    });
}

TEST_F(ReportWindowTest, ALongReportIsCutOnScreenWithAWarningButCopiedWhole) {
    // The two kanji make 32769 characters, two over the 32767 expected on screen. The cut falls
    // just before them, so both must be missing from the window and present on the clipboard.
    const std::string longReport = std::string(32767, 'a') + "漢字";
    Answer({QMessageBox::Ok});
    WhileOpen(longReport, [&](fomReport* w) {
        EXPECT_EQ(w->txtReport->toPlainText(), QString(32767, 'a'));
        w->cmdCopy->click();
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), longReport);
        w->cmdOK->click();
    });
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].text,
              "表示内容が限界に達しました。\r\n全てを参照したい場合は一旦ファイルに保存し、"
              "WordPad などの他のプログラムで閲覧してください(^^;");
    EXPECT_EQ(shown_[0].icon, QMessageBox::Warning);
    EXPECT_EQ(shown_[0].buttons, QMessageBox::Ok);
}

TEST_F(ReportWindowTest, SavingThroughTheFileDialogAddsTxtAndAsksBeforeOverwriting) {
    WhileOpen(kReport, [&](fomReport* w) {
        // The name is typed without an extension, and the file is expected as memo.txt.
        SaveAs(w, "memo", [w](QFileDialog* d) {
            EXPECT_EQ(d->windowTitle(), "出力ﾌｧｲﾙの選択");
            EXPECT_EQ(d->parentWidget(), w);
            EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
            EXPECT_EQ(d->nameFilters().size(), 2);
            EXPECT_TRUE(d->selectedNameFilter().startsWith("ﾃｷｽﾄﾌｧｲﾙ(*.txt)"));
            // This is the object name of the name field in Qt's own dialog widget; a native dialog
            // would have no such child.
            const auto* name = d->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->text(), "調査結果");
        });
        // The file holds the report in code page 932, with its line ends as they were and none
        // added at the end.
        EXPECT_EQ(File("memo.txt"), Cp932Encode(kReport));
        EXPECT_TRUE(shown_.empty());

        // Different content makes it visible whether a save replaced the file.
        test::WriteFile((dir_ + "/memo.txt").toStdString(), "old");
        Answer({QMessageBox::No});
        SaveAs(w, "memo");
        EXPECT_EQ(File("memo.txt"), "old");
        Answer({QMessageBox::Yes});
        // The extension is typed this time and must not be added twice.
        SaveAs(w, "memo.txt");
        EXPECT_EQ(File("memo.txt"), Cp932Encode(kReport));
        EXPECT_TRUE(w->isVisible());
        w->cmdOK->click();
    });
    ASSERT_EQ(shown_.size(), 2u);
    for (const Box& b : shown_) {
        // Both questions name memo.txt, although the first save typed only "memo": the extension
        // is added before the file is looked for.
        EXPECT_EQ(b.text, "[" + Shown("memo.txt") + "]は既に存在します。上書きしますか？");
        EXPECT_EQ(b.icon, QMessageBox::NoIcon);
        EXPECT_EQ(b.buttons, QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(b.defaultButton, QMessageBox::No);
    }
}

TEST_F(ReportWindowTest, AReadOnlyFileAndAFailedWriteAreToldAndTheWindowStays) {
    test::WriteFile((dir_ + "/locked.txt").toStdString(), "locked");
    // Asserted, because without the attribute the save below would meet an ordinary file and bring
    // up another box.
    ASSERT_TRUE(AttrSet(test::WinPath((dir_ + "/locked.txt").toStdString()), kAttrReadOnly));
    test::WriteFile((dir_ + "/full.txt").toStdString(), "kept");
    WhileOpen(kReport, [&](fomReport* w) {
        // A single answer is enough, as a read-only file is refused without the overwrite
        // question.
        Answer({QMessageBox::Ok});
        SaveAs(w, "locked.txt");
        // The disk is full: the overwrite question, then the failure.
        BinFileWriteFaultSet([](const std::string&, int64_t n) { return n > 8 ? ENOSPC : 0; });
        Answer({QMessageBox::Yes, QMessageBox::Ok});
        SaveAs(w, "full");
        // Cleared as soon as the failing save is over, so no later write meets the fault.
        BinFileWriteFaultSet(nullptr);
        EXPECT_TRUE(w->isVisible());
        w->cmdOK->click();
    });
    EXPECT_EQ(File("locked.txt"), "locked");
    // The user agreed to overwrite, yet the old content must survive when the write fails.
    EXPECT_EQ(File("full.txt"), "kept");
    // In order: the read-only refusal, the overwrite question for full.txt, and the write failure.
    // The question's wording is checked in the test above.
    ASSERT_EQ(shown_.size(), 3u);
    EXPECT_EQ(shown_[0].text, "[" + Shown("locked.txt") + "]は読取専用ファイルです。");
    EXPECT_EQ(shown_[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(shown_[2].text, Shown("full.txt") + " の書き込みに失敗しました。");
    EXPECT_EQ(shown_[2].icon, QMessageBox::Warning);
    EXPECT_EQ(shown_[2].buttons, QMessageBox::Ok);
}

}  // namespace
}  // namespace tavlo
