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
// texts then stay English); everything else always succeeds. From then on
// Qt's notes that tell a user nothing (UiMessageIsNoise) are not shown.
bool UiAppSetUp(QApplication& app);

// Qt's notes on every start that concern nobody: no runtime folder given
// (Qt makes one), and features a platform lacks that only a window manager
// would use (the offscreen platform has none).
bool UiMessageIsNoise(const QString& text);

}  // namespace tavlo
