#pragma once
// What the block kernels are checked with, in the tests and in the fuzz
// target: the survey and the conversion of a byte range chunk by chunk as
// the file-level functions run them (with the first chunk of any length, so
// a chunk boundary can be put at every position), every kernel table this
// processor can run, and text that mixes every code system in runs long
// enough to cross blocks.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/EngineContext.h"
#include "engine/Survey.h"

namespace tavlo::test {

// The text conversion of `data` in chunks (the first `first` bytes long,
// the rest 8,192), as the conversion pass does it without folding; false
// when a chunk's output did not fit. `out` gets the text and the state
// after the last chunk.
struct ChunkedText {
    bool fits = true;
    std::string text;
    CodeMode state = 0;
};
ChunkedText ConvertChunks(const EngineContext& ctx, std::span<const uint8_t> data,
                          FileTypeFlags flags, int32_t first);

// The survey of `data` in chunks as the file survey does it (first chunk
// `first` bytes long), from the allowance given: the flags, 0 for binary.
FileTypeFlags SurveyChunks(const EngineContext& ctx, std::span<const uint8_t> data,
                           int32_t allowance, int32_t first);

// Every kernel table the processor can run, the run-by-run one first.
std::vector<const kernels::Table*> KernelTables();

// Text for the kernels: runs of Shift-JIS, EUC (with 0x8E kana), JIS
// sections, ASCII, blanks, every kind of line end, gaiji of each code, and
// now and then a byte that ends a run or has no meaning. With `eucText`
// mostly EUC between ASCII and line ends, as EUC text is, so that the
// survey and the conversion settle into EUC.
std::vector<uint8_t> KernelText(uint32_t seed, size_t length, bool eucText = false);

}  // namespace tavlo::test
