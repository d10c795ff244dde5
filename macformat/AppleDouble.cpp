/*
 * Builds an AppleDouble file in memory from Finder information, optional dates, an optional name
 * and a resource fork. The small entries are first gathered as pieces, then the total size is
 * checked, and only then are header, entry table and contents written in one go. Table and
 * contents must list the pieces in the same order, because each offset is the running sum of the
 * lengths before it.
 */
#include "macformat/AppleDouble.h"

#include <limits>

#include "macformat/AppleSingle.h"
#include "macformat/ByteOrder.h"

namespace tavlo {

using macformat::PutBe16;
using macformat::PutBe32;

namespace {

// Counts are stored as signed 32 bits: -1 becomes FFFFFFFF, while 3000000000 is above 2147483647
// and is written as unknown instead of wrapping.
uint32_t DateField(const std::optional<int64_t>& seconds) {
    if (!seconds || *seconds < std::numeric_limits<int32_t>::min() ||
        *seconds > std::numeric_limits<int32_t>::max())
        return kAppleUnknownDate;
    return static_cast<uint32_t>(static_cast<int32_t>(*seconds));
}

}  // namespace

std::vector<uint8_t> AppleDoubleBuild(const AppleDoubleContent& content) {
    struct Piece {
        uint32_t id;
        std::vector<uint8_t> bytes;
    };
    std::vector<Piece> pieces;

    Piece finder{kEntryFinderInfo, {}};
    finder.bytes.insert(finder.bytes.end(), content.finder.type.begin(), content.finder.type.end());
    finder.bytes.insert(finder.bytes.end(), content.finder.creator.begin(),
                        content.finder.creator.end());
    PutBe16(finder.bytes, content.finder.flags);
    // Type, creator and flags fill 10 bytes, so 22 zero bytes follow.
    finder.bytes.resize(32, 0);  // location, folder and the extended information: none
    pieces.push_back(std::move(finder));
    if (content.dates) {
        Piece dates{kEntryFileDates, {}};
        PutBe32(dates.bytes, DateField(content.dates->created));
        PutBe32(dates.bytes, DateField(content.dates->modified));
        PutBe32(dates.bytes, DateField(content.dates->backup));
        PutBe32(dates.bytes, DateField(content.dates->accessed));
        pieces.push_back(std::move(dates));
    }
    if (content.realName) {
        pieces.push_back({kEntryRealName, std::vector<uint8_t>(content.realName->begin(),
                                                               content.realName->end())});
    }

    // The one added is the resource fork, which is no piece and so is copied only once, into the
    // output.
    const uint32_t count = static_cast<uint32_t>(pieces.size()) + 1;
    std::vector<uint8_t> out;
    uint64_t size = kAppleHeaderSize + kAppleEntrySize * count + content.rsrcFork.size();
    for (const Piece& piece : pieces) size += piece.bytes.size();
    // The sum is kept in 64 bits; passing this check makes the 32-bit lengths and offsets below
    // exact.
    if (size > std::numeric_limits<uint32_t>::max()) return out;
    out.reserve(size);
    PutBe32(out, kAppleDoubleMagic);
    PutBe32(out, kAppleVersion2);
    static constexpr char kFiller[] = "Mac OS X        ";
    out.insert(out.end(), kFiller, kFiller + 16);
    PutBe16(out, static_cast<uint16_t>(count));
    // With dates but no name there are three entries: contents start at 26 + 36 = 62, dates at 94,
    // the fork at 110.
    uint32_t offset = kAppleHeaderSize + kAppleEntrySize * count;
    for (const Piece& piece : pieces) {
        PutBe32(out, piece.id);
        PutBe32(out, offset);
        PutBe32(out, static_cast<uint32_t>(piece.bytes.size()));
        offset += static_cast<uint32_t>(piece.bytes.size());
    }
    PutBe32(out, kEntryResourceFork);
    PutBe32(out, offset);
    PutBe32(out, static_cast<uint32_t>(content.rsrcFork.size()));
    for (const Piece& piece : pieces) out.insert(out.end(), piece.bytes.begin(), piece.bytes.end());
    out.insert(out.end(), content.rsrcFork.begin(), content.rsrcFork.end());
    return out;
}

}  // namespace tavlo
