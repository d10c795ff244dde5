// The version window: the program's icon and texts, Enter, Esc and the close
// box closing it, and its place beside its opener, on the screen.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "tests/ui/SettingsWindowKit.h"
#include "ui/fomVersion.h"

namespace tavlo {
namespace {

class VersionWindowTest : public test::SettingsWindowFixture {};

// Each child is checked against both its object name and its member. The two comparisons with
// findChild fail if a name is set on another widget or left out.
TEST_F(VersionWindowTest, ShowsTheIconTheProgramAndItsVersion) {
    fomVersion w(&opener);
    Open(w);
    EXPECT_EQ(w.windowTitle(), "Tavlo バージョン情報");
    EXPECT_EQ(w.objectName(), "fomVersion");
    EXPECT_TRUE(w.isModal());
    EXPECT_EQ(w.findChild<QLabel*>("Image1"), w.Image1);
    EXPECT_FALSE(w.Image1->pixmap().isNull());
    EXPECT_EQ(w.findChild<QLabel*>("Label1")->text(), "Tavlo for 32bit-Windows");
    EXPECT_EQ(w.findChild<QLabel*>("Label2")->text(), "Version 2.9");
    EXPECT_LT(w.Label1->geometry().bottom(), w.Label2->geometry().top());  // Label1 above
    EXPECT_EQ(w.findChild<QPushButton*>("cmdExit"), w.cmdExit);
    EXPECT_EQ(w.cmdExit->text(), "戻る");
    EXPECT_TRUE(w.cmdExit->isDefault());
    w.reject();
}

TEST_F(VersionWindowTest, EnterEscTheButtonAndTheCloseBoxCloseIt) {
    // Return goes to the window itself, not to the button, so this way depends on cmdExit being
    // the default button.
    const std::function<void(fomVersion&)> ways[] = {
        [](fomVersion& w) { QTest::keyClick(&w, Qt::Key_Return); },
        [](fomVersion& w) { QTest::keyClick(&w, Qt::Key_Escape); },
        [](fomVersion& w) { QTest::mouseClick(w.cmdExit, Qt::LeftButton); },
        [](fomVersion& w) { w.close(); },
    };
    for (const auto& close : ways) {
        // A fresh window and a fresh copy of Setting for each way, so a way that changed FileMode
        // on closing shows up in its own pass.
        const SettingRecord before = Setting;
        fomVersion w(&opener);
        Open(w);
        close(w);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(Setting.FileMode, before.FileMode);
    }
}

TEST_F(VersionWindowTest, OpensBesideItsOpenerAndOnTheScreenFromTheLowerRightCorner) {
    fomVersion beside(&opener);
    Open(beside);
    EXPECT_EQ(beside.frameGeometry().topLeft(),
              opener.frameGeometry().topLeft() + QPoint(ChildOffset(beside), ChildOffset(beside)));
    beside.reject();

    const QRect screen = Screen(opener);
    // Twenty pixels in from the corner leaves no room for a window at the usual offset, so the
    // placement has to push it back.
    OpenerAt(screen.bottomRight() - QPoint(20, 20));
    fomVersion corner(&opener);
    Open(corner);
    EXPECT_TRUE(screen.contains(corner.frameGeometry()));
    // Equal corners mean the window was moved back just as far as needed: it touches the right and
    // bottom edges of the screen.
    EXPECT_EQ(corner.frameGeometry().bottomRight(), screen.bottomRight());
    corner.reject();
}

}  // namespace
}  // namespace tavlo
