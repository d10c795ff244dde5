#pragma once
// BinHex 4.0: the text form of a Macintosh file (".hqx"). Decoding checks
// the start line, every character, the run-length coding and the three
// CRCs; anything else is refused as not BinHex.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "macformat/MacFileInfo.h"

namespace tavlo {

struct BinHexFile {
    std::string name;  // bytes as stored (1-63 of them)
    uint8_t version = 0;
    FinderInfo finder;
    std::vector<uint8_t> dataFork;
    std::vector<uint8_t> rsrcFork;
};

enum class BinHexError {
    None,
    NoStartLine,    // no "(This file must be converted with BinHex" line
    NoColon,        // something other than blanks between that line and the ':'
    BadCharacter,   // a character outside the 64 of the coding
    Truncated,      // the text ends (or its closing ':' comes) before the file does
    BadRunLength,   // a repeat count with no byte before it
    BadNameLength,  // a name length of 0 or over 63
    HeaderCrc,
    DataCrc,
    ResourceCrc,
};

// A short English name of the refusal, for logs and test messages.
const char* BinHexErrorName(BinHexError error);

// Where the start line begins, when the text has one (at the start of a
// line, blanks before it allowed).
std::optional<size_t> BinHexStartFind(std::span<const uint8_t> text);

// Decodes the first BinHex file in the text; out is filled only on success.
BinHexError BinHexDecode(std::span<const uint8_t> text, BinHexFile& out);

// The BinHex text of a file: the start line, then the coded lines of 64
// characters, each line ended with lineEnd. Empty when a name length or a
// fork length does not fit the format.
std::string BinHexEncode(const BinHexFile& file, std::string_view lineEnd = "\r\n");

// CRC-16/XMODEM (polynomial 0x1021, starting from 0) of the bytes, going on
// from crc: BinHex's CRC, which is the same as running its shift register
// over the bytes and two zero bytes.
uint16_t BinHexCrc(std::span<const uint8_t> bytes, uint16_t crc = 0);

}  // namespace tavlo
