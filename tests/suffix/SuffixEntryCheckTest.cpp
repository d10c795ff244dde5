// The checks of the extension edit window's fields and the fixed-width
// columns of the extension list.
#include <gtest/gtest.h>

#include "suffix/LeftFormat.h"
#include "suffix/SuffixEntryCheck.h"
#include "suffix/WildCard.h"

namespace tavlo {
namespace {

TEST(SuffixEntryCheck, IsAlphaAndIsSuffixName) {
    const struct {
        std::string text;
        bool alpha, suffixName;
    } rows[] = {
        {"", true, true},          {"TEXT", true, true},  {"a b~", true, true},
        {"ＴＥＸＴ", false, true},  // full-width letters
        {"ﾃｷｽﾄ", false, true},     {"a\tb", false, true}, {"tar.gz", true, false},
        {"a\\b", true, false},     {"a/b", true, false},  {"c:", true, false},
        {"*", true, false},        {"?", true, false},    {"\"", true, false},
        {"<>", true, false},       {"|", true, false},    {"txt2", true, true},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(IsAlpha(r.text), r.alpha) << r.text;
        EXPECT_EQ(IsSuffixName(r.text), r.suffixName) << r.text;
    }
}

TEST(SuffixEntryCheck, WildCardLen) {
    const struct {
        std::string pattern;
        int len;
    } rows[] = {
        {"", 0},     {"TEXT", 4},         {"TEXTS", 5}, {"XLC*", 3},
        {"MD??", 4}, {"\\*\\*\\*\\*", 4},  // four escaped asterisks count one each
        {"**", 0},   {"ab\\", 2},         {"\\\\", 1},  {"ﾃｷｽﾄ", 4},
    };
    for (const auto& r : rows) EXPECT_EQ(WildCardLen(r.pattern), r.len) << r.pattern;
}

TEST(LeftFormat, PadsOrCutsToExactlyTheWidthInBytes) {
    const struct {
        std::string text;
        int width;
        std::string shown;
    } rows[] = {
        {"txt", 8, "txt     "},
        {"abcdefgh", 8, "abcdefgh"},  // fills its column without mark
        {"abcdef", 8, "abcdef  "},
        {"abcdefghij", 8, "abcdefg~"},   // 10 ASCII characters
        {"日本語", 8, "日本語  "},       // 6 bytes
        {"日本語です", 8, "日本語～"},   // the 7th and 8th bytes are one character
        {"a日本語です", 8, "a日本語~"},  // a character ends at the 7th byte
        {"ｱｲｳｴｵｶｷｸｹ", 8, "ｱｲｳｴｵｶｷ~"},    // half-width katakana: one byte each
        {"", 3, "   "},
        {"ab", 1, "~"},
        {"ab", 0, ""},
    };
    for (const auto& r : rows) EXPECT_EQ(LeftFormat(r.text, r.width), r.shown) << r.text;
}

}  // namespace
}  // namespace tavlo
