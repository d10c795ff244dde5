#pragma once
// Shared by the settings windows' tests: the record comes back after each
// test, an opener window stands where a test puts it, and the three ways of
// closing a window without its accept button.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <functional>

#include "settings/Setting.h"
#include "tests/ui/UiTestKit.h"

namespace tavlo::test {

class SettingsWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Setting;
        Setting = SettingRecord{};
        opener.resize(500, 300);
        OpenerAt(QPoint(60, 50));
        opener.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&opener, kWaitMs));
    }
    void TearDown() override { Setting = saved_; }

    void OpenerAt(QPoint frameTopLeft) { opener.move(frameTopLeft); }
    // Shows the window as its opener does (modal) and waits until it is up.
    static void Open(QDialog& w) {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, kWaitMs));
    }
    // Every key the store holds in the settings group.
    static QStringList StoredKeys() {
        QSettings ini(QSettings::IniFormat, QSettings::UserScope, "Tavlo", "Tavlo");
        ini.beginGroup("Setting");
        return ini.childKeys();
    }
    static QRect Screen(const QWidget& w) { return w.screen()->geometry(); }
    // 312 units of 1/1440 inch in pixels of the window's screen.
    static int ChildOffset(const QWidget& w) {
        return qRound(312 * w.screen()->logicalDotsPerInchX() / 1440.0);
    }

    QWidget opener;

private:
    SettingRecord saved_;
};

// A click on a check box's or option's indicator: a box as wide as its
// column takes clicks only on its indicator and caption, not at its centre.
inline void ClickBox(QAbstractButton* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

// Closing without the accept button: the cancel button (where there is
// one), Esc, the close box.
struct CloseWay {
    const char* what;
    std::function<void(QDialog&, QPushButton* cancel)> close;
};
inline const CloseWay kCloseWays[] = {
    {"button", [](QDialog&, QPushButton* cancel) { QTest::mouseClick(cancel, Qt::LeftButton); }},
    {"Esc",
     [](QDialog& w, QPushButton*) {
         QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, Qt::Key_Escape);
     }},
    {"close box", [](QDialog& w, QPushButton*) { w.close(); }},
};

}  // namespace tavlo::test
