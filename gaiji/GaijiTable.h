#pragma once
// The gaiji code table in force for the whole program, as the definition
// file's loader built it, and the lookups on it. The table's form and the
// lookups themselves are the engine's (engine/GaijiCode.h), which takes the
// table through its context and never reaches for this one.
#include <cstdint>

#include "engine/GaijiCode.h"

namespace tavlo {

// The table in force; starts as the default entry alone.
extern GaijiCodes GaijiCodeTable;

// Makes the table the default entry alone, replacement "〓".
void GaijiTableReset();

// Sorts the table in force (see GaijiCodesSort).
void GaijiTableSort();

// The lookups of engine/GaijiCode.h on the table in force.
int16_t GaijiTableSearch(uint8_t lead, uint8_t trail);
int32_t GaijiLengthGet(int16_t index);
int32_t GaijiSet(int16_t index, uint8_t* buf, int32_t pos);

}  // namespace tavlo
