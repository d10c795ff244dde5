// The window tests' main: a QApplication set up as the program sets it up,
// offscreen unless a platform is named.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>

#include "ui/UiApp.h"

namespace {

// Qt's file dialogs keep their folder history, last folder, view and column
// widths for every Qt program of the user (in the test program's own config
// folder here): each test starts without what an earlier test left.
class QtDialogStateReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        QSettings(QSettings::UserScope, QStringLiteral("QtProject"))
            .remove(QStringLiteral("FileDialog"));
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!tavlo::UiAppSetUp(app)) {
        std::fprintf(stderr, "Qt's Japanese translation (qt6-translations-l10n) is missing\n");
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new QtDialogStateReset);
    return RUN_ALL_TESTS();
}
