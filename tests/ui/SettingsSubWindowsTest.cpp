// The operation-settings window's "拡張子" and "変換" buttons open the
// extension list and gaiji windows through the program's hooks, modally
// beside it; what those windows accept stays when the settings window is
// then cancelled or accepted.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "platform/ComDlg.h"
#include "settings/Setting.h"
#include "suffix/SuffixTable.h"
#include "tests/ui/SettingsWindowKit.h"
#include "tests/ui/UiTestKit.h"
#include "ui/FileDrop.h"
#include "ui/fomGaiSet.h"
#include "ui/fomSetup.h"
#include "ui/fomSfxSet.h"

namespace tavlo {
namespace {

using test::WhenModal;

// The windows under test write to program-wide state: the hooks, the suffix table with its changed
// flag, and Setting. SetUp gives that state known values, and TearDown clears the hooks and the
// table so that nothing reaches the next test.
class SettingsSubWindowsTest : public test::SettingsWindowFixture {
protected:
    void SetUp() override {
        // The base goes first here and last in TearDown, so this class's state lies on top of the
        // base's and is removed before it.
        SettingsWindowFixture::SetUp();
        // As the program sets them.
        SfxSetWindowOpen = [](QWidget* owner, clsComDlg&) { fomSfxSetShow(owner); };
        GaiSetWindowOpen = [](QWidget* owner, clsComDlg& d) { fomGaiSetShow(owner, d); };
        SuffixTableDefault(SuffixTableCurrent);
        // Starts false, so a true value later comes from the window the test opened.
        SuffixTableChanged = false;
        Setting.GaijiTable = "C:\\Tavlo\\GaiTbl.txt";
    }
    void TearDown() override {
        SfxSetWindowOpen = nullptr;
        GaiSetWindowOpen = nullptr;
        SuffixTableCurrent.clear();
        SuffixTableChanged = false;
        SettingsWindowFixture::TearDown();
    }
    // Where a sub-window's frame should open: the owner's corner moved by the same offset right
    // and down. With an offset of 20, an owner at (100, 50) gives (120, 70).
    QPoint Beside(const QWidget& w) const {
        return w.frameGeometry().topLeft() + QPoint(ChildOffset(w), ChildOffset(w));
    }
    clsComDlg dialogs;
};

TEST_F(SettingsSubWindowsTest, TheExtensionListStaysAcceptedWhenTheSettingsAreCancelled) {
    fomSetup setup(&opener, dialogs);
    Open(setup);
    ASSERT_TRUE(setup.cmdSuffix->isEnabled());
    QPoint at;
    // Scheduled before the click that opens the window. Capturing `at` by reference works because
    // that click returns only after the window has closed; the position is read while it is still
    // open.
    WhenModal<fomSfxSet>([&at](fomSfxSet* w) {
        at = w->frameGeometry().topLeft();
        QTest::mouseClick(w->optAutoSfxOff, Qt::LeftButton);
        QTest::mouseClick(w->cmdExit, Qt::LeftButton);
    });
    QTest::mouseClick(setup.cmdSuffix, Qt::LeftButton);
    EXPECT_EQ(at, Beside(setup));
    EXPECT_TRUE(SuffixTableChanged);
    QTest::mouseClick(setup.cmdCancel, Qt::LeftButton);
    // Cancelling must not bring back the settings as they were when the window opened. The mask
    // looks at this one flag and ignores the rest of FileMode.
    EXPECT_EQ(Setting.FileMode & FileAutoSfx, 0);
}

TEST_F(SettingsSubWindowsTest, TheGaijiSettingsStayAcceptedWhenTheSettingsAreAccepted) {
    fomSetup setup(&opener, dialogs);
    Open(setup);
    ASSERT_TRUE(setup.cmdGaijiSetup->isEnabled());
    QPoint at;
    WhenModal<fomGaiSet>([&at](fomGaiSet* w) {
        at = w->frameGeometry().topLeft();
        test::ClickBox(w->chkGaijiConv);
        // Selecting everything makes the typed path replace the one from SetUp instead of being
        // inserted into it.
        w->txtGaijiTable->selectAll();
        test::TypeText(w->txtGaijiTable, QStringLiteral("C:\\外字\\表.txt"));
        QTest::mouseClick(w->cmdExit, Qt::LeftButton);
    });
    QTest::mouseClick(setup.cmdGaijiSetup, Qt::LeftButton);
    EXPECT_EQ(at, Beside(setup));
    // Accepting stores the settings window's own values, which must not overwrite what the gaiji
    // window stored while it was open.
    QTest::mouseClick(setup.cmdExit, Qt::LeftButton);
    EXPECT_TRUE(Setting.ConvMode & ConvGaijiTable);
    EXPECT_EQ(Setting.GaijiTable, "C:\\外字\\表.txt");
}

}  // namespace
}  // namespace tavlo
