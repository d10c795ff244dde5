#pragma once
// The conversion pass over files: the layer above the buffer converters
// that reads the data range and writes the output.
#include <cstdint>
#include <string>

#include "engine/Convert.h"

namespace tavlo {

class BinFile;

// Writes `size` bytes of `inPath` from `offset` to `outPath` (Windows-style
// paths; the output is created or truncated). With `keepHeader` the first
// `offset` bytes of the input come first, unchanged. With text conversion
// (jobMode & ConvModeText) the data is converted chunk by chunk starting in
// the survey word's start mode. Reports progress to the engine host and
// stops with ConvCancelled when the host is no longer running. On any result
// other than ConvDone the output file has been deleted.
ConvResult TavloConv(const EngineContext& ctx, const std::string& outPath,
                     const std::string& inPath, int32_t offset, int32_t size, int16_t jobMode,
                     FileTypeFlags flags, bool keepHeader);

// The same pass over two files the caller has opened: reads `in` and writes
// from the current end of writing of `out`, which stays open and is neither
// closed nor deleted here, whatever the result. A caller that made the
// output exclusively keeps it by descriptor for the whole job.
ConvResult TavloConv(const EngineContext& ctx, BinFile& out, BinFile& in, int32_t offset,
                     int32_t size, int16_t jobMode, FileTypeFlags flags, bool keepHeader);

}  // namespace tavlo
