// The main window bound to its controller, driven as a user drives it on real
// files: typing, drops, the file dialogs, runs with their progress display,
// closing during a run, automatic runs from the command line, access keys,
// and the other windows behind their hooks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <tuple>

#include "jobs/MainState.h"
#include "platform/Help.h"
#include "settings/Setting.h"
#include "suffix/SuffixTable.h"
#include "tests/jobs/MacBinaryFixture.h"
#include "tests/support/TestEnv.h"
#include "tests/ui/UiTestKit.h"
#include "ui/EventPass.h"
#include "ui/FieldCaret.h"
#include "ui/FileDrop.h"
#include "ui/HelpWindow.h"
#include "ui/MainWindow.h"
#include "ui/MainWindowWiring.h"
#include "ui/ProgressFrame.h"
#include "ui/QtFileDialogBackend.h"
#include "ui/WindowHandle.h"
#include "ui/fomReport.h"
#include "ui/fomSetup.h"

namespace tavlo {
namespace {

namespace fs = std::filesystem;

const std::string kCr = "Hello\rWorld\r";
const std::string kCrLf = "Hello\r\nWorld\r\n";

// About 1 MB of text with lone CR line ends: a conversion of many chunks.
std::string LongCrText() {
    std::string text;
    while (text.size() < (1 << 20)) text += "Hello\r";
    return text;
}
std::string CrLfOf(const std::string& cr) {
    std::string out;
    for (char c : cr) out += c == '\r' ? std::string("\r\n") : std::string(1, c);
    return out;
}

std::string Stored(const char* key) {
    QSettings ini(QSettings::IniFormat, QSettings::UserScope, "Tavlo", "Tavlo");
    return ini.value(QStringLiteral("Setting/") + key).toString().toStdString();
}

std::vector<std::string> TempFilesLeft() {
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(std::getenv("TMP"))) {
        const std::string name = e.path().filename().string();
        if (name.starts_with("TVL") && name.ends_with(".tmp")) left.push_back(name);
    }
    return left;
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Types into whichever control has the focus, key by key, as a user does:
// ASCII through QTest's key clicks, anything else as key events with text.
void TypeIntoFocus(const QString& text) {
    for (const QChar c : text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "the focus was lost while typing";
        if (c.unicode() < 0x80) {
            QTest::keyClicks(focus, QString(c));
        } else {
            test::TypeText(focus, QString(c));
        }
    }
}

class BoundMainWindowTest : public ::testing::Test {
public:
    // Types the names into the dialog's name field, as a user does (with the
    // focus in the field, so the dialog takes the names as typed), in the
    // test's folder, and accepts.
    void TypeAndAccept(QFileDialog* d, const QString& names) {
        test::FileDialogAccept(d, names, Q(dir));
    }

protected:
    BoundMainWindowTest() : dir(test::FreshDir("bound")) {}
    void SetUp() override { saved_ = Setting; }
    void TearDown() override {
        w.reset();
        Setting = saved_;
        SuffixTableCurrent.clear();
        HelpFileSet("");
        // The window saved its settings; other windows' tests expect a
        // store that holds none.
        QSettings(QSettings::IniFormat, QSettings::UserScope, "Tavlo", "Tavlo").clear();
    }
    // Loads the window as the program does (the settings from the store),
    // sets the options a test wants, shows it and lets the first activation
    // run.
    void Start(const std::vector<std::string>& arguments = {}, int16_t execMode = 0) {
        w->controller.Form_Load(arguments);
        Setting.ExecMode = execMode;
        Setting.FileMode = 0x0075;  // .bak, Macintosh names, folders with sub-folders
        w->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form(), test::kWaitMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->view.Activated(); }, test::kWaitMs));
    }
    std::string Put(const std::string& name, const std::string& bytes) {
        const std::string path = dir + "/" + name;
        fs::create_directories(fs::path(path).parent_path());
        test::WriteFile(path, bytes);
        return path;
    }
    std::string Path(const std::string& name) const { return dir + "/" + name; }
    fomMain& form() { return w->form; }
    std::string InText() { return form().txtInFile->text().toStdString(); }
    std::string OutText() { return form().txtOutFile->text().toStdString(); }

    QtFileDialogBackend backend;
    clsComDlg dialogs{&backend};
    std::unique_ptr<MainWindow> w = std::make_unique<MainWindow>(dialogs);
    std::string dir;
    SettingRecord saved_;
};

TEST(FieldCaret, CharactersAndUtf16Units) {
    const QString text = QStringLiteral("a𠮷b");  // 𠮷 is two UTF-16 units
    const std::pair<int, int> toUtf16[] = {{0, 0}, {1, 1}, {2, 3}, {3, 4}, {9, 4}};
    for (const auto& [chars, units] : toUtf16) EXPECT_EQ(CaretUtf16Get(text, chars), units);
    const std::pair<int, int> toChars[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {9, 3}};
    for (const auto& [units, chars] : toChars) EXPECT_EQ(CaretCharactersGet(text, units), chars);
}

