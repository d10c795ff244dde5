#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/LineFold.h"
#include "gaiji/SettingContext.h"
#include "settings/Setting.h"
#include "tests/engine/ConvertFixture.h"

namespace tavlo {
namespace {

using test::ConvSettingScope;

// Folds `text` (the look-ahead is added here) and returns the result.
std::string Fold(const std::string& text, int32_t& column, size_t room = 24577) {
    std::vector<uint8_t> src(text.begin(), text.end());
    src.push_back(0);
    src.push_back(0);
    std::vector<uint8_t> dst(room);
    int32_t len = -1;
    EXPECT_TRUE(KetaSoroe(SettingContextGet(), dst, src, column, len));
    return std::string(dst.begin(), dst.begin() + len);
}

std::string Fold(const std::string& text) {
    int32_t column = 0;
    return Fold(text, column);
}

const std::string kKanji = "\x88\x9F";  // one double-byte character

TEST(LineFold, Cases) {
    struct Case {
        int16_t lineSize;
        std::string in, out;
    } cases[] = {
        {10, std::string(25, 'a'),
         std::string(10, 'a') + "\r\n" + std::string(10, 'a') + "\r\n" + std::string(5, 'a')},
        // The double-byte character does not fit in column 10 and starts the next line.
        {10, std::string(9, 'a') + kKanji, std::string(9, 'a') + "\r\n" + kKanji},
        // A line of exactly LineSize columns gets no extra break.
        {10, std::string(10, 'a') + "\r\nb", std::string(10, 'a') + "\r\nb"},
        {4, "ab" + kKanji + "\r\n", "ab" + kKanji + "\r\n"},
        // LineSize 1: a CR LF before every character, also on an empty line.
        {1, kKanji + "ab", "\r\n" + kKanji + "\r\na\r\nb"},
        {3, "\t\t\t\t", "\t\t\t\r\n\t"},  // TAB counts one column
        // Half-width katakana bytes are single columns; a lead byte whose
        // trail does not qualify counts one column as well.
        {2, "\xB1\xB2\xB3", "\xB1\xB2\r\n\xB3"},
        {2,
         "\x88\x7F"
         "a",
         "\x88\x7F\r\na"},
        // Gaiji codes are folded like other double-byte characters.
        {3,
         "a\xF0\x40"
         "b",
         "a\xF0\x40\r\nb"},
    };
    for (const auto& c : cases) {
        ConvSettingScope scope(Setting.ConvMode, c.lineSize);
        EXPECT_EQ(Fold(c.in), c.out) << "LineSize " << c.lineSize << " input " << c.in;
    }
}

TEST(LineFold, ColumnCarriesAcrossChunks) {
    ConvSettingScope scope(Setting.ConvMode, 10);
    int32_t column = 0;
    EXPECT_EQ(Fold(std::string(6, 'a'), column), std::string(6, 'a'));
    EXPECT_EQ(column, 6);
    EXPECT_EQ(Fold(std::string(6, 'b'), column), "bbbb\r\nbb");
    EXPECT_EQ(column, 2);
    EXPECT_EQ(Fold("c\r\n", column), "c\r\n");
    EXPECT_EQ(column, 0);
}

TEST(LineFold, OnlyLookAheadGivesNothing) {
    ConvSettingScope scope(Setting.ConvMode, 5);
    EXPECT_EQ(Fold(""), "");
}

TEST(LineFold, WorstCaseChunkFitsTheOutputBuffer) {
    // Every single byte on a line of its own triples the text.
    ConvSettingScope scope(Setting.ConvMode, 1);
    int32_t column = 0;
    const std::string folded = Fold(std::string(8192, 'x'), column, 24577);
    EXPECT_EQ(folded.size(), 3u * 8192 - 2);
}

TEST(LineFold, OutputThatDoesNotFitStopsInsideTheBuffer) {
    ConvSettingScope scope(Setting.ConvMode, 1);
    const std::string text(20, 'x');
    std::vector<uint8_t> src(text.begin(), text.end());
    src.resize(src.size() + 2);
    // Guard bytes after the destination's room must stay untouched.
    std::vector<uint8_t> dst(16 + 4, 0xEE);
    int32_t column = 0, len = -1;
    EXPECT_FALSE(
        KetaSoroe(SettingContextGet(), std::span<uint8_t>(dst.data(), 16), src, column, len));
    EXPECT_LE(len, 16);
    for (size_t k = 16; k < dst.size(); ++k) EXPECT_EQ(dst[k], 0xEE);
}

}  // namespace
}  // namespace tavlo
