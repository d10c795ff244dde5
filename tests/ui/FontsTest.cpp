// The fonts every window uses: Japanese glyphs everywhere, and a fixed-pitch
// "ＭＳ ゴシック" whose columns line up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>

#include "ui/UiFonts.h"

namespace tavlo {
namespace {

TEST(Fonts, FixedFontHalfWidthIsExactlyHalfFullWidth) {
    const QFont font = FixedFontGet();
    EXPECT_EQ(font.family(), kFixedFontFamily);
    // Resolved to one of our stand-ins, not to a proportional Latin font.
    const QString resolved = QFontInfo(font).family();
    QStringList known = FixedFontSubstitutes();
    known << QStringLiteral("IPAゴシック");  // IPAGothic's name in a Japanese locale
    EXPECT_TRUE(known.contains(resolved)) << resolved.toStdString();

    const QFontMetrics m(font);
    const int half = m.horizontalAdvance(QStringLiteral("ｱ"));
    ASSERT_GT(half, 0);
    for (const char* c : {"A", "i", "W", "1", " ", "ﾟ", "｢"})
        EXPECT_EQ(m.horizontalAdvance(QString::fromUtf8(c)), half) << c;
    for (const char* c : {"ア", "漢", "：", "　", "Ａ", "～"})
        EXPECT_EQ(m.horizontalAdvance(QString::fromUtf8(c)), 2 * half) << c;
    // Whole runs too: no rounding creeps in over a line.
    EXPECT_EQ(m.horizontalAdvance(QStringLiteral("ﾃｷｽﾄ  ﾀｲﾌﾟ：TEXT  ｸﾘｴｰﾀｰ：ttxt")), 30 * half);
    EXPECT_EQ(m.horizontalAdvance(QStringLiteral("漢字かな混じり文")), 16 * half);
}

TEST(Fonts, JapaneseTextHasGlyphsInBothFonts) {
    for (const QFont& font : {QApplication::font(), FixedFontGet()}) {
        SCOPED_TRACE(QFontInfo(font).family().toStdString());
        const QFontMetrics m(font);
        for (const char32_t c : {U'ア', U'ｱ', U'漢', U'：', U'～', U'A'})
            EXPECT_TRUE(m.inFontUcs4(c)) << static_cast<unsigned>(c);
    }
}

}  // namespace
}  // namespace tavlo