TEST_F(BoundMainWindowTest, TypingAPathSetsUpTheWindow) {
    const std::string mac = Put("in/m.bin", test::MacBinaryFile("Memo", kCr));
    const std::string text = Put("議事録/メモ.txt", kCrLf);
    const struct {
        std::string folder, name;
        std::string output;
        bool textCnv, mbCut, mbCutEnabled;
        std::string info;
    } rows[] = {
        // ASCII, typed with QTest's key clicks.
        {dir + "/in/", "m.bin", Path("in/Memo.txt"), true, true, true,
         "Macﾃｷｽﾄ  ﾀｲﾌﾟ：TEXT  ｸﾘｴｰﾀｰ：ttxt"},
        // Japanese, typed as key events with text.
        {dir + "/議事録/", "メモ.txt", text, false, false, false, "DOSﾃｷｽﾄ  "},
    };
    Start();
    int setUps = 0;
    w->controller.SetupFollowUp = [&] { ++setUps; };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        form().txtInFile->setFocus();
        form().txtInFile->selectAll();
        QTest::keyClick(form().txtInFile, Qt::Key_Delete);
        // The folder first: the set-up waits for the typing to pause, then
        // walks the folder with every control disabled; the focus comes back
        // to the field, so the typing goes on there.
        setUps = 0;
        TypeIntoFocus(Q(row.folder));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w->view.TypingPending(); }));
        EXPECT_EQ(setUps, 1);
        EXPECT_EQ(w->controller.LastInput, test::WinPath(row.folder));
        TypeIntoFocus(Q(row.name));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w->view.TypingPending(); }));
        EXPECT_EQ(setUps, 2);

        const std::string path = row.folder + row.name;
        EXPECT_EQ(InText(), path);
        EXPECT_TRUE(form().txtInFile->hasFocus());
        EXPECT_EQ(form().txtInFile->cursorPosition(), form().txtInFile->text().size());
        EXPECT_EQ(w->controller.LastInput, test::WinPath(path));
        EXPECT_EQ(OutText(), row.output);
        EXPECT_EQ(form().chkTextCnv->isChecked(), row.textCnv);
        EXPECT_EQ(form().chkMBCut->isChecked(), row.mbCut);
        EXPECT_EQ(form().chkMBCut->isEnabled(), row.mbCutEnabled);
        EXPECT_EQ(form().lblInfo->text(), Q(row.info));
    }
}

TEST_F(BoundMainWindowTest, CaretsOfTextsWithCharactersOutsideTheBmp) {
    const std::string file = Put("𠮷野家.txt", kCr);
    Start();
    const auto typed = [&] { return QTest::qWaitFor([&] { return !w->view.TypingPending(); }); };
    // A drop puts the caret at the end, counted in characters by the
    // controller and in UTF-16 units by the field.
    ASSERT_TRUE(test::DropFiles(form().txtInFile, {Q(file)}));
    EXPECT_EQ(InText(), file);
    EXPECT_EQ(form().txtInFile->cursorPosition(), form().txtInFile->text().size());
    EXPECT_EQ(w->controller.FieldCaret(FieldId::InFile), CharCount(file));

    // Typing right after 𠮷: the controller gets the caret in characters,
    // and the field shows it back where the user left it.
    form().txtInFile->setFocus();
    const int after = static_cast<int>(Q(dir + "/𠮷").size());
    form().txtInFile->setCursorPosition(after);
    QTest::keyClicks(form().txtInFile, "x");
    ASSERT_TRUE(typed());
    EXPECT_EQ(InText(), dir + "/𠮷x野家.txt");
    EXPECT_EQ(w->controller.FieldCaret(FieldId::InFile), CharCount(dir + "/𠮷x"));
    EXPECT_EQ(form().txtInFile->cursorPosition(), after + 1);

    // A non-BMP character committed by an input method.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("𩸽"));
    QApplication::sendEvent(form().txtInFile, &commit);
    ASSERT_TRUE(typed());
    EXPECT_EQ(w->controller.FieldCaret(FieldId::InFile), CharCount(dir + "/𠮷x𩸽"));
    EXPECT_EQ(form().txtInFile->cursorPosition(), after + 3);
}

