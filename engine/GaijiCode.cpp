/*
 * Orders and searches the gaiji table and copies replacements out of it. The search relies on the
 * order GaijiCodesSort leaves; its result, 0 included, is the index GaijiCodeLength and
 * GaijiCodeSet take.
 */
#include "engine/GaijiCode.h"

#include <algorithm>
#include <cstring>

namespace tavlo {
namespace {

inline int CodeOf(const GaijiEntry& e) {
    return e.Lead << 8 | e.Trail;
}

}  // namespace

GaijiCodes GaijiCodesDefault() {
    return {GaijiEntry{0, 0, GaijiDefaultReplacement}};
}

// Code 0x00 0x00 sorts lowest, which keeps a default entry at index 0.
void GaijiCodesSort(GaijiCodes& t) {
    std::stable_sort(t.begin(), t.end(), [](const GaijiEntry& a, const GaijiEntry& b) {
        return CodeOf(a) < CodeOf(b);
    });
    // std::unique drops only adjacent repeats, so the sort must come first.
    t.erase(std::unique(
                t.begin(), t.end(),
                [](const GaijiEntry& a, const GaijiEntry& b) { return CodeOf(a) == CodeOf(b); }),
            t.end());
}

int16_t GaijiCodeSearch(const GaijiCodes& t, uint8_t lead, uint8_t trail) {
    // Caps the index at 32767, the largest the int16_t result holds.
    const size_t count = std::min<size_t>(t.size(), INT16_MAX + 1);
    for (size_t i = 1; i < count; ++i) {
        if (t[i].Lead == lead) {
            if (t[i].Trail == trail) return static_cast<int16_t>(i);
            if (t[i].Trail > trail) return 0;
        } else if (t[i].Lead > lead) {
            return 0;
        }
    }
    return 0;
}

int32_t GaijiCodeLength(const GaijiCodes& t, int16_t index) {
    if (index < 0 || static_cast<size_t>(index) >= t.size()) return 0;
    return static_cast<int32_t>(t[index].Replacement.size());
}

int32_t GaijiCodeSet(const GaijiCodes& t, int16_t index, uint8_t* buf, int32_t pos) {
    const int32_t n = GaijiCodeLength(t, index);
    // For a bad index n is 0, so t[index] is not touched.
    if (n > 0) std::memcpy(buf + pos, t[index].Replacement.data(), n);
    return n;
}

}  // namespace tavlo
