#include <gtest/gtest.h>

#include "platform/PathText.h"

namespace tavlo {
namespace {

using Args = std::vector<std::string>;

Args Split(const std::string& line) {
    Args args;
    int n = CommandToDim(line, args);
    EXPECT_EQ(n, static_cast<int>(args.size()));
    return args;
}

TEST(CommandLine, ArgEndGet) {
    EXPECT_EQ(ArgEndGet("abc def"), 4);
    EXPECT_EQ(ArgEndGet("abc"), 0);
    EXPECT_EQ(ArgEndGet("\"a b\" c"), 6);
    EXPECT_EQ(ArgEndGet("a\tb"), 2);
    EXPECT_EQ(ArgEndGet("a\rb"), 2);
    EXPECT_EQ(ArgEndGet("a\nb"), 2);
    // After the share name no "\" follows: the rest is one argument.
    EXPECT_EQ(ArgEndGet("\\\\srv\\share more words"), 0);
    EXPECT_EQ(ArgEndGet("\\\\srv\\share\\x.txt next"), 18);
    // Positions count characters, not bytes.
    EXPECT_EQ(ArgEndGet("日本 x"), 3);
}

TEST(CommandLine, CommandToDimSplitsQuotesAndBlanks) {
    EXPECT_EQ(Split("a \"b c\" d"), (Args{"a", "b c", "d"}));
    EXPECT_EQ(Split("\"x\""), (Args{"x"}));
    EXPECT_EQ(Split("a "), (Args{"a", ""}));
    EXPECT_EQ(Split("a  b"), (Args{"a", "", "b"}));
    EXPECT_EQ(Split("\"\""), (Args{"\"\""}));
    EXPECT_EQ(Split("C:\\日本\\a.txt \"C:\\My Files\\b.txt\""),
              (Args{"C:\\日本\\a.txt", "C:\\My Files\\b.txt"}));
    EXPECT_EQ(Split(""), Args{});
    EXPECT_EQ(Split("\\\\srv\\sh\\a b \\\\srv\\sh c"),
              (Args{"\\\\srv\\sh\\a", "b", "\\\\srv\\sh c"}));
}

// Host file names need not be UTF-8: their bytes reach the arguments
// unchanged, and a malformed sequence never turns into a blank or a quote.
TEST(CommandLine, NamesThatAreNotUtf8KeepTheirBytes) {
    EXPECT_EQ(ArgEndGet("\xFF\xFE x"), 3);
    EXPECT_EQ(ArgEndGet("\xF0\xA0\x80\x8B x"), 2);  // one 4-byte character
    EXPECT_EQ(ArgEndGet("a\xC0\xA0"
                        "b"),
              0);  // overlong blank
    EXPECT_EQ(ArgEndGet("\xC0\xA2"
                        "a b"),
              4);  // overlong quote
    EXPECT_EQ(Split("Z:\\caf\xE9.txt b"), (Args{"Z:\\caf\xE9.txt", "b"}));
    EXPECT_EQ(Split("\"Z:\\x \x82\xA0\" \x80"), (Args{"Z:\\x \x82\xA0", "\x80"}));
    EXPECT_EQ(Split("a\xC0\xA0"
                    "b"),
              (Args{"a\xC0\xA0"
                    "b"}));
}

}  // namespace
}  // namespace tavlo
