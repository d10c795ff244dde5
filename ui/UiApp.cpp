#include "ui/UiApp.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "ui/UiFonts.h"

namespace tavlo {

bool UiAppSetUp(QApplication& app) {
    // Everything the user sees is Japanese, whatever the desktop's language.
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    QLocale::setDefault(japanese);
    // Matches the installed tavlo.desktop, so desktops find the icon and name.
    QGuiApplication::setDesktopFileName(QStringLiteral("tavlo"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tavlo/pictures/tavlo.svg")));
    UiFontsInstall();

    auto* translator = new QTranslator(&app);
    if (!translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

}  // namespace tavlo
