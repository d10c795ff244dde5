// Every window of the program, frame included, fits the free area of the
// screen. ctest also runs these on an 800×600 screen and on a 1280×800 one
// at scale 2 (tests/ui/CMakeLists.txt), where the report, the help viewer
// and a large stored extension list would not fit as designed.
#include <gtest/gtest.h>

#include <QDialog>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/ComDlg.h"
#include "settings/Setting.h"
#include "suffix/SuffixTable.h"
#include "tests/ui/UiTestKit.h"
#include "ui/HelpWindow.h"
#include "ui/MainWindow.h"
#include "ui/QtFileDialogBackend.h"
#include "ui/WidgetPlacement.h"
#include "ui/fomGaiSet.h"
#include "ui/fomReport.h"
#include "ui/fomSetup.h"
#include "ui/fomSetup2.h"
#include "ui/fomSfxSet.h"
#include "ui/fomVersion.h"

namespace tavlo {
namespace {

namespace fs = std::filesystem;

void ExpectOnTheFreeArea(const QWidget& w) {
    const QRect area = w.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(w.frameGeometry()))
        << w.objectName().toStdString() << ": frame " << w.frameGeometry().x() << ","
        << w.frameGeometry().y() << " " << w.frameGeometry().width() << "x"
        << w.frameGeometry().height() << " on " << area.width() << "x" << area.height();
}

class WindowsFitTheScreen : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Setting;
        SuffixTableDefault(SuffixTableCurrent);
        // Sizes stored by hand, far larger than any screen.
        Setting.SfxSetWidth = 30000;
        Setting.SfxSetHeight = 15000;
        main_.Start({});
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main_.form));
    }
    void TearDown() override {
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

}  // namespace
}  // namespace tavlo
