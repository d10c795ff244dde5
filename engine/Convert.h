#pragma once
// Text conversion pass: writes a data range of one input file to a new
// output file, either copied unchanged or rewritten as Shift-JIS with CR LF
// line ends (JIS and EUC converted, 0x1A and meaningless control bytes
// dropped, lines folded at LineSize, one 0x1A appended with ConvEof; all
// three from the context the caller gives).
#include <cstdint>
#include <span>
#include <string>

#include "engine/Survey.h"

namespace tavlo {

class BinFile;

// Size of one input chunk and of an output buffer (three chunks plus one, the
// most that folding can make of a chunk of ordinary text).
constexpr int32_t ConvChunkSize = 8192;
constexpr int32_t ConvOutSize = 24577;

// Job mode bit that asks for text conversion.
constexpr int16_t ConvModeText = 0x0002;

// Results of TavloConv.
constexpr int16_t ConvDone = 0;
constexpr int16_t ConvFailed = -5;
constexpr int16_t ConvCancelled = -6;
constexpr int16_t ConvDiskFull = -7;

// Writes `size` bytes of `inPath` from `offset` to `outPath` (Windows-style
// paths; the output is created or truncated). With `keepHeader` the first
// `offset` bytes of the input come first, unchanged. With text conversion
// (jobMode & ConvModeText) the data is converted chunk by chunk starting in
// the survey word's start mode. Reports progress to the engine host and
// stops with ConvCancelled when the host is no longer running. On any result
// other than ConvDone the output file has been deleted.
int16_t TavloConv(const EngineContext& ctx, const std::string& outPath, const std::string& inPath,
                  int32_t offset, int32_t size, int16_t jobMode, FileTypeFlags flags,
                  bool keepHeader);

// The same pass over two files the caller has opened: reads `in` and writes
// from the current end of writing of `out`, which stays open and is neither
// closed nor deleted here, whatever the result. A caller that made the
// output exclusively keeps it by descriptor for the whole job.
int16_t TavloConv(const EngineContext& ctx, BinFile& out, BinFile& in, int32_t offset, int32_t size,
                  int16_t jobMode, FileTypeFlags flags, bool keepHeader);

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
