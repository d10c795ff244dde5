/*
 * Feeds Shift-JIS text to the UTF-8 writer and checks the bytes against the Cp932 decoder, against
 * literal text and against other ways of cutting the same input. One writer lives through all
 * pieces of a text, because a piece may end inside a character or between CR and LF and the rest
 * comes with the next Put. Finish has to come last, since only then is it known that nothing
 * follows. The byte-order mark is asked for separately, through Bom.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Utf8Out.h"
#include "platform/Cp932.h"

namespace tavlo {
namespace {

std::string Put(int16_t outCode, const std::vector<std::string>& pieces) {
    Utf8Writer writer(Cp932Utf8Codes(), outCode);
    std::string out;
    std::vector<uint8_t> buf;
    for (const std::string& piece : pieces) {
        // Output can be longer than input: the half-width katakana 0xB1 is one byte here and three
        // in UTF-8 (EF BD B1).
        buf.resize(Utf8OutRoom(piece.size()));
        const size_t n =
            writer.Put(reinterpret_cast<const uint8_t*>(piece.data()), piece.size(), buf.data());
        out.append(reinterpret_cast<const char*>(buf.data()), n);
    }
    // Finish may still have bytes to give with no new input, as when the text ends in a lone lead
    // byte, so the buffer needs room even for size 0.
    buf.resize(Utf8OutRoom(0));
    const size_t n = writer.Finish(buf.data());
    out.append(reinterpret_cast<const char*>(buf.data()), n);
    return out;
}

// Every code is the decoder's character; the user-defined area is Windows'
// private-use block, which the decoder does not give.
TEST(Utf8Out, TableIsTheDecoderWithTheUserAreaAsWindowsHasIt) {
    const auto at = [](const char* sjis) { return Put(OutUtf8CrLf, {sjis}); };
    EXPECT_EQ(at("\xF0\x40"), "\uE000");
    EXPECT_EQ(at("\xF0\x7E"), "\uE03E");
    // Each lead byte covers 188 codes, as trail 0x7F is left out: F07E is U+E000 + 62, F080
    // follows directly at + 63, and F140 starts at + 188 (0xBC). F9FC is 9 * 188 + 187 = 1879, or
    // U+E757.
    EXPECT_EQ(at("\xF0\x80"), "\uE03F");
    EXPECT_EQ(at("\xF1\x40"), "\uE0BC");
    EXPECT_EQ(at("\xF9\xFC"), "\uE757");
    int checked = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead >= 0xA0 && lead < 0xE0) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F || (lead >= 0xF0 && lead <= 0xF9)) continue;
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            const std::string one = Put(OutUtf8CrLf, {pair});
            ASSERT_EQ(one, Cp932Decode(pair)) << std::hex << lead << trail;
            ++checked;
        }
    }
    // Guards against loops that skip too much: 50 lead bytes remain, with 188 trail bytes each, so
    // 9400 pairs are compared.
    EXPECT_GT(checked, 7000);
    for (int b = 0; b < 0x100; ++b) {
        const std::string single(1, static_cast<char>(b));
        ASSERT_EQ(Put(OutUtf8CrLf, {single}), Cp932Decode(single)) << b;
    }
}

// Pieces cut anywhere, inside a character or between CR and LF, give the
// same text as the whole.
TEST(Utf8Out, PiecesCutAnywhereGiveTheWholeText) {
    const std::string sjis =
        "ab\r\n\x82\xA0\xB1\r\n\xF0\x40\r\r\n\x81 \x81\r\n0123456789\x88\x9F\r";
    for (const int16_t outCode : {OutUtf8Lf, OutUtf8CrLf}) {
        const std::string whole = Put(outCode, {sjis});
        for (size_t cut = 0; cut <= sjis.size(); ++cut) {
            // Starting cut2 at cut makes the middle piece empty, which must not disturb a
            // character or CR left open by the first piece.
            for (size_t cut2 = cut; cut2 <= sjis.size(); cut2 += 3) {
                EXPECT_EQ(Put(outCode, {sjis.substr(0, cut), sjis.substr(cut, cut2 - cut),
                                        sjis.substr(cut2)}),
                          whole)
                    << outCode << " " << cut << " " << cut2;
            }
        }
    }
    // Only a CR directly before LF is dropped, so CR CR LF becomes CR LF and the final CR stays. A
    // lead byte without a valid trail gives U+FFFD, and the space or line end after it survives.
    EXPECT_EQ(Put(OutUtf8Lf, {sjis}),
              "ab\n\xE3\x81\x82\xEF\xBD\xB1\n\xEE\x80\x80\r\n\xEF\xBF\xBD \xEF\xBF\xBD\n"
              "0123456789\xE4\xBA\x9C\r");
}

// The blocks of sixteen bytes give what byte by byte gives, on runs of
// double-byte characters (trail bytes below and above 0x80) broken by
// half-width katakana, ASCII, a lone lead byte and line ends.
TEST(Utf8Out, BlocksGiveWhatSingleBytesGive) {
    std::string kanji;
    for (int k = 0; k < 20; ++k) kanji += k % 3 ? "\x88\x9F" : "\x83\x41";
    // Taking off the first byte leaves the trail byte 0x41 as a plain "A" and moves the following
    // pairs to the other parity within the blocks.
    const std::string sjis = kanji + "\xB1\xB2" + kanji + "abc\r\n" + kanji + "\x81\r\n" +
                             std::string(40, 'x') + "\r\r\n" + kanji + kanji.substr(1) + "\r";
    for (const int16_t outCode : {OutUtf8Lf, OutUtf8CrLf}) {
        std::vector<std::string> bytes;
        for (const char c : sjis) bytes.emplace_back(1, c);
        // Skips of 0 to 16 let the second piece begin at each offset within a block of sixteen.
        for (size_t skip = 0; skip < 17; ++skip) {
            EXPECT_EQ(Put(outCode, {sjis.substr(0, skip), sjis.substr(skip)}), Put(outCode, bytes))
                << outCode << " " << skip;
        }
    }
    EXPECT_EQ(Put(OutUtf8CrLf, {sjis}), Cp932Decode(sjis));
}

TEST(Utf8Out, OnlyTheThirdCodeHasAByteOrderMark) {
    uint8_t bom[3] = {};
    EXPECT_EQ(Utf8Writer::Bom(OutUtf8Lf, bom), 0u);
    EXPECT_EQ(Utf8Writer::Bom(OutUtf8CrLf, bom), 0u);
    ASSERT_EQ(Utf8Writer::Bom(OutUtf8BomCrLf, bom), 3u);
    EXPECT_EQ(std::string(bom, bom + 3), "\xEF\xBB\xBF");
}

}  // namespace
}  // namespace tavlo