TEST_F(BoundMainWindowTest, DropsOnFieldsAndLabels) {
    const std::string a = Put("a.txt", kCr);
    const std::string b = Put("b.bin", test::MacBinaryFile("Bee", kCr));
    const std::string c = Put("写真 1.pict", "\x01\x02");
    const QStringList one{Q(a)};
    const QStringList three{Q(a), Q(b), Q(c)};
    const QString list = Q("\"" + a + "\",\"" + b + "\",\"" + c + "\"");
    Start();
    const struct {
        QWidget* target;
        QStringList files;
        FileDropLineEdit* field;
        QString text;
    } rows[] = {
        {form().txtInFile, one, form().txtInFile, Q(a)},
        {form().lblInFile, three, form().txtInFile, list},
        {form().txtOutFile, three, form().txtOutFile, list},
        {form().lblOutFile, one, form().txtOutFile, Q(a)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.target->objectName().toStdString());
        form().txtInFile->clear();
        form().txtOutFile->clear();
        EXPECT_TRUE(test::DropFiles(row.target, row.files));
        EXPECT_EQ(row.field->text(), row.text);
        EXPECT_EQ(row.field->cursorPosition(), row.text.size());
    }
    // A drop on the input sets the window up: a MacBinary file proposes its
    // Macintosh name.
    form().txtOutFile->clear();
    ASSERT_TRUE(test::DropFiles(form().lblInFile, {Q(b)}));
    EXPECT_EQ(OutText(), dir + "/Bee.txt");

    // While the fields are disabled (as during a run), drops on the labels
    // and on the fields change nothing.
    w->controller.AllEnabled(false);
    for (QWidget* target : std::initializer_list<QWidget*>{form().lblInFile, form().lblOutFile,
                                                           form().txtInFile, form().txtOutFile}) {
        for (const QStringList& files : {one, three}) test::DropFiles(target, files);
    }
    EXPECT_EQ(InText(), b);
    EXPECT_EQ(OutText(), dir + "/Bee.txt");
    EXPECT_EQ(w->controller.FieldText(FieldId::InFile), test::WinPath(b));
}

TEST_F(BoundMainWindowTest, ChoosingFilesInTheDialogs) {
    const std::string a = Put("a.txt", kCr);
    const std::string memo = Put("memo", kCr);  // no dot, as files from a Macintosh come
    Start();

    // The input dialog: open, several files, owned by the window.
    bool seen = false;
    test::WhenModal<QFileDialog>([&](QFileDialog* d) {
        seen = true;
        EXPECT_EQ(d->windowTitle(), "入力ﾌｧｲﾙの選択");
        EXPECT_EQ(d->parentWidget(), &form());
        EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(d->fileMode(), QFileDialog::ExistingFiles);
        TypeAndAccept(d, QStringLiteral("\"a.txt\" \"memo\""));
    });
    QTest::mouseClick(form().comInFile, Qt::LeftButton);
    ASSERT_TRUE(seen);
    EXPECT_EQ(InText(), "\"" + a + "\",\"" + memo + "\"");
    EXPECT_EQ(form().txtInFile->cursorPosition(), form().txtInFile->text().size());

    // The next input dialog starts at the list's first entry; cancelling it
    // leaves the field as it was.
    seen = false;
    test::WhenModal<QFileDialog>([&](QFileDialog* d) {
        seen = true;
        EXPECT_TRUE(test::FileDialogReady(d));
        EXPECT_EQ(d->directory().absolutePath(), Q(dir));
        const QStringList selected = d->selectedFiles();
        EXPECT_EQ(selected.value(0), Q(a));
        d->reject();
    });
    QTest::mouseClick(form().comInFile, Qt::LeftButton);
    ASSERT_TRUE(seen);
    EXPECT_EQ(InText(), "\"" + a + "\",\"" + memo + "\"");

    // The output dialog: save, and no question of its own about a file that
    // exists (the run deals with it).
    seen = false;
    test::WhenModal<QFileDialog>([&](QFileDialog* d) {
        seen = true;
        EXPECT_EQ(d->windowTitle(), "出力ﾌｧｲﾙの選択");
        EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
        TypeAndAccept(d, QStringLiteral("memo"));
        EXPECT_FALSE(d->isVisible());
    });
    QTest::mouseClick(form().comOutFile, Qt::LeftButton);
    ASSERT_TRUE(seen);
    EXPECT_EQ(OutText(), memo);
}

