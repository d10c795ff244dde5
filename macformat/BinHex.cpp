/*
 * Converts between BinHex 4.0 text and a Macintosh file's name, Finder fields and two forks.
 * Decoding finds the start line, then pulls bytes through a Reader, which turns characters into
 * six-bit values, those into raw bytes, and expands the runs. The Reader moves forward only, so
 * header, data fork and resource fork must be taken in that order, each followed by its CRC.
 * Encoding builds the whole plain byte string with its CRCs, packs the runs, and then writes
 * characters in lines of 64.
 */
#include "macformat/BinHex.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "macformat/ByteOrder.h"

namespace tavlo {

using macformat::Be16;
using macformat::Be32;
using macformat::PutBe16;
using macformat::PutBe32;

namespace {

// A character's position is its six-bit value: '!' is 0 and 'r' is 63. The size checked below is
// these 64 and the terminating zero.
constexpr char kAlphabet[] = "!\"#$%&'()*+,-012345689@ABCDEFGHIJKLMNPQRSTUVXYZ[`abcdefhijklmpqr";
static_assert(sizeof kAlphabet == 65);
constexpr std::string_view kStartLine = "(This file must be converted with BinHex";
constexpr uint8_t kRunMark = 0x90;

// The alphabet turned round, with -1 for a byte outside it. Blanks and ':' are -1 too, so the
// readers test for them first.
constexpr std::array<int8_t, 256> kValues = [] {
    std::array<int8_t, 256> values{};
    values.fill(-1);
    for (int i = 0; i < 64; ++i)
        values[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return values;
}();

// Entry i is the register after byte i, placed in its high half, has been shifted out. Entry 1
// starts as 0x0100, reaches 0x8000 after seven shifts and ends as 0x1021.
constexpr std::array<uint16_t, 256> kCrcTable = [] {
    std::array<uint16_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        uint16_t crc = static_cast<uint16_t>(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
        table[i] = crc;
    }
    return table;
}();

bool Blank(uint8_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The coded characters after the ':' as the bytes they stand for, run-length
// coding undone, one at a time.
class Reader {
public:
    Reader(std::span<const uint8_t> text, size_t pos) : text_(text), pos_(pos) {}

    BinHexError error() const { return error_; }

    // Gives the next byte with runs expanded. 41 90 04 yields 0x41 four times: once as itself,
    // once when the count is read, and twice from pending_.
    bool Byte(uint8_t& b) {
        if (pending_ > 0) {
            --pending_;
            b = static_cast<uint8_t>(previous_);
            return true;
        }
        for (;;) {
            uint8_t raw;
            if (!Raw(raw)) return false;
            if (raw != kRunMark) {
                previous_ = raw;
                b = raw;
                return true;
            }
            uint8_t count;
            if (!Raw(count)) return false;
            // A zero count means the mark itself as data. It also becomes the byte to repeat, so
            // 90 00 90 03 is three bytes of 0x90.
            if (count == 0) {
                previous_ = kRunMark;
                b = kRunMark;
                return true;
            }
            if (previous_ < 0) return Fail(BinHexError::BadRunLength);
            // The count includes the byte already given: count - 1 more.
            if (count == 1) continue;
            // One copy came before the mark and one is returned now, which leaves count - 2.
            pending_ = count - 2;
            b = static_cast<uint8_t>(previous_);
            return true;
        }
    }

    // Appends as bytes arrive instead of reserving n, since a fork length comes from the text and
    // may promise more than follows. The CRC runs over the n new bytes only, going on from the
    // value passed in, because out may already hold earlier ones.
    bool Bytes(size_t n, std::vector<uint8_t>& out, uint16_t& crc) {
        for (size_t i = 0; i < n; ++i) {
            uint8_t b;
            if (!Byte(b)) return false;
            out.push_back(b);
        }
        crc = BinHexCrc(std::span<const uint8_t>(out).last(n), crc);
        return true;
    }

    // Reads the stored CRC and compares it with the one computed.
    bool CrcMatches(uint16_t crc, BinHexError mismatch) {
        uint8_t hi, lo;
        // The CRC bytes are run-length coded like the rest, so a run may reach from a fork into
        // its CRC.
        if (!Byte(hi) || !Byte(lo)) return false;
        if ((hi << 8 | lo) != crc) return Fail(mismatch);
        return true;
    }

    // The rest up to the closing ':' (bits left over from the last
    // characters, or bytes after the file) must still be clean.
    bool Close() {
        while (!ended_) {
            if (pos_ >= text_.size()) return Fail(BinHexError::Truncated);
            const uint8_t c = text_[pos_++];
            if (c == ':') return true;
            if (!Blank(c) && kValues[c] < 0) return Fail(BinHexError::BadCharacter);
        }
        return true;
    }

private:
    bool Fail(BinHexError error) {
        error_ = error;
        return false;
    }

    // Collects six bits a character until a byte is complete, skipping blanks and line ends. The
    // first byte of a group takes two characters and leaves 4 bits, the second takes one and
    // leaves 2, the third takes one and leaves none.
    bool Raw(uint8_t& b) {
        while (bits_ < 8) {
            uint8_t c = 0;
            do {
                if (pos_ >= text_.size()) return Fail(BinHexError::Truncated);
                c = text_[pos_++];
            } while (Blank(c));
            if (c == ':') {
                ended_ = true;
                return Fail(BinHexError::Truncated);
            }
            if (kValues[c] < 0) return Fail(BinHexError::BadCharacter);
            // At most 12 bits are waiting here, so the mask drops only bits already given out.
            accumulator_ = (accumulator_ << 6 | static_cast<uint32_t>(kValues[c])) & 0xFFFF;
            bits_ += 6;
        }
        bits_ -= 8;
        b = static_cast<uint8_t>(accumulator_ >> bits_);
        return true;
    }

    std::span<const uint8_t> text_;
    size_t pos_;
    uint32_t accumulator_ = 0;
    int bits_ = 0;
    // The last byte given, or -1 before the first; an int, because every byte value is valid data.
    int previous_ = -1;
    int pending_ = 0;
    bool ended_ = false;
    BinHexError error_ = BinHexError::None;
};

}  // namespace

const char* BinHexErrorName(BinHexError error) {
    switch (error) {
        case BinHexError::None:
            return "none";
        case BinHexError::NoStartLine:
            return "no BinHex start line";
        case BinHexError::NoColon:
            return "no ':' after the start line";
        case BinHexError::BadCharacter:
            return "character outside the BinHex coding";
        case BinHexError::Truncated:
            return "text ends before the file";
        case BinHexError::BadRunLength:
            return "repeat count with nothing to repeat";
        case BinHexError::BadNameLength:
            return "name length outside 1-63";
        case BinHexError::HeaderCrc:
            return "header CRC wrong";
        case BinHexError::DataCrc:
            return "data fork CRC wrong";
        case BinHexError::ResourceCrc:
            return "resource fork CRC wrong";
    }
    return "?";
}

uint16_t BinHexCrc(std::span<const uint8_t> bytes, uint16_t crc) {
    for (const uint8_t b : bytes)
        crc = static_cast<uint16_t>(crc << 8 ^ kCrcTable[(crc >> 8 ^ b) & 0xFF]);
    return crc;
}

std::optional<size_t> BinHexStartFind(std::span<const uint8_t> text) {
    const auto* begin = text.data();
    const auto* end = begin + text.size();
    // A match counts only when nothing but spaces and tabs stands between it and the start of its
    // line. After a rejected match the search resumes one byte further on.
    for (const uint8_t* at = begin;;) {
        at = std::search(at, end, kStartLine.begin(), kStartLine.end(),
                         [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); });
        if (at == end) return std::nullopt;
        const uint8_t* before = at;
        while (before > begin && (before[-1] == ' ' || before[-1] == '\t')) --before;
        if (before == begin || before[-1] == '\r' || before[-1] == '\n')
            return static_cast<size_t>(at - begin);
        ++at;
    }
}

BinHexError BinHexDecode(std::span<const uint8_t> text, BinHexFile& out) {
    const std::optional<size_t> start = BinHexStartFind(text);
    if (!start) return BinHexError::NoStartLine;
    size_t pos = *start + kStartLine.size();
    while (pos < text.size() && text[pos] != '\r' && text[pos] != '\n') ++pos;
    while (pos < text.size() && Blank(text[pos])) ++pos;
    if (pos >= text.size()) return BinHexError::Truncated;
    if (text[pos] != ':') return BinHexError::NoColon;

    Reader reader(text, pos + 1);
    BinHexFile file;
    std::vector<uint8_t> header;
    uint8_t nameLength;
    if (!reader.Byte(nameLength)) return reader.error();
    if (nameLength < 1 || nameLength > 63) return BinHexError::BadNameLength;
    header.push_back(nameLength);
    // The CRC covers the name length too, so it starts here and Bytes carries it on.
    uint16_t crc = BinHexCrc(header);
    // Name, version, type, creator, flags and the two fork lengths.
    if (!reader.Bytes(size_t{nameLength} + 1 + 4 + 4 + 2 + 4 + 4, header, crc))
        return reader.error();
    if (!reader.CrcMatches(crc, BinHexError::HeaderCrc)) return reader.error();
    // Past the name and version, the offsets from h are type 0, creator 4, flags 8, data length 10
    // and resource length 14.
    const uint8_t* h = header.data() + 1;
    file.name.assign(reinterpret_cast<const char*>(h), nameLength);
    h += nameLength;
    file.version = *h++;
    std::memcpy(file.finder.type.data(), h, 4);
    std::memcpy(file.finder.creator.data(), h + 4, 4);
    file.finder.flags = Be16(h + 8);
    const uint32_t dataLength = Be32(h + 10);
    const uint32_t rsrcLength = Be32(h + 14);

    // Each fork's CRC starts again from 0, so an empty fork still has a stored CRC, which must be
    // 0.
    crc = 0;
    if (!reader.Bytes(dataLength, file.dataFork, crc)) return reader.error();
    if (!reader.CrcMatches(crc, BinHexError::DataCrc)) return reader.error();
    crc = 0;
    if (!reader.Bytes(rsrcLength, file.rsrcFork, crc)) return reader.error();
    if (!reader.CrcMatches(crc, BinHexError::ResourceCrc)) return reader.error();
    if (!reader.Close()) return reader.error();
    out = std::move(file);
    return BinHexError::None;
}

std::string BinHexEncode(const BinHexFile& file, std::string_view lineEnd) {
    constexpr size_t kMax = std::numeric_limits<uint32_t>::max();
    if (file.name.empty() || file.name.size() > 63 || file.dataFork.size() > kMax ||
        file.rsrcFork.size() > kMax)
        return {};
    std::vector<uint8_t> plain;
    plain.push_back(static_cast<uint8_t>(file.name.size()));
    plain.insert(plain.end(), file.name.begin(), file.name.end());
    plain.push_back(file.version);
    plain.insert(plain.end(), file.finder.type.begin(), file.finder.type.end());
    plain.insert(plain.end(), file.finder.creator.begin(), file.finder.creator.end());
    PutBe16(plain, file.finder.flags);
    PutBe32(plain, static_cast<uint32_t>(file.dataFork.size()));
    PutBe32(plain, static_cast<uint32_t>(file.rsrcFork.size()));
    // The CRC is computed before its own two bytes are appended, so it covers exactly the header.
    PutBe16(plain, BinHexCrc(plain));
    for (const std::vector<uint8_t>* fork : {&file.dataFork, &file.rsrcFork}) {
        plain.insert(plain.end(), fork->begin(), fork->end());
        PutBe16(plain, BinHexCrc(*fork));
    }

    // Runs of three or more as the byte, the mark and the count.
    std::vector<uint8_t> packed;
    packed.reserve(plain.size() + plain.size() / 16);
    // A mark in the data is followed by a zero count, or the decoder would take the next byte as a
    // repeat count.
    const auto literal = [&packed](uint8_t b) {
        packed.push_back(b);
        if (b == kRunMark) packed.push_back(0);
    };
    for (size_t i = 0; i < plain.size();) {
        const uint8_t b = plain[i];
        // The count is one byte, so a run of 300 becomes runs of 255 and 45. A pair is written
        // out, since the coded form would take three bytes.
        size_t run = 1;
        while (i + run < plain.size() && plain[i + run] == b && run < 255) ++run;
        literal(b);
        if (run >= 3) {
            packed.push_back(kRunMark);
            packed.push_back(static_cast<uint8_t>(run));
        } else if (run == 2) {
            literal(b);
        }
        i += run;
    }

    std::string text = std::string(kStartLine) + " 4.0)";
    text += lineEnd;
    size_t column = 0;
    // The line is broken before the 65th character, not after the 64th, so a full last line is not
    // followed by an empty one. The opening ':' counts as a character of its line.
    const auto put = [&](char c) {
        if (column == 64) {
            text += lineEnd;
            column = 0;
        }
        text += c;
        ++column;
    };
    put(':');
    for (size_t i = 0; i < packed.size(); i += 3) {
        const size_t n = std::min<size_t>(3, packed.size() - i);
        uint32_t group = 0;
        // Missing bytes count as zero. A lone last byte 0x41 gives the values 16 and 16, written
        // "33".
        for (size_t k = 0; k < 3; ++k) group = group << 8 | (k < n ? packed[i + k] : 0);
        // A short last group ends as hcopy ends it: one byte in two
        // characters, two bytes in four (a zero byte after them).
        const size_t chars = n == 1 ? 2 : 4;
        for (size_t k = 0; k < chars; ++k) put(kAlphabet[group >> (18 - 6 * k) & 0x3F]);
    }
    put(':');
    text += lineEnd;
    return text;
}

}  // namespace tavlo
