/*
 * Fills row b with 32 copies of b, so a byte indexes its own constant.
 */
#include "engine/SplatTable.h"

namespace tavlo {

alignas(32) const SplatRows kSplatTable = [] {
    SplatRows rows{};
    for (int b = 0; b < 256; ++b) {
        for (auto& x : rows[b]) x = static_cast<uint8_t>(b);
    }
    return rows;
}();

}  // namespace tavlo
