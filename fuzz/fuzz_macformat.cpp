// The Macintosh wrapper formats on arbitrary bytes.
//   - AppleSingle/AppleDouble: a file taken has every entry, and the forks,
//     inside it; reading only its first bytes gives the same answer or asks
//     for more; its forks, Finder information, dates and name written as an
//     AppleDouble header file read back the same.
//   - BinHex: a text taken, encoded again, decodes to the same file; any
//     file the input describes, encoded, decodes to itself.
// Input: byte 0 picks how much of the file the partial AppleSingle read
// gets; the rest is the file.
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "macformat/AppleDouble.h"
#include "macformat/AppleSingle.h"
#include "macformat/BinHex.h"

using namespace tavlo;

namespace {

bool SameDates(const MacDates& a, const MacDates& b) {
    return a.created == b.created && a.modified == b.modified && a.backup == b.backup &&
           a.accessed == b.accessed;
}

bool SameFinder(const FinderInfo& a, const FinderInfo& b) {
    return a.type == b.type && a.creator == b.creator && a.flags == b.flags;
}

bool SameFile(const AppleSingleFile& a, const AppleSingleFile& b) {
    const auto sameRange = [](const std::optional<ByteRange>& x,
                              const std::optional<ByteRange>& y) {
        return x.has_value() == y.has_value() &&
               (!x || (x->offset == y->offset && x->length == y->length));
    };
    return a.wrapper == b.wrapper && a.version == b.version &&
           a.entries.size() == b.entries.size() && sameRange(a.dataFork, b.dataFork) &&
           sameRange(a.rsrcFork, b.rsrcFork) && a.realName == b.realName &&
           a.finder.has_value() == b.finder.has_value() &&
           (!a.finder || SameFinder(*a.finder, *b.finder)) && SameDates(a.dates, b.dates);
}

// Dates the header file can hold: 32-bit counts.
std::optional<int64_t> Representable(const std::optional<int64_t>& d) {
    if (!d || *d < INT32_MIN || *d > INT32_MAX || *d == INT32_MIN) return std::nullopt;
    return d;
}

void AppleSingleCheck(std::span<const uint8_t> file, size_t headLength) {
    AppleSingleFile as;
    const AppleSingleError error = AppleSingleRead(file, as);
    AppleSingleFile partial;
    const AppleSingleError partialError =
        AppleSingleRead(file.first(std::min(headLength, file.size())), file.size(), partial);
    if (error != AppleSingleError::None) {
        // Fewer bytes cannot turn a refusal into a file.
        FUZZ_CHECK(partialError != AppleSingleError::None);
        return;
    }
    FUZZ_CHECK(partialError == AppleSingleError::None ||
               partialError == AppleSingleError::EntryNotRead);
    if (partialError == AppleSingleError::None) FUZZ_CHECK(SameFile(as, partial));

    for (const AppleEntry& e : as.entries) FUZZ_CHECK(uint64_t{e.offset} + e.length <= file.size());
    for (const auto& fork : {as.dataFork, as.rsrcFork})
        if (fork) FUZZ_CHECK(fork->offset + fork->length <= file.size());

    AppleDoubleContent content;
    if (as.rsrcFork) content.rsrcFork = file.subspan(as.rsrcFork->offset, as.rsrcFork->length);
    if (as.finder) content.finder = *as.finder;
    MacDates dates = as.dates;
    dates.created = Representable(dates.created);
    dates.modified = Representable(dates.modified);
    dates.backup = Representable(dates.backup);
    dates.accessed = Representable(dates.accessed);
    content.dates = dates;
    content.realName = as.realName;
    const std::vector<uint8_t> built = AppleDoubleBuild(content);
    AppleSingleFile back;
    FUZZ_CHECK(AppleSingleRead(built, back) == AppleSingleError::None);
    FUZZ_CHECK(back.wrapper == AppleWrapper::AppleDouble && back.version == 2);
    FUZZ_CHECK(back.rsrcFork && back.rsrcFork->offset + back.rsrcFork->length == built.size());
    FUZZ_CHECK(std::equal(content.rsrcFork.begin(), content.rsrcFork.end(),
                          built.begin() + static_cast<ptrdiff_t>(back.rsrcFork->offset),
                          built.end()));
    FUZZ_CHECK(back.finder && SameFinder(*back.finder, content.finder));
    FUZZ_CHECK(SameDates(back.dates, dates));
    FUZZ_CHECK(back.realName == content.realName && !back.dataFork);
}

bool SameBinHex(const BinHexFile& a, const BinHexFile& b) {
    return a.name == b.name && a.version == b.version && SameFinder(a.finder, b.finder) &&
           a.dataFork == b.dataFork && a.rsrcFork == b.rsrcFork;
}

void BinHexRoundTrip(const BinHexFile& file, const char* lineEnd) {
    const std::string text = BinHexEncode(file, lineEnd);
    FUZZ_CHECK(!text.empty());
    BinHexFile back;
    FUZZ_CHECK(BinHexDecode({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, back) ==
               BinHexError::None);
    FUZZ_CHECK(SameBinHex(file, back));
}

void BinHexCheck(std::span<const uint8_t> text) {
    BinHexFile file;
    if (BinHexDecode(text, file) == BinHexError::None) {
        FUZZ_CHECK(!file.name.empty() && file.name.size() <= 63);
        BinHexRoundTrip(file, "\r");
    }
    // The input itself as a file: name, then the forks split at its middle.
    if (text.empty()) return;
    BinHexFile made;
    const size_t nameLength = 1 + text[0] % 63;
    const size_t take = std::min(nameLength, text.size());
    made.name.assign(reinterpret_cast<const char*>(text.data()), take);
    const std::span<const uint8_t> rest = text.subspan(take);
    if (rest.size() >= 10) {
        std::memcpy(made.finder.type.data(), rest.data(), 4);
        std::memcpy(made.finder.creator.data(), rest.data() + 4, 4);
        made.finder.flags = static_cast<uint16_t>(rest[8] << 8 | rest[9]);
    }
    made.dataFork.assign(rest.begin(), rest.begin() + static_cast<ptrdiff_t>(rest.size() / 2));
    made.rsrcFork.assign(rest.begin() + static_cast<ptrdiff_t>(rest.size() / 2), rest.end());
    BinHexRoundTrip(made, text[0] & 0x80 ? "\n" : "\r\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size < 1) return 0;
    // An exact copy, so a read past the end is one past the allocation.
    const std::vector<uint8_t> file(bytes + 1, bytes + size);
    const size_t headLength = bytes[0] == 255 ? file.size() : size_t{bytes[0]} * 4;
    AppleSingleCheck(file, headLength);
    BinHexCheck(file);
    return 0;
}
