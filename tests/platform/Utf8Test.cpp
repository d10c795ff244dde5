#include <gtest/gtest.h>

#include "platform/Utf8.h"

namespace tavlo {
namespace {

// Every text comes back byte for byte, well-formed or not; the count is the
// number of characters the program sees.
TEST(Utf8, RoundTripKeepsEveryByteAndCountsCharacters) {
    struct {
        std::string text;
        size_t chars;
    } rows[] = {
        {"abc", 3},
        {"日本語", 3},
        {"\xF0\xA0\x80\x8B"
         "x",
         2},  // a 4-byte character
        {"\xFF", 1},
        {"a\x80z", 3},    // lone continuation byte
        {"\xE6\x97", 2},  // cut-off character at the end
        {"\xE6\x97"
         "a",
         3},                      // cut-off character inside
        {"\xC0\xAF\xC1\x9C", 4},  // overlong "/" and "\"
        {"\xC0\xA0", 2},          // overlong blank
        {"\xED\xA0\x80", 3},      // a surrogate is no character
        {"\xED\xB3\xBF", 3},      // nor the one the stray bytes use
        {"\xF4\x90\x80\x80", 4},  // beyond U+10FFFF
        {"\xF8\x88\x80\x80\x80", 5},
        {"\x82\xA0\x8B\x8F", 4},  // Shift-JIS bytes given as a name
        {"\xF4\x8F\xBF\xBF", 1},  // U+10FFFF itself
        {std::string("a\0b", 3), 3},
    };
    for (const auto& r : rows) {
        std::u32string u = Utf8ToU32(r.text);
        EXPECT_EQ(u.size(), r.chars) << r.text;
        EXPECT_EQ(Utf8CharCount(r.text), r.chars) << r.text;
        EXPECT_EQ(U32ToUtf8(u), r.text) << r.text;
    }
    // A stray byte never reads as the ASCII character an overlong form spells.
    for (char32_t c : Utf8ToU32("\xC0\xA0\xC0\xA2\xC1\x9C")) EXPECT_GE(c, 0x80u);
}

}  // namespace
}  // namespace tavlo
