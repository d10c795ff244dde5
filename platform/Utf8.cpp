#include "platform/Utf8.h"

namespace tavlo {
namespace {

// A byte that is not part of a well-formed UTF-8 sequence is carried as one
// of the code points U+DC80..U+DCFF (never produced by valid UTF-8, which
// cannot encode surrogates), so converting back gives the very same byte.
constexpr char32_t kStrayBase = 0xDC00;

bool IsStray(char32_t cp) {
    return cp >= kStrayBase + 0x80 && cp <= kStrayBase + 0xFF;
}

// The character that starts at text[i] and the number of bytes it takes.
char32_t CharAt(const std::string& text, size_t i, size_t& length) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80           ? 0
                : (c >> 5) == 0x6  ? 1
                : (c >> 4) == 0xE  ? 2
                : (c >> 3) == 0x1E ? 3
                                   : -1;
    char32_t cp = extra <= 0 ? c : (c & (0x3F >> extra));
    bool ok = extra >= 0 && i + extra < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
        unsigned char cc = static_cast<unsigned char>(text[i + k]);
        ok = (cc & 0xC0) == 0x80;
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms (which could smuggle in "\", '"' or a blank),
    // surrogates and values beyond U+10FFFF are not characters.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (ok && extra > 0)
        ok = cp >= kMin[extra] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    if (!ok) {
        length = 1;
        return kStrayBase + c;
    }
    length = static_cast<size_t>(extra) + 1;
    return cp;
}

}  // namespace

std::u32string Utf8ToU32(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0, length = 0; i < text.size(); i += length)
        out.push_back(CharAt(text, i, length));
    return out;
}

size_t Utf8CharCount(const std::string& text) {
    size_t count = 0;
    for (size_t i = 0, length = 0; i < text.size(); i += length, ++count) {
        // ASCII, most of any path, is one byte a character.
        length = 1;
        if (static_cast<unsigned char>(text[i]) >= 0x80) CharAt(text, i, length);
    }
    return count;
}

std::string U32ToUtf8(const std::u32string& text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) {
        if (IsStray(cp)) {
            out.push_back(static_cast<char>(cp - kStrayBase));
        } else if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace tavlo
