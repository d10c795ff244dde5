#include <gtest/gtest.h>

#include <set>

#include "engine/CodeArith.h"

namespace tavlo {
namespace {

struct CodeCase {
    uint8_t hi, lo;       // JIS (or EUC) bytes
    uint8_t lead, trail;  // expected Shift-JIS
};

TEST(CodeArith, JisToSjisKnownCodes) {
    const CodeCase cases[] = {
        {0x21, 0x21, 0x81, 0x40},                            // ideographic space
        {0x24, 0x22, 0x82, 0xA0},                            // hiragana a
        {0x25, 0x60, 0x83, 0x80},                            // odd row: trail skips 0x7F
        {0x25, 0x5F, 0x83, 0x7E}, {0x30, 0x21, 0x88, 0x9F},  // first level-1 kanji
        {0x74, 0x26, 0xEA, 0xA4},                            // last level-2 kanji
        {0x75, 0x21, 0xEB, 0x40},                            // first gaiji row
        {0x5E, 0x7E, 0x9F, 0xFC},                            // last code below the lead gap
        {0x5F, 0x21, 0xE0, 0x40},                            // first code above it
    };
    for (const auto& c : cases) {
        uint8_t lead = 0, trail = 0;
        EXPECT_EQ(JisToSjis(lead, trail, c.hi, c.lo), 2);
        EXPECT_EQ(lead, c.lead) << std::hex << int(c.hi) << int(c.lo);
        EXPECT_EQ(trail, c.trail) << std::hex << int(c.hi) << int(c.lo);
    }
}

TEST(CodeArith, EveryJisCodeMapsToADistinctShiftJisPair) {
    std::set<int> seen;
    for (int h = 0x21; h <= 0x7E; ++h) {
        for (int l = 0x21; l <= 0x7E; ++l) {
            uint8_t lead = 0, trail = 0;
            ASSERT_TRUE(JisToSjisFits(static_cast<uint8_t>(h), static_cast<uint8_t>(l)));
            JisToSjis(lead, trail, static_cast<uint8_t>(h), static_cast<uint8_t>(l));
            ASSERT_TRUE((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEF));
            ASSERT_TRUE(trail >= 0x40 && trail <= 0xFC && trail != 0x7F);
            seen.insert(lead << 8 | trail);
        }
    }
    EXPECT_EQ(seen.size(), 94u * 94u);
}

TEST(CodeArith, CodesOutsideJisX0208FitOnlyUpTo0xFF) {
    // The gaiji loader meets any two bytes; the Shift-JIS form fits while
    // neither the lead nor the trail passes 0xFF.
    const struct {
        uint8_t h, l;
        bool fits;
    } rows[] = {
        {0x00, 0x00, true},                       // lead 0x70: rounded down, not towards 0
        {0x9E, 0x21, true},                       // lead 0xFF
        {0x9F, 0x21, false},                      // lead 0x100
        {0xFF, 0xFF, false}, {0x75, 0xDF, true},  // odd row: trail 0xFF
        {0x75, 0xE0, false},                      // trail 0x100
        {0x76, 0x81, true},                       // even row: trail 0xFF
        {0x76, 0x82, false},                      // trail 0x100
        {0x76, 0xC2, false},                      // trail 0x140, which would wrap round to 0x40
    };
    for (const auto& r : rows) {
        EXPECT_EQ(JisToSjisFits(r.h, r.l), r.fits) << std::hex << int(r.h) << " " << int(r.l);
    }
    uint8_t lead = 0, trail = 0;
    JisToSjis(lead, trail, 0x00, 0x21);
    EXPECT_EQ(lead, 0x70);
    EXPECT_EQ(trail, 0x9F);
}

TEST(CodeArith, EucToSjis) {
    uint8_t lead = 0, trail = 0x55;
    EXPECT_EQ(EucToSjis(lead, trail, 0xB0, 0xA1), 2);
    EXPECT_EQ(lead, 0x88);
    EXPECT_EQ(trail, 0x9F);
    EXPECT_EQ(EucToSjis(lead, trail, 0xF5, 0xA1), 2);  // EUC gaiji row 85
    EXPECT_EQ(lead, 0xEB);
    EXPECT_EQ(trail, 0x40);

    trail = 0x55;
    EXPECT_EQ(EucToSjis(lead, trail, 0x8E, 0xB1), 1);  // half-width katakana
    EXPECT_EQ(lead, 0xB1);
    EXPECT_EQ(trail, 0x55);  // untouched
}

}  // namespace
}  // namespace tavlo
