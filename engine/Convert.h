#pragma once
// Text conversion of byte buffers: one chunk of input rewritten as Shift-JIS
// with CR LF line ends (JIS and EUC converted, 0x1A and meaningless control
// bytes dropped), under the rules of the context the caller gives. The pass
// over files that calls these is engine/file/ConvertFile.h.
#include <cstdint>
#include <span>

#include "engine/Survey.h"

namespace tavlo {

// Size of one input chunk and of an output buffer (three chunks plus one, the
// most that folding can make of a chunk of ordinary text).
constexpr int32_t ConvChunkSize = 8192;
constexpr int32_t ConvOutSize = 24577;

// Job mode bit that asks for text conversion.
constexpr int16_t ConvModeText = 0x0002;

// Results of TavloConv.
enum ConvResult : int16_t {
    ConvDone = 0,
    ConvFailed = -5,
    ConvCancelled = -6,
    ConvDiskFull = -7,
};
static_assert(ConvDone == 0 && ConvFailed == -5 && ConvCancelled == -6 && ConvDiskFull == -7);

// Converts one input buffer with JIS and EUC recognised. The last two bytes
// of `in` are look-ahead only; `leftover` is the number of bytes at the end
// that were not processed (0-2) and must be read again with the next chunk.
// `state` is the conversion mode carried between chunks; `flags` the survey
// word (its Euc bit picks the normal mode that kanji-out returns to). Returns
// false when the output did not fit in `out` (nothing is written past it);
// `outLen` is the number of bytes written.
bool TavloConvSub(const EngineContext& ctx, std::span<uint8_t> out, std::span<const uint8_t> in,
                  FileTypeFlags flags, int16_t& leftover, CodeMode& state, int32_t& outLen);
// Same for Shift-JIS and ASCII only; ignores `flags` and `state`.
bool TavloConvSubLite(const EngineContext& ctx, std::span<uint8_t> out, std::span<const uint8_t> in,
                      FileTypeFlags flags, int16_t& leftover, CodeMode& state, int32_t& outLen);

}  // namespace tavlo
