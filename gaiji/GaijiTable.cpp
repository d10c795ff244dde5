#include "gaiji/GaijiTable.h"

#include <algorithm>
#include <cstring>

namespace tavlo {
namespace {

std::vector<GaijiEntry> DefaultTable() {
    return {GaijiEntry{0, 0, GaijiDefaultReplacement}};
}

inline int CodeOf(const GaijiEntry& e) {
    return e.Lead << 8 | e.Trail;
}

}  // namespace

std::vector<GaijiEntry> GaijiCodeTable = DefaultTable();

void GaijiTableReset() {
    GaijiCodeTable = DefaultTable();
}

void GaijiTableSort() {
    auto& t = GaijiCodeTable;
    std::stable_sort(t.begin(), t.end(), [](const GaijiEntry& a, const GaijiEntry& b) {
        return CodeOf(a) < CodeOf(b);
    });
    t.erase(std::unique(
                t.begin(), t.end(),
                [](const GaijiEntry& a, const GaijiEntry& b) { return CodeOf(a) == CodeOf(b); }),
            t.end());
}

int16_t GaijiTableSearch(uint8_t lead, uint8_t trail) {
    const auto& t = GaijiCodeTable;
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

int32_t GaijiLengthGet(int16_t index) {
    if (index < 0 || static_cast<size_t>(index) >= GaijiCodeTable.size()) return 0;
    return static_cast<int32_t>(GaijiCodeTable[index].Replacement.size());
}

int32_t GaijiSet(int16_t index, uint8_t* buf, int32_t pos) {
    const int32_t n = GaijiLengthGet(index);
    if (n > 0) std::memcpy(buf + pos, GaijiCodeTable[index].Replacement.data(), n);
    return n;
}

}  // namespace tavlo
