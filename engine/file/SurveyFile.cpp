// Text/binary survey of a file's byte range, chunk by chunk.
#include "engine/file/SurveyFile.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/file/EngineHost.h"
#include "engine/file/ReadAhead.h"
#include "platform/BinFile.h"

namespace tavlo {
namespace {

// Binary allowance for a range: size / 100 * BinRate, rounded half to even.
int32_t AllowanceGet(int32_t size, int16_t binRate) {
    // At rate 1, 250 bytes give 2.5 and so 2, while 350 give 3.5 and so 4.
    const double a = std::nearbyint(static_cast<double>(size) / 100.0 * binRate);
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    // Clamped while still a double, because casting a value outside the int32_t range is
    // undefined.
    return static_cast<int32_t>(std::clamp(a, lo, hi));
}

}  // namespace

bool FileTypeChkSub(const EngineContext& ctx, const std::string& winPath, int32_t offset,
                    int32_t size, FileTypeFlags& flags) {
    flags = 0;
    if (size <= 0) return true;
    BinFile file;
    if (!file.Open(winPath, BinFile::Mode::Read)) return false;
    return FileTypeChkSub(ctx, file, offset, size, flags);
}

bool FileTypeChkSub(const EngineContext& ctx, BinFile& file, int32_t offset, int32_t size,
                    FileTypeFlags& flags) {
    flags = 0;
    if (size <= 0) return true;
    // Widened before the addition, so an offset and size that together pass the int32_t range do
    // not overflow.
    ReadAhead reader(file, static_cast<int64_t>(offset) + size);
    return FileTypeChkSub(ctx, reader, offset, size, flags);
}

bool FileTypeChkSub(const EngineContext& ctx, ReadAhead& reader, int32_t offset, int32_t size,
                    FileTypeFlags& flags) {
    flags = 0;
    if (size <= 0) return true;
    int32_t allowance = AllowanceGet(size, ctx.BinRate);

    int64_t position = offset;
    int32_t remaining = size;
    int16_t result = 0;
    // A tail of one or two bytes is not surveyed; a range that short skips the loop and ends up as
    // ModeSJis.
    while (remaining >= 3) {
        EngineHostGet().DoEvents();
        const int32_t chunk = std::min(remaining, SurveyChunkSize);
        const uint8_t* bytes = reader.Get(position, chunk);
        if (!bytes) {
            flags = 0;
            return false;
        }
        const std::span<const uint8_t> data(bytes, static_cast<size_t>(chunk));
        int16_t leftover = 0;
        if (ctx.JisEuc()) {
            TextBinaryChk3(ctx, data, leftover, flags, allowance, result);
        } else {
            TextBinaryChk3Lite(ctx, data, leftover, flags, allowance, result);
        }
        if (result == -1) break;
        // Leftover bytes are surveyed again at the head of the next chunk: 8,192 bytes with 2 left
        // over advance by 8,190.
        const int32_t step = chunk - leftover;
        remaining -= step;
        position += step;
    }

    // Drops whatever flags earlier chunks set; true with flags 0 is a finished survey, unlike the
    // false of a failed read.
    if (result == -1) {
        flags = 0;
        return true;
    }
    // Waits until the loop is over, so the chunk surveys never see this default as a mode already
    // found.
    if ((flags & StartMode) == 0) flags |= ModeSJis;
    // The last byte is mostly among those just surveyed.
    const uint8_t* last = reader.Get(static_cast<int64_t>(offset) + size - 1, 1);
    // A range too short for the loop is first read here, so this is where its read error shows.
    if (!last) {
        flags = 0;
        return false;
    }
    if (*last == 0x1A) flags |= EofMark;
    return true;
}

}  // namespace tavlo
