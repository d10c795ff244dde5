// Every window of the program, frame included, fits the free area of the
// screen, and a window opened from another lands beside it. ctest also runs these on an 800×600
// screen and on a 1280×800 one at scale 2 (tests/ui/CMakeLists.txt), where the report, the help
// viewer and a large stored extension list would not fit as designed.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/ComDlg.h"
#include "settings/Setting.h"
#include "suffix/SuffixTable.h"
#include "tests/ui/UiTestKit.h"
#include "ui/FileDrop.h"
#include "ui/HelpWindow.h"
#include "ui/MainWindow.h"
#include "ui/MainWindowWiring.h"
#include "ui/QtFileDialogBackend.h"
#include "ui/WidgetPlacement.h"
#include "ui/fomGaiSet.h"
#include "ui/fomMain.h"
#include "ui/fomReport.h"
#include "ui/fomSetup.h"
#include "ui/fomSetup2.h"
#include "ui/fomSfxSet.h"
#include "ui/fomVersion.h"

namespace tavlo {
namespace {

namespace fs = std::filesystem;

// The frame as the platform knows it now (QWidget's frameGeometry keeps
// the margins of the last move, which with a window manager lag behind).
QRect Frame(const QWidget& w) {
    return FrameRectGet(FrameViewGet(w));
}

void ExpectOnTheFreeArea(const QWidget& w) {
    const QRect area = w.screen()->availableGeometry();
    const QRect frame = Frame(w);
    EXPECT_TRUE(area.contains(frame))
        << w.objectName().toStdString() << ": frame " << frame.x() << "," << frame.y() << " "
        << frame.width() << "x" << frame.height() << " on " << area.width() << "x" << area.height();
}

class WindowsFitTheScreen : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Setting;
        SuffixTableDefault(SuffixTableCurrent);
        // Sizes stored by hand, far larger than any screen.
        Setting.SfxSetWidth = 30000;
        Setting.SfxSetHeight = 15000;
        MainWindowWire(main_.view, dialogs_);
        main_.Start({});
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main_.form));
    }
    void TearDown() override {
        SfxSetWindowOpen = nullptr;
        GaiSetWindowOpen = nullptr;
        Setting = saved_;
        SuffixTableCurrent.clear();
    }
    // Opens a modal window with `open` and checks its frame once shown.
    void ExpectModalFits(const std::function<void()>& open) {
        bool seen = false;
        test::WhenModal<QDialog>([&seen](QDialog* d) {
            seen = QTest::qWaitForWindowExposed(d);
            ExpectOnTheFreeArea(*d);
            d->reject();
        });
        open();
        EXPECT_TRUE(seen);
    }

    SettingRecord saved_;
    QtFileDialogBackend backend_;
    clsComDlg dialogs_{&backend_};
    MainWindow main_{dialogs_};
};

TEST_F(WindowsFitTheScreen, EveryWindowFrameIncluded) {
    QWidget& owner = main_.form;
    ExpectOnTheFreeArea(owner);
    {
        SCOPED_TRACE("fomSetup");
        ExpectModalFits([&] { fomSetupShow(&owner, dialogs_); });
    }
    {
        SCOPED_TRACE("fomSetup2");
        ExpectModalFits([&] { fomSetup2Show(&owner); });
    }
    {
        SCOPED_TRACE("fomVersion");
        ExpectModalFits([&] { fomVersionShow(&owner); });
    }
    {
        SCOPED_TRACE("fomSfxSet");
        ExpectModalFits([&] { fomSfxSetShow(&owner); });
    }
    {
        SCOPED_TRACE("fomGaiSet");
        ExpectModalFits([&] { fomGaiSetShow(&owner, dialogs_); });
    }
    {
        SCOPED_TRACE("fomReport");
        std::string text;
        for (int i = 0; i < 200; ++i) text += std::string(72, 'x') + "\r\n";
        ExpectModalFits([&] { fomReportView(&owner, dialogs_, text, "調査結果", "調査結果"); });
    }
    {
        SCOPED_TRACE("HelpWindow");
        const std::string programDir = std::getenv("TAVLO_PROGRAM_DIR");
        fs::copy_file(TAVLO_HELP_BUILT, programDir + "/Tavlo.html",
                      fs::copy_options::overwrite_existing);
        HelpWindowViewer viewer;
        EXPECT_EQ(viewer.HelpOpenFor(&owner, "Tavlo.HLP", 1), "");
        HelpWindow* help = HelpWindowViewer::ViewerOf(&owner);
        ASSERT_NE(help, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
        ExpectOnTheFreeArea(*help);
        help->close();
        fs::remove(programDir + "/Tavlo.html");
    }
}

// Opens the window of type T with `button` of the operation-settings
// window, ten times, and checks that its frame lands 312 twips (21 pixels
// at 96 dpi) right of and below the opener's frame. A window manager frames
// the window only after it is mapped; the wait is for that.
template <class T>
void ExpectBesideItsOpener(QWidget& opener, QPushButton* button) {
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const QRect from = Frame(opener);
        QPoint expected(ToPixels(opener, ToTwips(opener, from.left()) + 312),
                        ToPixels(opener, ToTwips(opener, from.top()) + 312));
        QPoint landed;
        bool seen = false;
        test::WhenModal<T>([&](T* w) {
            seen = QTest::qWaitForWindowExposed(w);
            // A window that would reach past the screen's edge stays on it.
            const QRect area = w->screen()->geometry();
            expected.rx() = std::min(expected.x(), area.right() + 1 - Frame(*w).width());
            expected.ry() = std::min(expected.y(), area.bottom() + 1 - Frame(*w).height());
            // Bounded: the frame of a window manager arrives after mapping.
            (void)QTest::qWaitFor([&] { return Frame(*w).topLeft() == expected; }, 3000);
            landed = Frame(*w).topLeft();
            w->reject();
        });
        button->click();
        ASSERT_TRUE(seen);
        EXPECT_EQ(landed, expected) << "opener's frame at " << from.x() << "," << from.y();
    }
}

