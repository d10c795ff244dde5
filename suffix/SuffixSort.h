#pragma once
// The best order of an extension table, as the list window's sort offers it:
// specific types before wildcard forms of them, specific creators before
// empty ones, otherwise ascending by type, creator, extension, description.
#include <cstdint>

#include "suffix/SuffixTable.h"

namespace tavlo {

// Positive when x comes before y, negative when y comes first, 0 when equal.
int32_t SuffixEntryCompare(const SuffixEntry& x, const SuffixEntry& y);

// Stable sort in place; returns the new position of the entry that stood at
// `selected` (-1 stays -1).
int16_t SuffixTableSort(SuffixTable& table, int16_t selected);

}  // namespace tavlo
