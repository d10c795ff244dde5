/*
 * Checks how gaiji codes are looked up in the global GaijiCodeTable and how their replacement
 * bytes are written. Entry 0 holds the default replacement, and index 0 also serves as the answer
 * for a code that is not listed. Entries are appended in any order, so GaijiTableSort has to run
 * before GaijiTableSearch; the index found then goes to GaijiLengthGet and GaijiSet. As the table
 * is shared by the whole program, it is reset before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gaiji/GaijiTable.h"

namespace tavlo {
namespace {

class GaijiTable : public ::testing::Test {
protected:
    void SetUp() override { GaijiTableReset(); }
    void TearDown() override { GaijiTableReset(); }
    static void Add(uint8_t lead, uint8_t trail, const std::string& bytes) {
        GaijiCodeTable.push_back({lead, trail, bytes});
    }
    // What GaijiSet writes for the code.
    static std::string Replace(uint8_t lead, uint8_t trail) {
        // The 0xEE filling makes a write past the end visible, and starting at offset 3 shows that
        // GaijiSet honours the position it is given.
        std::vector<uint8_t> buf(64, 0xEE);
        const int16_t index = GaijiTableSearch(lead, trail);
        const int32_t n = GaijiSet(index, buf.data(), 3);
        EXPECT_EQ(n, GaijiLengthGet(index));
        EXPECT_EQ(buf[3 + n], 0xEE) << "nothing written beyond the replacement";
        return std::string(buf.begin() + 3, buf.begin() + 3 + n);
    }
};

TEST_F(GaijiTable, DefaultTableReplacesEveryGaijiWithGeta) {
    ASSERT_EQ(GaijiCodeTable.size(), 1u);
    EXPECT_EQ(GaijiTableSearch(0xF0, 0x40), 0);
    EXPECT_EQ(Replace(0xF0, 0x40), "\x81\xAC");
    EXPECT_EQ(Replace(0x00, 0x00), "\x81\xAC");
}

TEST_F(GaijiTable, SearchFindsExactCodesAndStopsEarly) {
    Add(0xEB, 0x40, "A");
    Add(0xEB, 0x42, "BB");
    Add(0xF0, 0x40, "");
    Add(0xF5, 0x9F, "long text");
    GaijiTableSort();
    EXPECT_EQ(GaijiTableSearch(0xEB, 0x40), 1);
    EXPECT_EQ(GaijiTableSearch(0xEB, 0x42), 2);
    EXPECT_EQ(GaijiTableSearch(0xEB, 0x41), 0);  // trail between two listed ones
    EXPECT_EQ(GaijiTableSearch(0xED, 0x40), 0);  // lead between two listed ones
    EXPECT_EQ(GaijiTableSearch(0xFC, 0xFC), 0);  // beyond the last
    EXPECT_EQ(Replace(0xF5, 0x9F), "long text");
    // An entry with empty bytes differs from a missing one: it is found and gives nothing, while
    // F140 falls back to the default.
    EXPECT_EQ(Replace(0xF0, 0x40), "");  // listed without bytes: removed
    EXPECT_EQ(Replace(0xF1, 0x40), "\x81\xAC");
    GaijiCodeTable[0].Replacement.clear();  // "Default=" with nothing after it
    EXPECT_EQ(Replace(0xF1, 0x40), "");
}

TEST_F(GaijiTable, SortKeepsTheFirstOfRepeatedCodes) {
    Add(0xF0, 0x41, "b1");
    Add(0xF0, 0x40, "a1");
    Add(0xF0, 0x41, "b2");
    Add(0xEB, 0x40, "c");
    Add(0xF0, 0x41, "b3");
    Add(0x00, 0x00, "zero");  // ranks after the default entry and goes
    GaijiTableSort();
    // Seven entries before sorting, the default included; b2, b3 and zero go, which leaves four.
    ASSERT_EQ(GaijiCodeTable.size(), 4u);
    EXPECT_EQ(GaijiCodeTable[0].Replacement, "\x81\xAC");
    EXPECT_EQ(Replace(0xEB, 0x40), "c");
    EXPECT_EQ(Replace(0xF0, 0x40), "a1");
    EXPECT_EQ(Replace(0xF0, 0x41), "b1");
}

TEST_F(GaijiTable, IndexOutsideTheTableWritesNothing) {
    uint8_t buf[4] = {};
    // After the reset the table has one entry, so 5 lies beyond its end; a negative index likewise
    // gives length 0.
    EXPECT_EQ(GaijiSet(5, buf, 0), 0);
    EXPECT_EQ(GaijiSet(-1, buf, 0), 0);
}

}  // namespace
}  // namespace tavlo
