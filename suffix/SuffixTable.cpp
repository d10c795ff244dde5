/*
 * Finds the first entry whose creator and type patterns both accept a file, and holds the table
 * and changed flag that the whole program shares.
 */
#include "suffix/SuffixTable.h"

#include <algorithm>

#include "suffix/WildCard.h"

namespace tavlo {

SuffixTable SuffixTableCurrent;
bool SuffixTableChanged = false;

int16_t SuffixTableSearch(const std::string& type, const std::string& creator,
                          const SuffixTable& table) {
    // The cap keeps every returned position within int16_t.
    const size_t count = std::min<size_t>(table.size(), SuffixTableMaxCount);
    for (size_t i = 0; i < count; ++i) {
        const SuffixEntry& e = table[i];
        if (!e.Creator.empty() && !WildCardMatch(creator, e.Creator)) continue;
        if (!e.Type.empty() && !WildCardMatch(type, e.Type)) continue;
        return int16_t(i);
    }
    return -1;
}

}  // namespace tavlo
