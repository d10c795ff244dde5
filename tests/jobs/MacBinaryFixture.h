#pragma once
// Builds MacBinary files for tests: a 128-byte header with the given name,
// type, creator, dates and fork lengths, followed by the forks, each padded
// to a multiple of 128 bytes as a Macintosh writes them.
#include <cstdint>
#include <optional>
#include <string>

namespace tavlo::test {

struct MacBinarySpec {
    std::string name = "Sample";  // Macintosh name, code page 932 bytes (1-31 of them)
    std::string type = "TEXT";    // 4 bytes, padded with blanks when shorter
    std::string creator = "ttxt";
    uint32_t created = 0;      // seconds since 1904-01-01 00:00:00
    uint32_t modified = 0;     // likewise
    uint16_t finderFlags = 0;  // high byte at 73, low byte (MacBinary II) at 101
    std::string data;          // data fork
    std::string rsrc;          // resource fork
    // Header fields that differ from the forks, to build broken headers.
    std::optional<uint32_t> dataLenField;
    std::optional<uint32_t> rsrcLenField;
    bool padForks = true;  // pad each fork to a multiple of 128 bytes
    // A MacBinary II secondary header between the header and the data fork
    // (its length in header bytes 120-121), padded to a multiple of 128 bytes.
    std::string secondary;
};

// The 128-byte header alone (MacBinary II, with its CRC).
std::string MacBinaryHeader(const MacBinarySpec& spec);
// Header and forks.
std::string MacBinaryFile(const MacBinarySpec& spec);
// A TEXT/ttxt file of that Macintosh name holding `data`.
std::string MacBinaryFile(const std::string& name, const std::string& data);
// Writes MacBinaryFile(spec) to a native path.
void MacBinaryWrite(const std::string& nativePath, const MacBinarySpec& spec);

// An AppleSingle (last magic byte 0) or AppleDouble (7) file with a real
// name, Finder information and a data fork, laid out as such files are: its
// bytes 65-72 read "oTEXTttx" and bytes 83-86 0, a MacBinary header in all
// but the magic number.
std::string AppleSingleFile(char magicLast, const std::string& data);

// Seconds since 1904-01-01 00:00:00 for a calendar date and time.
uint32_t MacSeconds(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// Big-endian 32-bit number at a header offset.
uint32_t HeaderNumber(const std::string& bytes, size_t offset);

}  // namespace tavlo::test
