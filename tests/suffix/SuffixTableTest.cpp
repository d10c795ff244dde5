/*
 * Checks the suffix table from four sides: its default contents, the search by type and creator,
 * the order between two entries, and the sort. The search gives the 0-based position of the first
 * entry that fits, or -1, so the order of the entries decides which one wins. The expected
 * positions hold only for the order that SuffixTableDefault sets up. One test fills the global
 * SuffixTableCurrent and empties it again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "suffix/SuffixSort.h"
#include "suffix/SuffixTable.h"

namespace tavlo {
namespace {

SuffixTable Defaults() {
    SuffixTable t;
    SuffixTableDefault(t);
    return t;
}

TEST(SuffixTableDefault, HoldsTheHundredEntries) {
    // The table starts with one entry, so a size of exactly 100 shows that the defaults replace
    // old contents and are not appended to them.
    SuffixTable t = {{"x", "y", "z", "w"}};
    SuffixTableDefault(t);
    ASSERT_EQ(t.size(), 100u);
    EXPECT_EQ(t.front(), (SuffixEntry{"sct", "..CT", "", "Scitex Continuous Tone Image"}));
    EXPECT_EQ(t.back(), (SuffixEntry{"txt", "ttro", "", "SimpleText Read Only Text Data"}));
    EXPECT_EQ(t[68], (SuffixEntry{"", "TEXT", "CWIE", "CodeWarrior Document(.c .h .cpp .class)"}));
    auto count = [&](auto pred) { return std::count_if(t.begin(), t.end(), pred); };
    EXPECT_EQ(count([](const SuffixEntry& e) { return e.Creator.empty(); }), 62);
    EXPECT_EQ(count([](const SuffixEntry& e) { return e.Suffix.empty(); }), 1);
    EXPECT_EQ(count([](const SuffixEntry& e) { return e.Type.size() == 3; }), 19);
    // Type and creator are joined before the scan, so an entry with wildcards in both counts once.
    EXPECT_EQ(count([](const SuffixEntry& e) {
                  return (e.Type + e.Creator).find_first_of("?*") != std::string::npos;
              }),
              14);
    EXPECT_EQ(count([](const SuffixEntry& e) { return e.Suffix == "sit"; }), 3);
}

struct SearchCase {
    const char* type;
    const char* creator;
    int position;  // 0-based, -1 none
};

TEST(SuffixTableSearch, DefaultTable) {
    const SuffixTable t = Defaults();
    const SearchCase cases[] = {
        {"TEXT", "CWIE", 68},  // empty extension, stands before TEXT/any
        {"TEXT", "ttxt", 71},     {"TEXT", "XCEL", 70}, {"WDBN", "MSWD", 84}, {"WTBN", "MSWD", 83},
        {"FGDM", "anything", 26}, {"MDab", "MVcd", 41}, {"MDab", "MXcd", -1}, {"APPL", "aust", 18},
        {"APPL", "ttxt", -1},     {"BMP", "8BIM", 21},  // a type "BMP " arrives trimmed
        {"GIFF", "", 29},         {"GIFf", "", 30},     {"gIFF", "", -1},     {"XLC", "XCEL", 86},
        {"XLS8", "XCEL", 88},
    };
    for (const SearchCase& c : cases) {
        EXPECT_EQ(SuffixTableSearch(c.type, c.creator, t), c.position)
            << c.type << "/" << c.creator;
    }
}

TEST(SuffixTableSearch, EmptyTableAndCatchAll) {
    EXPECT_EQ(SuffixTableSearch("TEXT", "ttxt", SuffixTable{}), -1);
    const SuffixTable t = {{"a", "ZZZZ", "", ""}, {"b", "", "", ""}};
    EXPECT_EQ(SuffixTableSearch("TEXT", "ttxt", t), 1);
    EXPECT_EQ(SuffixTableSearch("ZZZZ", "ttxt", t), 0);
}

TEST(SuffixTableSearch, SwappedOrderChangesTheWinner) {
    SuffixTable t = Defaults();
    // The general text entry now stands at 68 and the CWIE entry at 71, so the search meets the
    // general one first.
    std::swap(t[68], t[71]);
    EXPECT_EQ(t[SuffixTableSearch("TEXT", "CWIE", t)].Suffix, "txt");
}

TEST(SuffixTableSearch, UsesTheTableInForceByDefault) {
    SuffixTableCurrent = {{"q", "QQQQ", "", ""}};
    EXPECT_EQ(SuffixTableSearch("QQQQ", "x"), 0);
    SuffixTableCurrent.clear();
    EXPECT_EQ(SuffixTableSearch("QQQQ", "x"), -1);
}

TEST(SuffixTableSort, DefaultTableIsAlreadySorted) {
    const SuffixTable t = Defaults();
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        EXPECT_GE(SuffixEntryCompare(t[i], t[i + 1]), 0) << "entry " << i + 1;
    }
    SuffixTable sorted = t;
    // The second argument is the selected position, and the result is where that entry stands
    // after sorting.
    EXPECT_EQ(SuffixTableSort(sorted, 41), 41);
    EXPECT_EQ(sorted, t);
}

TEST(SuffixTableSort, ReversedDefaultComesBackAndTracksSelection) {
    const SuffixTable t = Defaults();
    SuffixTable r(t.rbegin(), t.rend());
    // Entry 0 of the reversed table is the last default entry.
    EXPECT_EQ(SuffixTableSort(r, 0), 99);
    // Reversing would also turn round tied entries, and a stable sort would leave them so;
    // equality needs different default entries never to tie.
    EXPECT_EQ(r, t);
    SuffixTable r2(t.rbegin(), t.rend());
    EXPECT_EQ(SuffixTableSort(r2, -1), -1);
}

TEST(SuffixTableSort, EqualRanksKeepTheirOrder) {
    // The two "b" entries are identical, so only the returned position tells them apart: "a" moves
    // to 0, the first "b" to 1, the selected second to 2.
    SuffixTable t = {{"b", "TEXT", "", "same"}, {"b", "TEXT", "", "same"}, {"a", "TEXT", "", ""}};
    // Copied before the call, because the sort works in place.
    SuffixTable expect = {t[2], t[0], t[1]};
    EXPECT_EQ(SuffixTableSort(t, 1), 2);
    EXPECT_EQ(t, expect);
    SuffixTable one = {{"x", "", "", ""}};
    EXPECT_EQ(SuffixTableSort(one, 0), 0);
}

TEST(SuffixEntryCompare, Order) {
    const SuffixEntry text{"txt", "TEXT", "", ""};
    const SuffixEntry textCwie{"", "TEXT", "CWIE", ""};
    const SuffixEntry any{"x", "", "", ""};
    const SuffixEntry star{"x", "*", "", ""};
    EXPECT_GT(SuffixEntryCompare(textCwie, text), 0);  // specific creator first
    EXPECT_LT(SuffixEntryCompare(text, textCwie), 0);
    EXPECT_GT(SuffixEntryCompare(text, any), 0);  // a literal type before an empty one
    EXPECT_EQ(SuffixEntryCompare(any, star), 0);  // an empty field counts as "*"
    // With type and creator equal, the suffix decides before the last field: "a" wins although "z"
    // follows "a" there.
    EXPECT_GT(SuffixEntryCompare({"a", "T", "", "z"}, {"b", "T", "", "a"}), 0);
    EXPECT_GT(SuffixEntryCompare({"a", "T", "", "a"}, {"a", "T", "", "ab"}), 0);
}

}  // namespace
}  // namespace tavlo
