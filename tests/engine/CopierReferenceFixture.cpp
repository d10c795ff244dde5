/*
 * Walks a run one unit at a time: classify the bytes at the position, build the unit's output,
 * swap a gaiji for its replacement, check the room, then append and move on. The run ends at the
 * first byte that is no unit of the kind, at a unit that does not fit, or past end. The mode and
 * the gaiji table are read from global settings, so they must be set before the call.
 */
#include "tests/engine/CopierReferenceFixture.h"

#include <vector>

#include "engine/CharType.h"
#include "engine/CodeArith.h"
#include "gaiji/GaijiTable.h"
#include "gaiji/SettingContext.h"
#include "settings/Setting.h"

namespace tavlo::test {

CopyRefResult CopyRef(CopyKind kind, std::span<const uint8_t> in, int32_t start, int32_t end,
                      size_t room) {
    const bool replace = (Setting.ConvMode & ConvGaijiChar) && (Setting.ConvMode & ConvGaijiTable);
    CopyRefResult r;
    int32_t i = start;
    while (i <= end) {
        const uint8_t b = in[i];
        // Classification looks two bytes ahead, so the input must reach at least to end + 2.
        const CharType t = GetCharType(SettingContextGet(), b, in[i + 1], in[i + 2]);
        std::string unit;
        int32_t n = 0;
        if (kind == CopyKind::Ascii && (t == CtAscii || b == 0x09 || b == 0x0C)) {
            unit.push_back(static_cast<char>(b));
            n = 1;
        } else if (kind != CopyKind::Ascii && (b == 0x20 || b == 0x09)) {
            unit.push_back(static_cast<char>(b));
            n = 1;
        } else if (kind == CopyKind::Sjis && (t & (CtSJisKana | CtSJis2))) {
            n = (t & CtSJis2) ? 2 : 1;
            unit.assign(reinterpret_cast<const char*>(&in[i]), static_cast<size_t>(n));
        } else if (kind == CopyKind::Euc && (t & (CtEucKana | CtEuc2))) {
            uint8_t lead = 0, trail = 0;
            const int16_t len = EucToSjis(lead, trail, b, in[i + 1]);
            unit.push_back(static_cast<char>(lead));
            if (len == 2) unit.push_back(static_cast<char>(trail));
            // Two input bytes are taken even when the output is one: 8E B1 becomes B1.
            n = 2;
        } else if (kind == CopyKind::Euc && b == 0x8F && in[i + 1] >= 0xA1 && in[i + 1] <= 0xFE &&
                   in[i + 2] >= 0xA1 && in[i + 2] <= 0xFE) {
            unit = "\x81\xAC";  // a supplementary character: the geta mark
            n = 3;
        } else if (t == CtCrLf || t == CtCr || t == CtLf) {
            unit = "\r\n";
            n = t == CtCrLf ? 2 : 1;
        } else {
            break;
        }
        const bool gaiji = (kind == CopyKind::Sjis && (t & CtSJisGaiji)) ||
                           (kind == CopyKind::Euc && (t & CtEucGaiji));
        // The table is searched by Shift-JIS code. An EUC unit has been converted by now, so F5 A1
        // is looked up as EB 40.
        if (replace && gaiji) {
            const auto lead = static_cast<uint8_t>(unit[0]), trail = static_cast<uint8_t>(unit[1]);
            const int16_t index = GaijiTableSearch(lead, trail);
            std::vector<uint8_t> bytes(static_cast<size_t>(GaijiLengthGet(index)) + 1);
            const int32_t len = GaijiSet(index, bytes.data(), 0);
            unit.assign(reinterpret_cast<const char*>(bytes.data()), static_cast<size_t>(len));
        }
        // A unit is written whole or not at all, and i stays on the one that did not fit. An empty
        // replacement fits even with no room left.
        if (r.out.size() + unit.size() > room) {
            r.overflow = true;
            break;
        }
        r.out += unit;
        i += n;
    }
    r.next = i;
    return r;
}

}  // namespace tavlo::test
