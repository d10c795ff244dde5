/*
 * Serves requests from one reused block and reads the file again only when the bytes asked for are
 * not all held.
 */
#include "engine/file/ReadAhead.h"

#include <algorithm>

namespace tavlo {

const uint8_t* ReadAhead::Get(int64_t at, int32_t len) {
    if (len < 0 || len > BlockSize || at < 0) return nullptr;
    if (at >= start_ && at + len <= start_ + have_) return buf_.get() + (at - start_);
    // Near the limit the read shrinks to what is left, but never below len: 1,000 bytes left ask
    // for 1,000.
    const int64_t want = std::max<int64_t>(len, std::min<int64_t>(BlockSize, limit_ - at));
    if (want > size_) {
        // The first read sizes the block; a later, larger one grows it once.
        size_ = size_ == 0 ? want : BlockSize;
        buf_.reset(new uint8_t[static_cast<size_t>(size_)]);
        have_ = 0;
    }
    int64_t n = file_.ReadAt(at, buf_.get(), want);
    if (n < 0 && want > len) n = file_.ReadAt(at, buf_.get(), len);
    start_ = at;
    have_ = std::max<int64_t>(n, 0);
    return have_ >= len ? buf_.get() : nullptr;
}

}  // namespace tavlo