TEST_F(BoundMainWindowTest, ARunConverts) {
    const std::string mac = Put("m.bin", test::MacBinaryFile("Memo", kCr));
    Start();
    ASSERT_TRUE(test::DropFiles(form().txtInFile, {Q(mac)}));
    QTest::mouseClick(form().comTavlo, Qt::LeftButton);

    EXPECT_EQ(test::ReadFile(Path("Memo.txt")), kCrLf);
    EXPECT_EQ(w->view.BeepCount(), 1);
    EXPECT_EQ(form().focusWidget(), form().cmdExit);
    // The fields show what was run, every control is usable again.
    EXPECT_EQ(InText(), mac);
    EXPECT_EQ(OutText(), Path("Memo.txt"));
    for (QWidget* c :
         {static_cast<QWidget*>(form().txtInFile), static_cast<QWidget*>(form().comTavlo)})
        EXPECT_TRUE(c->isEnabled());
    EXPECT_TRUE(TempFilesLeft().empty());

    // A run that fails says so and beeps not.
    form().txtInFile->setFocus();
    form().txtInFile->clear();
    QTest::keyClicks(form().txtInFile, (dir + "/none.bin").c_str());
    QString shown;
    test::WhenModal<QMessageBox>([&](QMessageBox* box) {
        shown = box->text();
        EXPECT_EQ(box->windowTitle(), "Tavlo");
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        box->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(form().comTavlo, Qt::LeftButton);
    EXPECT_EQ(shown, Q("入力ﾌｧｲﾙ [" + dir + "/none.bin] が見つかりません"));
    EXPECT_EQ(w->view.BeepCount(), 1);
    EXPECT_EQ(form().focusWidget(), form().txtInFile);
}

// The ticks the user sets after the set-up are what the run does: the
// run writes the same input again, which sets nothing up.
TEST_F(BoundMainWindowTest, TicksSetByHandReachTheRun) {
    const std::string mac = Put("m.bin", test::MacBinaryFile("Memo", kCr));
    const std::string dos = Put("dos.txt", kCrLf);
    Start();
    // Text conversion cleared: the header goes, the CR line ends stay.
    ASSERT_TRUE(test::DropFiles(form().txtInFile, {Q(mac)}));
    ASSERT_TRUE(form().chkTextCnv->isChecked() && form().chkMBCut->isChecked());
    QTest::mouseClick(form().chkTextCnv, Qt::LeftButton);
    QTest::mouseClick(form().comTavlo, Qt::LeftButton);
    EXPECT_EQ(test::ReadFile(Path("Memo.txt")), kCr);

    // Both cleared: nothing to do, and the run says so.
    fs::remove(Path("Memo.txt"));
    ASSERT_TRUE(form().chkTextCnv->isChecked());  // set up again after the run
    QTest::mouseClick(form().chkTextCnv, Qt::LeftButton);
    QTest::mouseClick(form().chkMBCut, Qt::LeftButton);
    QString shown;
    test::WhenModal<QMessageBox>([&](QMessageBox* box) {
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(form().comTavlo, Qt::LeftButton);
    EXPECT_EQ(shown, Q("変換設定がされていません"));
    EXPECT_FALSE(fs::exists(Path("Memo.txt")));

    // A file that needs nothing, text conversion ticked by hand: converted.
    ASSERT_TRUE(test::DropFiles(form().txtInFile, {Q(dos)}));
    ASSERT_TRUE(test::DropFiles(form().txtOutFile, {Q(Path("copy.txt"))}));
    ASSERT_FALSE(form().chkTextCnv->isChecked());
    QTest::mouseClick(form().chkTextCnv, Qt::LeftButton);
    QTest::mouseClick(form().comTavlo, Qt::LeftButton);
    EXPECT_EQ(test::ReadFile(Path("copy.txt")), kCrLf);
    EXPECT_EQ(w->view.BeepCount(), 2);
}

// A click on a check box or a key in the output field while the input's
// typing still waits for its pause comes after that typing's set-up: what
// the user did last stands, on screen and in the controller.
TEST_F(BoundMainWindowTest, WhatTheUserDidDuringTheTypingPauseStands) {
    const std::string dos = Put("dos.txt", kCrLf);
    const std::string other = Put("dos.tx", kCrLf);
    Start();
    // MacBinary removal clicked while typing a text file's name: the set-up
    // disables it, and a disabled box takes no click.
    form().txtInFile->setFocus();
    QTest::keyClicks(form().txtInFile, Q(other));
    ASSERT_TRUE(w->view.TypingPending());
    ASSERT_TRUE(form().chkMBCut->isEnabled());
    QTest::mouseClick(form().chkMBCut, Qt::LeftButton);
    EXPECT_FALSE(w->view.TypingPending());
    EXPECT_EQ(w->controller.LastInput, test::WinPath(other));  // the set-up ran first
    EXPECT_FALSE(form().chkMBCut->isEnabled());
    EXPECT_FALSE(form().chkMBCut->isChecked());
    EXPECT_FALSE(w->controller.CheckValue(CheckId::MBCut));

    // Text conversion ticked during the pause: ticked, shown and held.
    QTest::keyClicks(form().txtInFile, "t");
    ASSERT_TRUE(w->view.TypingPending());
    ASSERT_FALSE(form().chkTextCnv->isChecked());
    QTest::mouseClick(form().chkTextCnv, Qt::LeftButton);
    EXPECT_FALSE(w->view.TypingPending());
    EXPECT_EQ(w->controller.LastInput, test::WinPath(dos));
    EXPECT_TRUE(form().chkTextCnv->isChecked());
    EXPECT_TRUE(w->controller.CheckValue(CheckId::TextCnv));

    // The output field's first key during the pause: the proposal does not
    // overwrite it.
    QTest::keyClick(form().txtInFile, Qt::Key_Backspace);
    ASSERT_TRUE(w->view.TypingPending());
    form().txtOutFile->setFocus();
    form().txtOutFile->selectAll();
    QTest::keyClicks(form().txtOutFile, "/");
    EXPECT_FALSE(w->view.TypingPending());
    EXPECT_EQ(w->controller.LastInput, test::WinPath(other));
    EXPECT_EQ(OutText(), "/");
    QTest::keyClicks(form().txtOutFile, "x.txt");
    EXPECT_EQ(OutText(), "/x.txt");
    EXPECT_EQ(w->controller.FieldText(FieldId::OutFile), test::WinPath("/x.txt"));
}

TEST_F(BoundMainWindowTest, ProgressDisplayDuringARun) {
    const std::string in = Put("long.txt", LongCrText());
    Start();
    ASSERT_TRUE(test::DropFiles(form().txtInFile, {Q(in)}));
    ASSERT_TRUE(test::DropFiles(form().txtOutFile, {Q(Path("long-out.txt"))}));

    std::vector<int> widths;
    std::set<QString> captions;
    bool infoShown = false, allDisabled = true, busy = true;
    EveryEventPass watch([&] {
        if (!form().picCnvMeta->isVisible()) return false;
        widths.push_back(form().picCnvSub->width());
        captions.insert(form().lblInfolbl->text());
        infoShown |= form().lblInfo->isVisible();
        busy &= form().BusyPointer();
        for (QWidget* c : std::initializer_list<QWidget*>{
                 form().txtInFile, form().comInFile, form().chkTextCnv, form().chkMBCut,
                 form().txtOutFile, form().comOutFile, form().comVirsion, form().cmdHelp,
                 form().cmdInfo, form().comTavlo, form().cmdExit})
            allDisabled &= !c->isEnabled();
        return false;
    });
    QTest::mouseClick(form().comTavlo, Qt::LeftButton);

    EXPECT_TRUE(test::ReadFile(Path("long-out.txt")) == CrLfOf(LongCrText()));
    ASSERT_GT(widths.size(), 10u);
    EXPECT_TRUE(std::is_sorted(widths.begin(), widths.end()));
    EXPECT_LT(widths.front(), form().ProgressFrameWidth() / 4);
    EXPECT_GT(widths.back(), form().ProgressFrameWidth() * 3 / 4);
    EXPECT_EQ(captions, std::set<QString>{QStringLiteral("進行状況：")});
    EXPECT_FALSE(infoShown);
    EXPECT_TRUE(allDisabled);
    EXPECT_TRUE(busy);
    // And back.
    EXPECT_FALSE(form().picCnvMeta->isVisible());
    EXPECT_TRUE(form().lblInfo->isVisible());
    EXPECT_EQ(form().lblInfolbl->text(), "内部情報：");
    EXPECT_FALSE(form().BusyPointer());
}

TEST_F(BoundMainWindowTest, ClosingDuringALongRun) {
    const std::string text = LongCrText();
    for (int i = 0; i < 3; ++i) Put("many/f" + std::to_string(i) + ".txt", text);
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        w = std::make_unique<MainWindow>(dialogs);
        Start();
        Setting.SfxSetWidth = yes ? 4321 : 1234;  // saved only when the window goes
        const std::string out = Path(yes ? "stopped" : "finished");
        ASSERT_TRUE(test::DropFiles(form().txtInFile, {Q(Path("many"))}));
        form().txtOutFile->clear();
        ASSERT_TRUE(test::DropFiles(form().txtOutFile, {Q(out)}));

        // The user closes the window with its close box while the second
        // file is half converted.
        std::vector<std::string> jobs;  // the inputs, in the order they were converted
        EveryEventPass closer([&] {
            if (form().picCnvMeta->isVisible() && (jobs.empty() || jobs.back() != InText()))
                jobs.push_back(InText());
            if (jobs.size() < 2 || form().picCnvSub->width() == 0) return false;
            QCloseEvent byDesktop;
            QApplication::sendEvent(form().windowHandle(), &byDesktop);
            return true;
        });
        int asked = 0;
        test::WhenModal<QMessageBox>([&](QMessageBox* box) {
            ++asked;
            EXPECT_EQ(box->text(), "変換作業中ですが中断しますか？");
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        QTest::mouseClick(form().comTavlo, Qt::LeftButton);

        ASSERT_TRUE(closer.Done());
        EXPECT_EQ(asked, 1);
        std::vector<std::string> written;
        for (const auto& e : fs::directory_iterator(out)) {
            written.push_back(e.path().filename().string());
            EXPECT_TRUE(test::ReadFile(e.path().string()) == CrLfOf(text)) << written.back();
        }
        EXPECT_TRUE(TempFilesLeft().empty());
        if (yes) {
            // The file in progress is abandoned, nothing half-written stays,
            // the settings are saved and the run closes the window.
            EXPECT_EQ(written, std::vector<std::string>{fs::path(jobs[0]).filename().string()});
            EXPECT_EQ(Stored("SfxSetWidth"), "4321");
            EXPECT_FALSE(form().isVisible());
            EXPECT_TRUE(w->controller.Closed());
        } else {
            EXPECT_EQ(written.size(), 3u);
            EXPECT_NE(Stored("SfxSetWidth"), "1234");
            EXPECT_TRUE(form().isVisible());
            EXPECT_FALSE(w->controller.Closed());
            EXPECT_EQ(w->view.BeepCount(), 1);
        }
    }
}

TEST_F(BoundMainWindowTest, AutomaticRunOfTwoFilesFromTheCommandLine) {
    Put("a.bin", test::MacBinaryFile("One", kCr));
    Put("b.bin", test::MacBinaryFile("Two", kCr));
    for (const int16_t execMode : {ExecAutoRun, static_cast<int16_t>(ExecAutoRun | ExecAutoExit)}) {
        const bool exits = execMode & ExecAutoExit;
        SCOPED_TRACE(exits ? "with auto-exit" : "without auto-exit");
        fs::remove(Path("One.txt"));
        fs::remove(Path("Two.txt"));
        w = std::make_unique<MainWindow>(dialogs);
        Start({Path("a.bin"), Path("b.bin")}, execMode);

        EXPECT_EQ(test::ReadFile(Path("One.txt")), kCrLf);
        EXPECT_EQ(test::ReadFile(Path("Two.txt")), kCrLf);
        EXPECT_EQ(w->view.BeepCount(), 1);
        EXPECT_FALSE(w->controller.Running);
        EXPECT_EQ(w->controller.Closed(), exits);
        EXPECT_EQ(form().isVisible(), !exits);
        if (!exits) {
            // Closing afterwards by the close box asks nothing and saves the
            // settings.
            Setting.SfxSetWidth = 2468;
            QCloseEvent byDesktop;
            QApplication::sendEvent(form().windowHandle(), &byDesktop);
            EXPECT_TRUE(w->controller.Closed());
            EXPECT_FALSE(form().isVisible());
            EXPECT_EQ(Stored("SfxSetWidth"), "2468");
        }
    }
}

TEST_F(BoundMainWindowTest, AutomaticRunStartsWithoutAnActivation) {
    Put("a.bin", test::MacBinaryFile("One", kCr));
    w->controller.Form_Load({Path("a.bin")});
    Setting.ExecMode = ExecAutoRun;
    Setting.FileMode = 0x0075;
    // A desktop that never reports the window active.
    const QSignalBlocker noActivation(form());
    w->Show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->view.Activated(); }, test::kWaitMs));
    EXPECT_EQ(test::ReadFile(Path("One.txt")), kCrLf);
}

// A position stored on a larger screen, or on one no longer there, would
// leave the window out of reach: it opens on the screen; one that fits
// stays where it was.
TEST_F(BoundMainWindowTest, AWindowStoredOffTheScreenOpensOnIt) {
    const struct {
        int left, top;  // 1/1440 inch
        bool kept;
    } rows[] = {
        {30000, 30000, false}, {-20000, -20000, false}, {30000, 1200, false}, {1500, 1200, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.left << "," << row.top);
        {
            QSettings ini(QSettings::IniFormat, QSettings::UserScope, "Tavlo", "Tavlo");
            ini.setValue("Setting/ChkSize", "10000");
            ini.setValue("Setting/Left", QString::number(row.left));
            ini.setValue("Setting/Top", QString::number(row.top));
        }
        w = std::make_unique<MainWindow>(dialogs);
        w->Start({});
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form(), test::kWaitMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->view.Activated(); }, test::kWaitMs));
        const QRect frame = form().frameGeometry();
        EXPECT_TRUE(form().screen()->availableGeometry().contains(frame))
            << frame.x() << "," << frame.y();
        const double twipsPerPixel = 1440.0 / form().screen()->logicalDotsPerInchX();
        if (row.kept) {
            EXPECT_EQ(frame.topLeft(), QPoint(std::lround(row.left / twipsPerPixel),
                                              std::lround(row.top / twipsPerPixel)));
        }
    }
}

