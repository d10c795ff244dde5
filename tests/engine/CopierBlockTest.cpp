// The ASCII, Shift-JIS and EUC copiers' block paths against the unit-by-unit rules,
// on text-like runs long enough to pass through many blocks: double-byte
// characters with blanks, line ends, gaiji and bytes that end a run among
// them, under every gaiji rule and with rooms that cut runs short.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/Copiers.h"
#include "gaiji/SettingContext.h"
#include "settings/Setting.h"
#include "tests/engine/ConvertFixture.h"
#include "tests/engine/CopierReferenceFixture.h"

namespace tavlo {
namespace {

using test::CopyKind;

// Draws r from 0 to 999 for each unit: below 15 gives a byte from kOdd, 15 to 29 any byte at all,
// and the rest a character of the kind's code. About 3 units in 100 are strays, so runs grow long
// enough for blocks and still end at varied offsets.
std::vector<uint8_t> TextRun(std::mt19937& rng, CopyKind kind, size_t len) {
    static const uint8_t kOdd[] = {0x0D, 0x0A, 0x20, 0x09, 0x0C, 0x41, 0x00, 0x8E, 0x8F,
                                   0xA0, 0xA9, 0xEB, 0xF5, 0xFD, 0xFF, 0x85, 0x88, 0x7F};
    std::uniform_int_distribution<int> any(0, 255), pct(0, 999);
    std::vector<uint8_t> v;
    while (v.size() < len) {
        const int r = pct(rng);
        if (r < 15) {
            v.push_back(kOdd[any(rng) % sizeof kOdd]);
        } else if (r < 30) {
            v.push_back(static_cast<uint8_t>(any(rng)));
        } else if (kind == CopyKind::Ascii) {
            v.push_back(static_cast<uint8_t>(0x20 + any(rng) % 0x5F));
        } else if (kind == CopyKind::Sjis) {
            if (r < 80) {
                v.push_back(static_cast<uint8_t>(0xA0 + any(rng) % 0x40));
            } else {
                // Leads run from 0x81 to 0x9F or 0xE0 to 0xFC and trails from 0x40 to 0xFC, so
                // 0x7F, which is no trail byte, comes up too.
                const int lead = any(rng) % 2 ? 0x81 + any(rng) % 0x1F : 0xE0 + any(rng) % 0x1D;
                v.push_back(static_cast<uint8_t>(lead));
                v.push_back(static_cast<uint8_t>(0x40 + any(rng) % 0xBD));
            }
        } else {
            // With r from 30 to 49 the pair starts with 0x8E; its second byte goes up to 0xFE,
            // past the katakana that end at 0xDF.
            v.push_back(r < 50 ? 0x8E : static_cast<uint8_t>(0xA1 + any(rng) % 0x5E));
            v.push_back(static_cast<uint8_t>(0xA1 + any(rng) % 0x5E));
        }
    }
    // A pair can carry the size one past len; cutting it back may leave a lead byte without its
    // trail.
    v.resize(len);
    return v;
}

TEST(CopierBlocks, AgreeWithTheUnitByUnitRules) {
    std::mt19937 rng(4242);
    const int16_t modes[] = {ConvJisEuc, ConvJisEuc | ConvGaijiChar,
                             ConvJisEuc | ConvGaijiChar | ConvGaijiTable};
    for (int16_t mode : modes) {
        test::ConvSettingScope scope(mode);
        test::GaijiMap(0xEB, 0x40, "<gaiji>");
        test::GaijiMap(0x85, 0x9F, "");
        for (CopyKind kind : {CopyKind::Ascii, CopyKind::Sjis, CopyKind::Euc}) {
            for (int n = 0; n < 4000; ++n) {
                const std::vector<uint8_t> buf = TextRun(rng, kind, 3 + rng() % 400);
                const auto end = static_cast<int32_t>(buf.size()) - 3;
                // The buffer has 3 to 402 bytes, so end is 0 to 399 and the two bytes after it
                // stay readable.
                const auto start = static_cast<int32_t>(rng() % (end / 8 + 1));
                // Odd runs get room for any result, since 400 positions give about 1,400 bytes at
                // the most; even runs get 0 to 199 bytes.
                const size_t room = n % 2 ? 24577 : rng() % 200;
                const test::CopyRefResult want = test::CopyRef(kind, buf, start, end, room);
                std::vector<uint8_t> dst(room);
                ConvOutput out{dst};
                int32_t o = 0, pos = start, consumed = -1;
                if (kind == CopyKind::Ascii) {
                    AsciiCopy(out, buf, o, pos, end);
                    // AsciiCopy reports no count, so it is worked out from pos, the last byte
                    // taken: with nothing taken pos is start - 1 and the count 0.
                    consumed = pos + 1 - start;
                } else if (kind == CopyKind::Sjis) {
                    SjisCopy(SettingContextGet(), out, buf, o, pos, end, consumed);
                } else {
                    EucCopy(SettingContextGet(), out, buf, o, pos, end, consumed);
                }
                ASSERT_EQ(pos, want.next - 1) << "mode " << mode << " run " << n;
                ASSERT_EQ(consumed, want.next - start) << "mode " << mode << " run " << n;
                ASSERT_EQ(out.overflow, want.overflow) << "mode " << mode << " run " << n;
                ASSERT_EQ(std::string(dst.begin(), dst.begin() + o), want.out)
                    << "mode " << mode << " run " << n;
            }
        }
    }
}

// Every EUC double-byte code of JIS X 0208 in one long run converts as the
// code arithmetic says, through whole blocks.
TEST(CopierBlocks, EucBlocksConvertEveryCode) {
    test::ConvSettingScope scope(ConvJisEuc | ConvGaijiChar);
    std::vector<uint8_t> buf;
    for (int h = 0xA1; h <= 0xFE; ++h) {
        for (int l = 0xA1; l <= 0xFE; ++l) {
            buf.push_back(static_cast<uint8_t>(h));
            buf.push_back(static_cast<uint8_t>(l));
        }
    }
    // 94 times 94 pairs make 17,672 bytes; the two added zeros are look-ahead, and end comes to
    // 17,671, the last byte of the last pair.
    buf.resize(buf.size() + 2);
    const auto end = static_cast<int32_t>(buf.size()) - 3;
    const test::CopyRefResult want = test::CopyRef(CopyKind::Euc, buf, 0, end, 1 << 20);
    std::vector<uint8_t> dst(1 << 20);
    ConvOutput out{dst};
    int32_t o = 0, pos = 0, consumed = 0;
    EucCopy(SettingContextGet(), out, buf, o, pos, end, consumed);
    // Comparing the text alone would pass if both sides stopped at the same code; this shows that
    // the whole run was taken.
    EXPECT_EQ(consumed, end + 1);
    EXPECT_EQ(std::string(dst.begin(), dst.begin() + o), want.out);
}

}  // namespace
}  // namespace tavlo
