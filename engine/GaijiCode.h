#pragma once
// A gaiji code table: Shift-JIS code -> replacement bytes. Entry 0 is the
// default replacement for gaiji the table does not list (code 0x00 0x00);
// entries 1.. are in ascending code order, each code once. The copiers look
// gaiji up in the table their context names; the definition-file loader
// builds the table the program runs with.
#include <cstdint>
#include <string>
#include <vector>

namespace tavlo {

struct GaijiEntry {
    uint8_t Lead = 0;
    uint8_t Trail = 0;
    std::string Replacement;  // Shift-JIS bytes, possibly empty
};

using GaijiCodes = std::vector<GaijiEntry>;

// The Shift-JIS bytes of "〓", the default replacement before any load.
inline constexpr const char* GaijiDefaultReplacement = "\x81\xAC";

// The default entry alone, replacement "〓".
GaijiCodes GaijiCodesDefault();

// Puts the entries in code order (stable: among equal codes the earlier one
// stays first) and removes repeated codes, keeping the first of each.
void GaijiCodesSort(GaijiCodes& table);

// Position of the entry with exactly this Shift-JIS code, 0 when none.
// Linear scan that stops at the first greater code.
int16_t GaijiCodeSearch(const GaijiCodes& table, uint8_t lead, uint8_t trail);

// Number of replacement bytes of the entry at `index` (0 for an index
// outside the table), so a caller can check the room before GaijiCodeSet.
int32_t GaijiCodeLength(const GaijiCodes& table, int16_t index);

// Writes the replacement bytes of the entry at `index` to buf[pos...] and
// returns their number. Does not check the room: see GaijiCodeLength.
int32_t GaijiCodeSet(const GaijiCodes& table, int16_t index, uint8_t* buf, int32_t pos);

}  // namespace tavlo
