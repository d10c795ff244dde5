/*
 * Converts caret positions between characters and UTF-16 units by walking the text from its start.
 */
#include "ui/FieldCaret.h"

namespace tavlo {

namespace {

// UTF-16 units of the character starting at i.
qsizetype CharUnits(const QString& text, qsizetype i) {
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

}  // namespace

int CaretUtf16Get(const QString& text, int characters) {
    qsizetype i = 0;
    for (int n = 0; i < text.size() && n < characters; ++n) i += CharUnits(text, i);
    return static_cast<int>(i);
}

int CaretCharactersGet(const QString& text, int utf16) {
    int n = 0;
    // For "a𠮷b" and position 2, i goes 0, 1, 3 and the result is 2.
    for (qsizetype i = 0; i < text.size() && i < utf16; ++n) i += CharUnits(text, i);
    return n;
}

}  // namespace tavlo
