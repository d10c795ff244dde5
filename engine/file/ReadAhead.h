#pragma once
// Read-ahead over one byte range of an open file for the survey and the
// conversion pass: they take the range in chunks of 8,192 bytes (overlapping
// by up to two bytes), and reading a larger fixed block at a time saves a
// system call per chunk. Memory use is the one block, whatever the file size.
#include <cstdint>
#include <memory>

#include "platform/BinFile.h"

namespace tavlo {

class ReadAhead {
public:
    // Bytes read per system call (at most: never past `limit`).
    static constexpr int32_t BlockSize = 256 * 1024;

    // Reads from `file`, never beyond the file offset `limit`.
    ReadAhead(BinFile& file, int64_t limit) : file_(file), limit_(limit) {}

    // The `len` bytes (at most BlockSize) at file offset `at`, valid until
    // the next call; nullptr when the file does not hold them all or cannot
    // be read there. A failed read of a whole block is retried for these
    // bytes alone, so a read error shows at the chunk that meets it.
    const uint8_t* Get(int64_t at, int32_t len);

private:
    BinFile& file_;
    int64_t limit_;
    // Allocated at the first read, no larger than the range needs, and not
    // zero-filled: a run over many small files pays for what it reads only.
    std::unique_ptr<uint8_t[]> buf_;
    int64_t size_ = 0;
    int64_t start_ = 0;  // file offset of buf_[0]
    int64_t have_ = 0;   // bytes held from start_
};

}  // namespace tavlo