TEST_F(BoundMainWindowTest, AccessKeysReachTheController) {
    Start();
    int settingsShown = 0;
    w->view.SettingsWindowHook = [&](QWidget*) { ++settingsShown; };
    QString shown;
    // A button's access key clicks it a moment later, as a click is seen.
    const auto pressed = [&](Qt::Key key, const std::function<bool()>& done) {
        QTest::keyClick(&form(), key, Qt::AltModifier);
        return QTest::qWaitFor(done, 2000);
    };
    EXPECT_TRUE(pressed(Qt::Key_T, [&] { return w->controller.CheckValue(CheckId::TextCnv); }));
    EXPECT_TRUE(pressed(Qt::Key_B, [&] { return w->controller.CheckValue(CheckId::MBCut); }));
    EXPECT_TRUE(pressed(Qt::Key_O, [&] { return form().focusWidget() == form().txtOutFile; }));
    EXPECT_TRUE(pressed(Qt::Key_I, [&] { return form().focusWidget() == form().txtInFile; }));
    EXPECT_TRUE(pressed(Qt::Key_S, [&] { return settingsShown == 1; }));
    test::WhenModal<QMessageBox>([&](QMessageBox* box) {
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_TRUE(pressed(Qt::Key_E, [&] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown.toStdString(), "入力ﾌｧｲﾙが指定されていません");
    // Back from the message (offscreen has no window manager to do it).
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form(), test::kWaitMs));
    EXPECT_TRUE(pressed(Qt::Key_X, [&] { return w->controller.Closed(); }));
    EXPECT_FALSE(form().isVisible());
}

TEST_F(BoundMainWindowTest, SettingsWindowThroughItsHook) {
    const std::string mac = Put("m.bin", test::MacBinaryFile("Memo", kCr));
    Start();
    ASSERT_TRUE(test::DropFiles(form().txtInFile, {Q(mac)}));
    ASSERT_EQ(OutText(), Path("Memo.txt"));
    // The settings window drops the Macintosh names; once it is closed the
    // window is set up again with the new settings.
    QWidget* owner = nullptr;
    w->view.SettingsWindowHook = [&](QWidget* o) {
        owner = o;
        Setting.FileMode &= ~FileMacName;
    };
    QTest::mouseClick(form().comVirsion, Qt::LeftButton);
    EXPECT_EQ(owner, &form());
    EXPECT_EQ(OutText(), mac);

    // Without a settings window the button opens nothing and changes nothing.
    w->view.SettingsWindowHook = nullptr;
    QTest::mouseClick(form().comVirsion, Qt::LeftButton);
    EXPECT_EQ(OutText(), mac);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(BoundMainWindowTest, SurveyReportThroughItsHookOrAPlainDialog) {
    const std::string mac = Put("m.bin", test::MacBinaryFile("Memo", kCr));
    Start();
    ASSERT_TRUE(test::DropFiles(form().txtInFile, {Q(mac)}));

    struct Call {
        QWidget* owner;
        std::string text, fileName, caption;
    };
    std::vector<Call> calls;
    w->view.ReportWindowHook = [&](QWidget* owner, const std::string& text,
                                   const std::string& fileName, const std::string& caption) {
        calls.push_back({owner, text, fileName, caption});
    };
    QTest::mouseClick(form().cmdInfo, Qt::LeftButton);
    QTest::mouseDClick(form().lblInfo, Qt::LeftButton);
    QTest::mouseDClick(form().lblInfolbl, Qt::LeftButton);
    ASSERT_EQ(calls.size(), 3u);
    for (const Call& c : calls) {
        EXPECT_EQ(c.owner, &form());
        EXPECT_EQ(c.text, w->controller.InfoText);
        EXPECT_NE(c.text.find(mac), std::string::npos) << c.text;  // the path as the user reads it
        EXPECT_EQ(c.fileName, "調査結果");
        EXPECT_EQ(c.caption, "調査結果");
    }

    // Without a report window: the text in a read-only dialog over the window.
    w->view.ReportWindowHook = nullptr;
    bool seen = false;
    test::WhenModal<QDialog>([&](QDialog* d) {
        seen = true;
        EXPECT_EQ(d->objectName(), "ReportTextDialog");
        EXPECT_EQ(d->windowTitle(), "調査結果");
        EXPECT_EQ(d->parentWidget(), &form());
        auto* text = d->findChild<QPlainTextEdit*>(QStringLiteral("txtReport"));
        ASSERT_TRUE(text);
        EXPECT_TRUE(text->isReadOnly());
        // The field keeps lines, not their CR LF ends.
        EXPECT_EQ(text->toPlainText().toStdString(),
                  Q(w->controller.InfoText)
                      .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                      .toStdString());
        d->reject();
    });
    QTest::mouseClick(form().cmdInfo, Qt::LeftButton);
    EXPECT_TRUE(seen);
}

TEST_F(BoundMainWindowTest, HelpThroughItsViewerOrAMessage) {
    struct FakeViewer : HelpViewer {
        std::string HelpOpen(int64_t owner, const std::string& file, int32_t context) override {
            calls.push_back({owner, file, context});
            return "";
        }
        std::vector<std::tuple<int64_t, std::string, int32_t>> calls;
    } viewer;
    Start();
    w->view.HelpViewerHook = &viewer;
    QTest::mouseClick(form().cmdHelp, Qt::LeftButton);
    ASSERT_EQ(viewer.calls.size(), 1u);
    EXPECT_EQ(std::get<0>(viewer.calls[0]), static_cast<int64_t>(getpid()));
    EXPECT_EQ(std::get<1>(viewer.calls[0]), "Tavlo.HLP");  // no help file beside the program
    EXPECT_EQ(std::get<2>(viewer.calls[0]), 1);

    // Without a viewer: a plain message that says so.
    w->view.HelpViewerHook = nullptr;
    QString shown;
    test::WhenModal<QMessageBox>([&](QMessageBox* box) {
        shown = box->text();
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        box->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(form().cmdHelp, Qt::LeftButton);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("ﾍﾙﾌﾟ [Tavlo.HLP] を表示できません")))
        << shown.toStdString();
}

// The program's wiring: the settings window (with the extension list and
// gaiji windows it opens), the report window and the help viewer open from
// the main window, each owned by the window that opens it.
TEST_F(BoundMainWindowTest, TheProgramsWiringOpensTheOtherWindows) {
    const std::string program = std::getenv("TAVLO_PROGRAM_DIR");
    fs::copy_file(TAVLO_HELP_BUILT, program + "/Tavlo.html", fs::copy_options::overwrite_existing);
    const std::string mac = Put("m.bin", test::MacBinaryFile("Memo", kCr));
    Start();
    MainWindowWire(w->view, dialogs);
    ASSERT_TRUE(test::DropFiles(form().txtInFile, {Q(mac)}));

    // The settings window, and from it the extension list and gaiji windows.
    QString seen;
    QStringList subWindows;
    test::WhenModal<fomSetup>([&](fomSetup* d) {
        seen = d->objectName();
        EXPECT_EQ(d->parentWidget(), &form());
        if (!d->chkFileName->isChecked()) QTest::mouseClick(d->chkFileName, Qt::LeftButton);
        if (!d->chkGaijiConv->isChecked()) QTest::mouseClick(d->chkGaijiConv, Qt::LeftButton);
        for (QPushButton* button : {d->cmdSuffix, d->cmdGaijiSetup}) {
            test::WhenModalWidget([&](QWidget* sub) {
                if (sub == d) return false;
                subWindows << sub->objectName();
                EXPECT_EQ(sub->parentWidget(), d);
                static_cast<QDialog*>(sub)->reject();
                return true;
            });
            QTest::mouseClick(button, Qt::LeftButton);
        }
        d->reject();
    });
    QTest::mouseClick(form().comVirsion, Qt::LeftButton);
    EXPECT_EQ(seen, "fomSetup");
    EXPECT_EQ(subWindows, (QStringList{"fomSfxSet", "fomGaiSet"}));

    test::WhenModal<fomReport>([&](fomReport* d) {
        seen = d->windowTitle();
        EXPECT_TRUE(d->txtReport->toPlainText().contains(Q(mac)));
        d->reject();
    });
    QTest::mouseClick(form().cmdInfo, Qt::LeftButton);
    EXPECT_EQ(seen, "調査結果");

    QTest::mouseClick(form().cmdHelp, Qt::LeftButton);
    HelpWindow* help = HelpWindowViewer::ViewerOf(&form());
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    help->close();
    fs::remove(program + "/Tavlo.html");
}

TEST(WindowHandle, MainWindowIsTheProcessAndEveryWindowHasItsOwn) {
    auto main = std::make_unique<QWidget>();
    auto other = std::make_unique<QWidget>();
    auto third = std::make_unique<QWidget>();
    EXPECT_EQ(MainWindowHandleSet(*main), static_cast<int64_t>(getpid()));
    const int64_t h2 = WindowHandleGet(*other);
    const int64_t h3 = WindowHandleGet(*third);
    EXPECT_NE(h2, getpid());
    EXPECT_NE(h2, h3);
    EXPECT_EQ(WindowHandleGet(*other), h2);
    EXPECT_EQ(WindowFromHandle(getpid()), main.get());
    EXPECT_EQ(WindowFromHandle(h3), third.get());
    third.reset();
    EXPECT_EQ(WindowFromHandle(h3), nullptr);
    EXPECT_EQ(WindowFromHandle(12345678), nullptr);
}

}  // namespace
}  // namespace tavlo
