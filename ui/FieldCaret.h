#pragma once
// Carets in a field's text. The window logic counts characters (Unicode code
// points), Qt counts UTF-16 units: a character outside the Basic Multilingual
// Plane ("𠮷") is one of the first and two of the second.
#include <QString>

namespace tavlo {

// The UTF-16 position after `characters` characters (at most the text's end).
int CaretUtf16Get(const QString& text, int characters);
// The characters before a UTF-16 position; one inside a surrogate pair counts
// the whole character.
int CaretCharactersGet(const QString& text, int utf16);

}  // namespace tavlo
