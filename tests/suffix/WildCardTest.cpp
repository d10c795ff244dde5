/*
 * Runs two tables of cases, one for matching a value against a pattern and one for ranking two
 * patterns. A match must cover the whole value and respects case; a backslash makes the next
 * character literal, while "#" and brackets have no special meaning. For ranking only the sign
 * counts, and a positive one puts the first pattern ahead.
 */
#include <gtest/gtest.h>

#include "suffix/WildCard.h"

namespace tavlo {
namespace {

struct MatchCase {
    const char* value;
    const char* pattern;
    bool match;
};

TEST(WildCardMatch, Table) {
    // A "*" may need to give up its first fit: in "abcbc" against "*bc" it must take "abc", since
    // stopping after "a" leaves "bc" over.
    const MatchCase cases[] = {
        {"MDxy", "MD??", true},
        {"MDx", "MD??", false},
        {"MDxyz", "MD??", false},
        {"XLC", "XLC*", true},
        {"XLC5", "XLC*", true},
        {"XLS5", "XLC*", false},
        {"GIFF", "GIFf", false},
        {"TEXT", "text", false},
        {"*", "\\*", true},
        {"a", "\\*", false},
        {"?", "\\?", true},
        {"x", "\\?", false},
        {"\\", "\\\\", true},
        {"ABC", "ABC\\", true},  // a lone final backslash is ignored
        {"ABC\\", "ABC\\", false},
        {"#", "#", true},
        {"5", "#", false},
        {"[a]", "[a]", true},
        {"a", "[a]", false},
        {"", "", true},
        {"", "*", true},
        {"x", "", false},
        {"aXbYc", "a*b*c", true},
        {"aXbY", "a*b*c", false},
        {"abcbc", "*bc", true},
        {"ｶﾅ漢", "?ﾅ?", true},  // "?" stands for one character, not one byte
        {"漢字", "???", false},
    };
    for (const MatchCase& c : cases) {
        EXPECT_EQ(WildCardMatch(c.value, c.pattern), c.match) << c.value << " ~ " << c.pattern;
    }
}

// Subtracting the two comparisons gives 1, 0 or -1, so 7 becomes 1 and -7 becomes -1.
int Sign(int32_t v) {
    return (v > 0) - (v < 0);
}

struct RankCase {
    const char* why;
    const char* a;
    const char* b;
    int sign;  // +1: a first
};

TEST(WildCardCompare, Table) {
    // Length counts in opposite ways: "XL" precedes "XLS", but after a shared "*" the longer
    // "X*abc" precedes "X*".
    const RankCase cases[] = {
        {"equal patterns", "TEXT", "TEXT", 0},
        {"two empty patterns", "", "", 0},
        {"literal before ?", "WTBN", "W?BN", 1},
        {"? after literal", "W?BN", "WTBN", -1},
        {"lower code first", "XLC*", "XLS*", 1},
        {"first difference decides", "MC?d", "MD??", 1},
        {"after a shared * the longer first", "X*abc", "X*", 1},
        {"after a shared * the shorter last", "X*", "X*abc", -1},
        {"a beginning comes first", "XL", "XLS", 1},
        {"a longer literal comes last", "XLS", "XL", -1},
        {"literal before *", "TEXT", "*", 1},
        {"? before *", "?", "*", 1},
        {"literal before ? at once", "a", "?", 1},
        {"escaped * is a literal", "\\*", "*", 1},
        {"three letters before four", "BMP", "BMPp", 1},
        {"upper case before lower", "GIFF", "GIFf", 1},
        {"dot before letter", "..CT", ".SGI", 1},
    };
    for (const RankCase& c : cases) {
        EXPECT_EQ(Sign(WildCardCompare(c.a, c.b)), c.sign) << c.why;
    }
}

}  // namespace
}  // namespace tavlo
