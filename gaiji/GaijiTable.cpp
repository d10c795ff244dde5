/*
 * Holds the one gaiji table of the program and hands each operation on it to the engine's
 * functions, which take the table as an argument.
 */
#include "gaiji/GaijiTable.h"

namespace tavlo {

GaijiCodes GaijiCodeTable = GaijiCodesDefault();

void GaijiTableReset() {
    GaijiCodeTable = GaijiCodesDefault();
}

void GaijiTableSort() {
    GaijiCodesSort(GaijiCodeTable);
}

int16_t GaijiTableSearch(uint8_t lead, uint8_t trail) {
    return GaijiCodeSearch(GaijiCodeTable, lead, trail);
}

int32_t GaijiLengthGet(int16_t index) {
    return GaijiCodeLength(GaijiCodeTable, index);
}

int32_t GaijiSet(int16_t index, uint8_t* buf, int32_t pos) {
    return GaijiCodeSet(GaijiCodeTable, index, buf, pos);
}

}  // namespace tavlo
