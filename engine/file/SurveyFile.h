#pragma once
// The survey of a file's byte range: the layer above the buffer survey that
// reads the range, chunk by chunk, and reports progress to the engine host.
#include <cstdint>
#include <string>

#include "engine/EngineContext.h"
#include "engine/Survey.h"

namespace tavlo {

class BinFile;
class ReadAhead;

// Surveys `size` bytes of the file at `winPath` (a Windows-style path) from
// `offset`, in chunks of 8,192 bytes, and sets `flags`. Uses the context's
// ConvJisEuc to choose the full or the light survey and its BinRate for the
// binary allowance; lets the host process events before each chunk. A size
// of 0 (or less) gives flags 0 without opening the file. Returns false, with
// flags 0, when the file cannot be opened or the range cannot be read in
// full; the caller then treats the file as unreadable.
bool FileTypeChkSub(const EngineContext& ctx, const std::string& winPath, int32_t offset,
                    int32_t size, FileTypeFlags& flags);
// The same survey of a file the caller has opened (it stays open).
bool FileTypeChkSub(const EngineContext& ctx, BinFile& file, int32_t offset, int32_t size,
                    FileTypeFlags& flags);
// The same through the caller's read-ahead over the open file, which may
// hold the range already (it read the file's header with it).
bool FileTypeChkSub(const EngineContext& ctx, ReadAhead& reader, int32_t offset, int32_t size,
                    FileTypeFlags& flags);

}  // namespace tavlo
