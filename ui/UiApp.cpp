#include "ui/UiApp.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

#include "ui/UiFonts.h"

namespace tavlo {

namespace {

// Texts of Qt's that its Japanese translation lacks: the file dialog's type
// of a folder, a drive, a link. Qt's translation, installed later, is asked
// first; these fill its gaps.
class MissingQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        (void)disambiguation;
        (void)n;
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
        static const char* const texts[][2] = {{"Folder", "フォルダー"},
                                               {"Drive", "ドライブ"},
                                               {"Shortcut", "ショートカット"},
                                               {"Unknown", "不明"}};
        for (const auto& [english, japanese] : texts) {
            if (qstrcmp(source, english) == 0) return QString::fromUtf8(japanese);
        }
        return {};
    }
};

QtMessageHandler& PassedOn() {
    static QtMessageHandler handler = nullptr;
    return handler;
}

void QuietMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg && UiMessageIsNoise(text)) return;
    if (PassedOn()) {
        PassedOn()(type, context, text);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
    }
}

}  // namespace

bool UiMessageIsNoise(const QString& text) {
    return text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")) ||
           text.startsWith(QLatin1String("This plugin does not support "));
}

bool UiAppSetUp(QApplication& app) {
    static const bool quiet = [] {
        PassedOn() = qInstallMessageHandler(QuietMessage);
        return true;
    }();
    (void)quiet;
    // Everything the user sees is Japanese, whatever the desktop's language.
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    QLocale::setDefault(japanese);
    // Matches the installed tavlo.desktop, so desktops find the icon and name.
    QGuiApplication::setDesktopFileName(QStringLiteral("tavlo"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tavlo/pictures/tavlo.svg")));
    UiFontsInstall();

    QCoreApplication::installTranslator(new MissingQtTexts(&app));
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
