// The window tests' main: a QApplication set up as the program sets it up,
// offscreen unless a platform is named.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/UiApp.h"

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!tavlo::UiAppSetUp(app)) {
        std::fprintf(stderr, "Qt's Japanese translation (qt6-translations-l10n) is missing\n");
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
