#include "ui/UiFonts.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>

namespace tavlo {

namespace {

// Japanese user-interface fonts with Latin letters of their own, best first;
// Qt's default Latin font would mix with a Japanese fallback of another size.
const QStringList kUiFamilies = {
    QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Source Han Sans JP"),
    QStringLiteral("IPAPGothic"),       QStringLiteral("VL PGothic"),
    QStringLiteral("TakaoPGothic"),
};

bool HalfIsHalf(const QFont& font) {
    const QFontMetrics m(font);
    const int half = m.horizontalAdvance(QStringLiteral("ｱ"));
    return half > 0 && m.horizontalAdvance(QStringLiteral("A")) == half &&
           m.horizontalAdvance(QStringLiteral("ア")) == 2 * half;
}

}  // namespace

QStringList FixedFontSubstitutes() {
    return {QStringLiteral("IPAGothic"), QStringLiteral("TakaoGothic"), QStringLiteral("VL Gothic"),
            QStringLiteral("Noto Sans Mono CJK JP")};
}

void UiFontsInstall() {
    QFont::insertSubstitutions(kFixedFontFamily, FixedFontSubstitutes());
    // Family names are matched with their aliases: fontconfig lists them
    // under localized names ("IPA Pゴシック") in a Japanese locale. The
    // platform's family stays last for anything ours lack.
    QFont font = QApplication::font();
    font.setFamilies(kUiFamilies + QStringList{font.family()});
    QApplication::setFont(font);
}

QFont FixedFontGet() {
    QFont font(kFixedFontFamily);
    font.setStyleHint(QFont::TypeWriter);
    const int target = QFontInfo(QApplication::font()).pixelSize();
    // Nearest size first: target, target + 1, target - 1, target + 2, ...
    for (int step = 0; step <= 8; ++step) {
        const int size = target + (step % 2 ? (step + 1) / 2 : -(step / 2));
        if (size < 6) continue;
        font.setPixelSize(size);
        if (HalfIsHalf(font)) return font;
    }
    font.setPixelSize(target);
    return font;
}

}  // namespace tavlo
