#pragma once
// Code copiers: each moves one run of text from the input buffer of the
// conversion pass to its output buffer, converting it to Shift-JIS with
// CR LF line ends on the way. Gaiji are ended on, copied or replaced through
// the context's gaiji table according to the context's ConvMode:
//   ConvGaijiChar clear                 strict: gaiji end the run
//   ConvGaijiChar set, ConvGaijiTable clear  copied like other characters
//   ConvGaijiChar set, ConvGaijiTable set    replaced through GaijiCodeTable
//
// Contract: a copier starts at `pos` and goes on while the input position is
// not beyond `end` (clamped to the buffer's last index - 2, so the look-ahead
// stays inside `in`). On return `pos` is the last input byte consumed (start
// - 1 when nothing was), `consumed` the number of bytes consumed and `o` the
// position after the last byte written. A copier never writes past the end of
// the output buffer: when a write would not fit it stops before it and sets
// the output's `overflow` flag (only gaiji replacements longer than two bytes
// can make ordinary text outgrow a 24,577-byte buffer).
#include <cstdint>
#include <span>

#include "engine/EngineContext.h"

namespace tavlo {

// The output buffer of a conversion and the flag that says a write did not fit.
struct ConvOutput {
    std::span<uint8_t> buf;
    bool overflow = false;
};

// 0x20-0x7E, TAB and FF unchanged, line ends as CR LF; stops at any other byte.
void AsciiCopy(ConvOutput& out, std::span<const uint8_t> in, int32_t& o, int32_t& pos, int32_t end);
// Space, TAB, half-width katakana, Shift-JIS double-byte characters and line
// ends; stops at FF, other ASCII and lead bytes whose trail does not qualify.
void SjisCopy(const EngineContext& ctx, ConvOutput& out, std::span<const uint8_t> in, int32_t& o,
              int32_t& pos, int32_t end, int32_t& consumed);
// Space, TAB, 0x8E katakana pairs, EUC double-byte characters, 0x8F
// supplementary characters (as the geta mark) and line ends.
void EucCopy(const EngineContext& ctx, ConvOutput& out, std::span<const uint8_t> in, int32_t& o,
             int32_t& pos, int32_t end, int32_t& consumed);
// JIS double-byte pairs of a kanji section; the first pair that does not
// qualify (line ends, space and TAB included) ends the run.
void JisZenCopy(const EngineContext& ctx, ConvOutput& out, std::span<const uint8_t> in, int32_t& o,
                int32_t& pos, int32_t end, int32_t& consumed);

}  // namespace tavlo
