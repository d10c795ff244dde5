#include "suffix/SuffixSort.h"

#include <utility>

#include "suffix/WildCard.h"

namespace tavlo {
namespace {

int32_t PatternCompare(const std::string& a, const std::string& b) {
    return WildCardCompare(a.empty() ? "*" : a, b.empty() ? "*" : b);
}

// Dictionary order of character codes; UTF-8 byte order is code order.
int32_t TextCompare(const std::string& a, const std::string& b) {
    int c = a.compare(b);
    return c < 0 ? 1 : (c > 0 ? -1 : 0);
}

}  // namespace

int32_t SuffixEntryCompare(const SuffixEntry& x, const SuffixEntry& y) {
    if (int32_t r = PatternCompare(x.Type, y.Type)) return r;
    if (int32_t r = PatternCompare(x.Creator, y.Creator)) return r;
    if (int32_t r = TextCompare(x.Suffix, y.Suffix)) return r;
    return TextCompare(x.Description, y.Description);
}

int16_t SuffixTableSort(SuffixTable& table, int16_t selected) {
    // Bubble passes: only strictly out-of-order neighbours swap, so entries
    // of equal rank keep their order, and the selection is followed exactly.
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (size_t k = 0; k + 1 < table.size(); ++k) {
            if (SuffixEntryCompare(table[k], table[k + 1]) >= 0) continue;
            std::swap(table[k], table[k + 1]);
            swapped = true;
            if (selected == int16_t(k)) {
                selected = int16_t(k + 1);
            } else if (selected == int16_t(k + 1)) {
                selected = int16_t(k);
            }
        }
    }
    return selected;
}

}  // namespace tavlo
