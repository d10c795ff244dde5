#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/BinFile.h"
#include "platform/Cp932.h"
#include "platform/FileSys.h"
#include "tests/support/TestEnv.h"

namespace tavlo {
namespace {

TEST(Cp932, RoundTripsJapaneseAndHalfWidthKatakana) {
    struct {
        const char* text;
        const char* bytes;
    } rows[] = {
        {"あ", "\x82\xa0"},          {"ﾃｷｽﾄ", "\xc3\xb7\xbd\xc4"},
        {"表", "\x95\x5c"},  // trail byte 0x5C, the classic backslash trap
        {"①～", "\x87\x40\x81\x60"}, {"abc\\", "abc\\"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(Cp932Encode(r.text), r.bytes) << r.text;
        EXPECT_EQ(Cp932Decode(r.bytes), r.text) << r.text;
        EXPECT_EQ(Cp932Length(r.text), static_cast<int>(std::string(r.bytes).size()));
    }
}

// A character without a code, also one outside the basic plane or a byte
// that is not UTF-8, is one "?" (so name lengths count it as one byte); a
// byte sequence that is no character decodes to U+FFFD.
TEST(Cp932, CharactersWithoutACodeBecomeOneQuestionMark) {
    struct {
        const char* text;
        const char* bytes;
    } rows[] = {
        {"a€b", "a?b"},
        {"\xF0\x9F\x98\x80x", "?x"},  // U+1F600
        {"\xF0\xA0\x80\x8B", "?"},    // U+2000B, a kanji outside the basic plane
        {"x\xFFy", "x?y"},
        {"café", "caf?"},  // below U+0100
        {"\x7F\xC2\x80", "\x7F?"},
        {"♪㈱", "\x81\xF4\x87\x8A"},
        {"a\u200Bb\u00ADc", "a?b?c"},  // invisible formatting characters
        {"\xEF\xBF\xBD", "?"},         // U+FFFD itself
    };
    for (const auto& r : rows) {
        EXPECT_EQ(Cp932Encode(r.text), r.bytes) << r.text;
        EXPECT_EQ(Cp932Length(r.text), static_cast<int>(std::string(r.bytes).size())) << r.text;
    }
}

// Bytes below 0x80 are ASCII, control characters included (0x1A is the
// end-of-file mark); a byte that starts no character, or a lead byte without
// its trail byte, is U+FFFD, and the byte after a bad lead byte counts again.
TEST(Cp932, SingleBytesAndBrokenCharacters) {
    struct {
        std::string bytes;
        std::string text;
    } rows[] = {
        {std::string("\x00\x1A\x1C\x7F\x09", 5), std::string("\0\x1A\x1C\x7F\t", 5)},
        {"end\x1A", "end\x1A"},
        {"a\x82", "a\uFFFD"},
        {"\x82\xA0\x82", "あ\uFFFD"},
        {"\x80\xA0\xFD\xFE\xFF", "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\x82\x1A", "\uFFFD\x1A"},
        {"\x82\x7F", "\uFFFD\x7F"},
        {"\x81\x5C\x5C", "―\\"},  // 0x5C as trail byte and as a byte of its own
        {"\xA1\xDF", "｡ﾟ"},
        {"\xF0\x40", "\uE000"},  // first gaiji code: private use
        {"\x85\x40", "\uFFFD"},  // a code without a character
    };
    for (const auto& r : rows) EXPECT_EQ(Cp932Decode(r.bytes), r.text) << r.bytes;
    EXPECT_EQ(Cp932Encode(std::string("\x1A\x1C\x7F", 3)), std::string("\x1A\x1C\x7F", 3));
    std::string all;
    for (int b = 0; b < 0x80; ++b) all += static_cast<char>(b);
    EXPECT_EQ(Cp932Encode(Cp932Decode(all)), all);
}

TEST(Cp932, TextFileOutReplacesAnExistingReadOnlyFile) {
    std::string dir = test::FreshDir("cp932");
    std::string win = test::WinPath(dir + "/out.txt");
    test::WriteFile(dir + "/out.txt", "old contents that are longer");
    ASSERT_TRUE(AttrSet(win, kAttrReadOnly));
    EXPECT_EQ(TextFileOut(win, "調査結果\r\n"), 10);
    EXPECT_EQ(test::ReadFile(dir + "/out.txt"), "\x92\xb2\x8d\xb8\x8c\x8b\x89\xca\r\n");
    EXPECT_EQ(TextFileOut(test::WinPath(dir + "/missing/x.txt"), "x"), -1);
}

TEST(Cp932, TextFileOutThatFailsLeavesTheExistingFileWhole) {
    const std::string dir = test::FreshDir("cp932-full");
    const std::string win = test::WinPath(dir + "/report.txt");
    test::WriteFile(dir + "/report.txt", "kept");
    // The disk fills up after the first byte of the new content.
    BinFileWriteFaultSet(
        [](const std::string&, int64_t written) { return written >= 1 ? ENOSPC : 0; });
    EXPECT_EQ(TextFileOut(win, "new report"), -1);
    BinFileWriteFaultSet(nullptr);
    EXPECT_EQ(test::ReadFile(dir + "/report.txt"), "kept");
    // No temporary file is left beside it.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++entries;
    EXPECT_EQ(entries, 1u);
    // A file that happens to have the name a temporary file would take is
    // left alone.
    const std::string taken = dir + "/TVL" + std::to_string(getpid()) + "-0.tmp";
    test::WriteFile(taken, "someone's");
    EXPECT_EQ(TextFileOut(win, "new"), 3);
    EXPECT_EQ(test::ReadFile(dir + "/report.txt"), "new");
    EXPECT_EQ(test::ReadFile(taken), "someone's");
}

}  // namespace
}  // namespace tavlo
