// The UTF-8 recognition: its verdict, control bytes and line ends, the same
// however the range is cut into buffers.
#include <gtest/gtest.h>

#include <string>

#include "engine/Utf8Scan.h"

namespace tavlo {
namespace {

// Runs one scan over the bytes in feeds of at most piece bytes, so state has to carry over from
// feed to feed. A piece of 0 would never advance the loop. With cut set, an unfinished character
// at the end does not count against the text; without it, the same bytes are refused.
Utf8Scan ScanIn(const std::string& bytes, size_t piece, bool cut = false) {
    Utf8Scan scan;
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    for (size_t at = 0; at < bytes.size(); at += piece) {
        Utf8ScanFeed(scan, {p + at, std::min(piece, bytes.size() - at)});
    }
    Utf8ScanEnd(scan, cut);
    return scan;
}

// Well-formed sequences are not enough for the verdict: at least one of three or four bytes is
// needed. Two-byte ones alone are refused, since Shift-JIS half-width katakana can form them too,
// as C3 B7 does.
TEST(Utf8Scan, RecognisesUtf8TextAndNothingElse) {
    struct Row {
        const char* what;
        std::string bytes;
        bool text, controls;
        FileTypeFlags ends;
    };
    const Row rows[] = {
        {"manual page", ".TH LS 1 \"2021年5月\"\n.SH 名前\n", true, false, Unix},
        {"emoji, four bytes", "絵文字 😀\r\n", true, false, DOS},
        {"byte-order mark, ASCII after it", "\xEF\xBB\xBFmemo\r", true, false, Mac},
        {"kanji only, no line end", "日本語", true, false, 0},
        {"end-of-file mark last", "日本\x1a", true, false, 0},
        {"end-of-file mark inside", "日\x1a本", true, true, 0},
        {"BEL", "日本\x07", true, true, 0},
        {"two-byte sequences alone", "caf\xC3\xA9 \xC3\xB6", false, false, 0},
        {"ASCII alone", "plain text\n", false, false, Unix},
        {"Shift-JIS kanji", "\x93\xFA\x96\x7B\x8C\xEA", false, false, 0},
        {"Shift-JIS half-width katakana", "\xC3\xB7\xBD\xC4", false, false, 0},
        {"EUC kanji", "\xC6\xFC\xCB\xDC\xB8\xEC", false, false, 0},
        {"EUC supplementary", "Torbj\x8F\xAB\xE3rn", false, false, 0},
        {"JIS", "\x1b$B\x46\x7C\x1b(B", false, true, 0},
        {"overlong three-byte form", "\xE0\x80\xAF", false, false, 0},
        {"surrogate", "\xED\xA0\x80", false, false, 0},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false, false, 0},
        {"cut at the end", "日本\xE8\xAA", false, false, 0},
        {"lone continuation byte", "日\x80", false, false, 0},
    };
    for (const Row& row : rows) {
        // Pieces of one byte split each multi-byte character and each CR LF, which must still
        // count as one DOS line end; size + 1 gives everything in a single feed.
        for (size_t piece : {size_t{1}, size_t{2}, size_t{3}, row.bytes.size() + 1}) {
            const Utf8Scan scan = ScanIn(row.bytes, piece);
            EXPECT_EQ(Utf8Text(scan), row.text) << row.what << ", pieces of " << piece;
            // For refused rows the controls and ends columns are not compared.
            if (row.text) {
                EXPECT_EQ(scan.controls, row.controls) << row.what;
                EXPECT_EQ(scan.lineEnds, row.ends) << row.what;
            }
        }
    }
    // A range cut short by the survey's limit may end inside a character.
    EXPECT_TRUE(Utf8Text(ScanIn("日本\xE8\xAA", 4, true)));
    // The seven bytes arrive as five and two, so the mark is seen in a later feed than the start
    // of the kanji before it.
    EXPECT_TRUE(ScanIn("日本\x1a", 5).eofLast);
}

}  // namespace
}  // namespace tavlo