TEST_F(WindowsFitTheScreen, WindowsOpenedFromTheSettingsLandBesideThem) {
    Setting.SfxSetWidth = saved_.SfxSetWidth;  // the list's own size, which fits
    Setting.SfxSetHeight = saved_.SfxSetHeight;
    bool opened = false;
    test::WhenModal<fomSetup>([&](fomSetup* setup) {
        opened = QTest::qWaitForWindowExposed(setup);
        {
            SCOPED_TRACE("fomSetup2");
            ExpectBesideItsOpener<fomSetup2>(*setup, setup->cmdDSetup);
        }
        {
            SCOPED_TRACE("fomVersion");
            ExpectBesideItsOpener<fomVersion>(*setup, setup->comVirsion);
        }
        {
            SCOPED_TRACE("fomSfxSet");
            ExpectBesideItsOpener<fomSfxSet>(*setup, setup->cmdSuffix);
        }
        {
            SCOPED_TRACE("fomGaiSet");
            ExpectBesideItsOpener<fomGaiSet>(*setup, setup->cmdGaijiSetup);
        }
        setup->reject();
    });
    fomSetupShow(&main_.form, dialogs_);
    EXPECT_TRUE(opened);
}

// The program's windows are modal to the whole program: with the report
// window open the help viewer takes no keys; with the operation-settings
// window and the gaiji window over it, a click on the main window and keys
// sent to it, to the settings window or to the help viewer reach nothing.
TEST_F(WindowsFitTheScreen, ModalWindowsBlockEveryOtherWindow) {
    // The help viewer stays open beside the main window; a modal window
    // blocks it too.
    const std::string programDir = std::getenv("TAVLO_PROGRAM_DIR");
    fs::copy_file(TAVLO_HELP_BUILT, programDir + "/Tavlo.html",
                  fs::copy_options::overwrite_existing);
    HelpWindowViewer viewer;
    ASSERT_EQ(viewer.HelpOpenFor(&main_.form, "Tavlo.HLP", 1), "");
    HelpWindow* help = HelpWindowViewer::ViewerOf(&main_.form);
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    help->txtFind->setFocus();
    const auto expectBlocked = [&](QWidget* blocked) {
        SCOPED_TRACE(blocked->objectName().toStdString());
        QWindow* window = blocked->windowHandle();
        ASSERT_NE(window, nullptr);
        QTest::keyClick(window, Qt::Key_A);
        EXPECT_TRUE(help->txtFind->text().isEmpty());
    };
    bool reported = false;
    test::WhenModal<fomReport>([&](fomReport* report) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(report));
        expectBlocked(help);
        reported = true;
        report->reject();
    });
    fomReportView(&main_.form, dialogs_, "report", "調査結果", "調査結果");
    EXPECT_TRUE(reported);

    bool checked = false;
    test::WhenModal<fomSetup>([&](fomSetup* setup) {
        test::WhenModal<fomGaiSet>([&](fomGaiSet* gaiji) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(gaiji));
            fomMain& form = main_.form;
            for (QWidget* blocked : {static_cast<QWidget*>(&form), static_cast<QWidget*>(setup)}) {
                SCOPED_TRACE(blocked->objectName().toStdString());
                QWindow* window = blocked->windowHandle();
                ASSERT_NE(window, nullptr);
                const QPoint field = form.txtInFile->mapTo(&form, form.txtInFile->rect().center());
                QTest::mouseClick(window, Qt::LeftButton, {},
                                  blocked == &form ? field : QPoint(5, 5));
                QTest::keyClick(window, Qt::Key_A);
                QTest::keyClick(window, Qt::Key_Escape);
            }
            expectBlocked(help);
            // Input that reaches the main window's controls all the same (a
            // window manager gave it the focus): dropped there too.
            form.txtInFile->setFocus();
            QTest::keyClicks(form.txtInFile, "abc");
            const bool ticked = form.chkTextCnv->isChecked();
            QTest::mouseClick(form.chkTextCnv, Qt::LeftButton);
            EXPECT_EQ(form.chkTextCnv->isChecked(), ticked);
            EXPECT_TRUE(form.txtInFile->text().isEmpty());
            EXPECT_FALSE(main_.view.TypingPending());
            EXPECT_TRUE(gaiji->isVisible());
            EXPECT_TRUE(setup->isVisible());
            checked = true;
            gaiji->reject();
        });
        setup->cmdGaijiSetup->click();
        setup->reject();
    });
    QTest::mouseClick(main_.form.comVirsion, Qt::LeftButton);
    EXPECT_TRUE(checked);
    help->close();
    fs::remove(programDir + "/Tavlo.html");
}

}  // namespace
}  // namespace tavlo
