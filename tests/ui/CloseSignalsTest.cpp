// SIGTERM and SIGHUP close the main window as 終了 does: the settings are
// stored before the program ends.
#include <gtest/gtest.h>
#include <signal.h>

#include <QSettings>
#include <QTest>
#include <memory>

#include "platform/ComDlg.h"
#include "settings/Setting.h"
#include "suffix/SuffixTable.h"
#include "ui/CloseSignals.h"
#include "ui/MainWindow.h"
#include "ui/MainWindowWiring.h"
#include "ui/QtFileDialogBackend.h"

namespace tavlo {
namespace {

// Reads through its own QSettings object, so the check sees the stored value and not the global
// Setting record. An absent key gives an empty string.
std::string Stored(const char* key) {
    QSettings ini(QSettings::IniFormat, QSettings::UserScope, "Tavlo", "Tavlo");
    return ini.value(QStringLiteral("Setting/") + key).toString().toStdString();
}

TEST(CloseSignalsTest, TermAndHangUpCloseTheWindowAndStoreTheSettings) {
    const SettingRecord saved = Setting;
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        QtFileDialogBackend backend;
        clsComDlg dialogs(&backend);
        auto w = std::make_unique<MainWindow>(dialogs);
        MainWindowWire(w->view, dialogs);
        w->controller.Form_Load({});
        w->Show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->view.Activated(); }, 5000));
        // Each signal gets its own value, so the second round cannot pass on the 71 stored by the
        // first.
        Setting.LineSize = signal == SIGTERM ? 71 : 72;
        // Must exist before raise(), since both signals end the process by default. Being declared
        // after w, it is destroyed first, while the window its callback uses still exists.
        CloseOnSignals closer([&] { w->controller.CloseRequest(); });
        ASSERT_EQ(raise(signal), 0);
        // qWaitFor keeps processing events, so the close may finish after raise() has returned.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w->form.isVisible(); }, 5000))
            << "the window did not close on the signal";
        EXPECT_EQ(Stored("LineSize"), std::to_string(Setting.LineSize));
    }
    // Setting is global, so later tests need the earlier values back.
    Setting = saved;
    SuffixTableCurrent.clear();
    QSettings(QSettings::IniFormat, QSettings::UserScope, "Tavlo", "Tavlo").clear();
}

}  // namespace
}  // namespace tavlo
