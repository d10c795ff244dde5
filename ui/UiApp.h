#pragma once
// Set-up shared by every window of the program. The program, the window tests
// and the screenshot tool create their QApplication and then call UiAppSetUp
// once, before the first window is made:
//
//     QApplication app(argc, argv);
//     tavlo::UiAppSetUp(app);
//
// It installs the fonts (UiFonts.h), loads Qt's own Japanese texts (dialog
// buttons, the file dialog), sets the Japanese locale and the program icon.
// A window then only sets its title, its controls and, for fixed-pitch text,
// FixedFontGet().
#include <QString>

class QApplication;

namespace tavlo {

// The title of every message box and of the main window.
inline const QString kAppTitle = QStringLiteral("Tavlo");

// Returns false when Qt's Japanese translation could not be loaded (Qt's
// texts then stay English); everything else always succeeds.
bool UiAppSetUp(QApplication& app);

}  // namespace tavlo
