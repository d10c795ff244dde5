/*
 * Turns typed text into an int64_t in two passes: full-width characters are first mapped to ASCII,
 * then the blanks are cut off and std::from_chars reads the rest. A character without a half-width
 * form ends the reading at once, so １２ gives 12 while 1２a gives nothing.
 */
#include "settings/WholeNumber.h"

#include <charconv>
#include <string_view>

namespace tavlo {
namespace {

// The half-width form of the full-width character starting at `at` (UTF-8),
// or 0 when there is none that a number may hold.
char HalfWidth(std::string_view text, size_t at, size_t& length) {
    // Each character accepted below takes three bytes in UTF-8. One cut short at the end of the
    // text matches nothing, so the caller never steps past the end.
    length = 3;
    const std::string_view c = text.substr(at, 3);
    if (c == "\u3000") return ' ';
    if (c.size() == 3 && c[0] == '\xEF' && c[1] == '\xBC') {
        const auto last = static_cast<unsigned char>(c[2]);
        if (last >= 0x90 && last <= 0x99) return static_cast<char>('0' + (last - 0x90));  // ０-９
        if (last == 0x8B) return '+';                                                     // ＋
        if (last == 0x8D) return '-';                                                     // －
    }
    if (c == "\u2212") return '-';  // the minus sign
    return 0;
}

}  // namespace

std::optional<int64_t> WholeNumberRead(const std::string& text, int64_t low, int64_t high) {
    std::string ascii;
    for (size_t i = 0; i < text.size();) {
        const auto u = static_cast<unsigned char>(text[i]);
        if (u < 0x80) {
            ascii += text[i++];
            continue;
        }
        size_t length = 0;
        const char half = HalfWidth(text, i, length);
        if (half == 0) return std::nullopt;
        ascii += half;
        i += length;
    }
    const size_t first = ascii.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    std::string_view digits(ascii);
    digits = digits.substr(first, ascii.find_last_not_of(' ') - first + 1);
    // from_chars takes a leading minus but no plus.
    if (digits.starts_with('+')) {
        // A digit must follow the plus; otherwise "+-5" would reach from_chars as "-5" and be
        // read.
        digits.remove_prefix(1);
        if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
    }
    int64_t n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // Stopping before the end refuses "1.5" and "1 2"; ec covers a lone "-" and values too large
    // for int64_t.
    if (ec != std::errc() || end != digits.data() + digits.size() || n < low || n > high)
        return std::nullopt;
    return n;
}

}  // namespace tavlo
