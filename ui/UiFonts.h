#pragma once
// Fonts of the windows. UiAppSetUp installs them; a window uses the
// application font for its controls and FixedFontGet() wherever text must
// line up in columns (the information line, the report, list boxes):
//
//     lblInfo->setFont(tavlo::FixedFontGet());
//
// The fixed-pitch font is asked for by the name the program has always used,
// "ＭＳ ゴシック"; where that font is not installed, Qt substitutes an installed
// Japanese monospace font (IPA Gothic from the set-up, or another known one).
#include <QFont>
#include <QString>
#include <QStringList>

namespace tavlo {

inline const QString kFixedFontFamily = QStringLiteral("ＭＳ ゴシック");

// Installed fonts that stand in for "ＭＳ ゴシック", best first. Each has
// half-width characters of exactly half the width of full-width ones.
QStringList FixedFontSubstitutes();

// Registers the substitution and makes a Japanese font the application font.
void UiFontsInstall();

// "ＭＳ ゴシック" at the pixel size nearest the application font's at which a
// half-width character is exactly half a full-width one in whole pixels, so
// that mixed half- and full-width columns line up.
QFont FixedFontGet();

}  // namespace tavlo
