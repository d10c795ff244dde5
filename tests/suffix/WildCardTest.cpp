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

int Sign(int32_t v) {
    return (v > 0) - (v < 0);
}

struct RankCase {
    const char* a;
    const char* b;
    int sign;  // +1: a first
};

TEST(WildCardCompare, Table) {
    const RankCase cases[] = {
        {"TEXT", "TEXT", 0}, {"", "", 0},         {"WTBN", "W?BN", 1}, {"W?BN", "WTBN", -1},
        {"XLC*", "XLS*", 1}, {"MC?d", "MD??", 1}, {"X*abc", "X*", 1},  // after a shared "*", the
                                                                       // one going on is first
        {"X*", "X*abc", -1}, {"XL", "XLS", 1},  // a beginning of a longer literal comes first
        {"XLS", "XL", -1},   {"TEXT", "*", 1},  // a literal before a run
        {"?", "*", 1},       {"a", "?", 1},       {"\\*", "*", 1},  // an escaped asterisk is a
                                                                    // literal
        {"BMP", "BMPp", 1},  {"GIFF", "GIFf", 1}, {"..CT", ".SGI", 1},
    };
    for (const RankCase& c : cases) {
        EXPECT_EQ(Sign(WildCardCompare(c.a, c.b)), c.sign) << c.a << " vs " << c.b;
    }
}

}  // namespace
}  // namespace tavlo
