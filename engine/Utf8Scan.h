#pragma once
// Recognises UTF-8 text, a buffer at a time: every byte sequence valid UTF-8
// (no overlong forms, no surrogates, nothing above U+10FFFF), judged across
// the buffers' boundaries by carrying a sequence that a buffer cuts, and
// either a byte-order mark at the start or at least one sequence of three or
// four bytes (two-byte sequences alone can be half-width katakana in
// Shift-JIS). Control bytes other than TAB, LF, CR, FF and one 0x1A as the
// last byte are noted: the Shift-JIS pass would drop them. Kept apart from
// the text/binary survey, whose result stays what it is for every other file.
#include <cstdint>
#include <span>

#include "engine/Survey.h"

namespace tavlo {

struct Utf8Scan {
    bool valid = true;           // every sequence so far is well formed
    bool controls = false;       // a control byte the Shift-JIS pass drops
    bool bom = false;            // begins with EF BB BF
    bool long34 = false;         // a three- or four-byte sequence met
    FileTypeFlags lineEnds = 0;  // DOS, Mac and Unix as the survey has them
    bool eofLast = false;        // the last byte is 0x1A
    int64_t length = 0;          // bytes fed

    // The sequence in progress: continuation bytes still wanted and the
    // range the next one must lie in (it narrows after E0, ED, F0, F4).
    int want = 0;
    uint8_t lo = 0x80, hi = 0xBF;
    bool cr = false;       // the last byte was CR
    bool sub = false;      // the last byte was 0x1A
    uint8_t head[3] = {};  // the first bytes, for the byte-order mark
};

// Feeds the next bytes of the range.
void Utf8ScanFeed(Utf8Scan& scan, std::span<const uint8_t> bytes);
// Ends the range. `cut`: the range stops before the end of the data (the
// survey's size limit), so a sequence it cuts at its end counts as whole.
void Utf8ScanEnd(Utf8Scan& scan, bool cut);
// The verdict once the range has ended.
inline bool Utf8Text(const Utf8Scan& scan) {
    return scan.valid && (scan.bom || scan.long34);
}

}  // namespace tavlo
