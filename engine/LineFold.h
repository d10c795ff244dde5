#pragma once
// Line folding of converted text (Shift-JIS, CR LF line ends): breaks lines
// that would grow wider than the context's LineSize columns by inserting CR LF,
// never splitting a double-byte character.
#include <cstdint>
#include <span>

#include "engine/EngineContext.h"

namespace tavlo {

// Folds `src`, whose last two bytes are look-ahead and are not folded, into
// `dst` from index 0. `column` is the width already used on the current line
// and is carried between chunks of one file. On return `outLen` is the number
// of bytes written. Returns false, with outLen at the bytes that fitted,
// when the folded text would not fit in `dst`; nothing is written past it.
bool KetaSoroe(const EngineContext& ctx, std::span<uint8_t> dst, std::span<const uint8_t> src,
               int32_t& column, int32_t& outLen);

}  // namespace tavlo
