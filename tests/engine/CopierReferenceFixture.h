#pragma once
// The ASCII, Shift-JIS and EUC copiers written out unit by unit through GetCharType
// and the code arithmetic, as their rules state them. The copiers' block
// paths are checked against these (in the tests and in the fuzz target).
#include <cstdint>
#include <span>
#include <string>

namespace tavlo::test {

enum class CopyKind { Ascii, Sjis, Euc };

struct CopyRefResult {
    std::string out;        // the bytes written
    int32_t next = 0;       // first input position not consumed
    bool overflow = false;  // a unit did not fit in the room
};

// Copies the run from start as AsciiCopy, SjisCopy or EucCopy would into an output
// with `room` bytes free, under the current ConvMode.
CopyRefResult CopyRef(CopyKind kind, std::span<const uint8_t> in, int32_t start, int32_t end,
                      size_t room);

}  // namespace tavlo::test
