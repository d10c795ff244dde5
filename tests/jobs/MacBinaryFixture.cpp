/*
 * Assembles MacBinary II, AppleSingle and AppleDouble files in memory, so that tests can feed a
 * reader both consistent and contradictory headers. MacBinaryFile joins the result of
 * MacBinaryHeader with the secondary header, the data fork and the resource fork, in that order,
 * and MacBinaryWrite puts the whole on disk. MacSeconds supplies dates for the header fields, and
 * HeaderNumber reads a stored number back. No state is kept between calls.
 */
#include "tests/jobs/MacBinaryFixture.h"

#include <algorithm>
#include <chrono>

#include "tests/support/TestEnv.h"

namespace tavlo::test {
namespace {

void PutNumber(std::string& h, size_t offset, uint32_t v) {
    for (int i = 0; i < 4; ++i) h[offset + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

// Writes exactly four bytes whatever the length of code, so later offsets never shift: "ab" is
// stored as "ab" and two blanks.
void PutCode(std::string& h, size_t offset, const std::string& code) {
    std::string four = code.substr(0, 4);
    four.resize(4, ' ');
    h.replace(offset, 4, four);
}

// CRC-16/XMODEM, the check value of a MacBinary II header.
uint16_t Crc16(const std::string& bytes, size_t len) {
    uint16_t crc = 0;
    for (size_t i = 0; i < len; ++i) {
        crc ^= static_cast<uint16_t>(static_cast<unsigned char>(bytes[i]) << 8);
        for (int b = 0; b < 8; ++b) {
            crc = static_cast<uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
        }
    }
    return crc;
}

std::string Padded(const std::string& fork, bool pad) {
    std::string out = fork;
    // A 12-byte fork grows by 128 - 12 = 116 bytes to 128. An empty fork or an exact multiple gets
    // no padding.
    if (pad && out.size() % 128 != 0) out.resize(out.size() + 128 - out.size() % 128, '\0');
    return out;
}

}  // namespace

std::string MacBinaryHeader(const MacBinarySpec& spec) {
    std::string h(128, '\0');
    // The length byte takes the full size even where the text below is cut, which lets a test
    // declare a name longer than 31 bytes.
    h[1] = static_cast<char>(spec.name.size());
    // Both lengths are capped at 63, so the replacement keeps the header at 128 bytes and the name
    // ends at byte 64, just before the type.
    h.replace(2, std::min<size_t>(spec.name.size(), 63), spec.name.substr(0, 63));
    PutCode(h, 65, spec.type);
    PutCode(h, 69, spec.creator);
    PutNumber(h, 83, spec.dataLenField.value_or(static_cast<uint32_t>(spec.data.size())));
    PutNumber(h, 87, spec.rsrcLenField.value_or(static_cast<uint32_t>(spec.rsrc.size())));
    PutNumber(h, 91, spec.created);
    PutNumber(h, 95, spec.modified);
    h[73] = static_cast<char>(spec.finderFlags >> 8);
    h[101] = static_cast<char>(spec.finderFlags & 0xFF);
    h[120] = static_cast<char>(spec.secondary.size() >> 8);
    h[121] = static_cast<char>(spec.secondary.size() & 0xFF);
    h[122] = static_cast<char>(129);  // written by MacBinary II
    h[123] = static_cast<char>(129);  // readable by MacBinary II
    // Must come after every other field: the sum covers bytes 0-123, and a field set later would
    // no longer match it.
    const uint16_t crc = Crc16(h, 124);
    h[124] = static_cast<char>(crc >> 8);
    h[125] = static_cast<char>(crc & 0xFF);
    return h;
}

std::string MacBinaryFile(const MacBinarySpec& spec) {
    return MacBinaryHeader(spec) + Padded(spec.secondary, true) + Padded(spec.data, spec.padForks) +
           Padded(spec.rsrc, spec.padForks);
}

std::string MacBinaryFile(const std::string& name, const std::string& data) {
    MacBinarySpec spec;
    spec.name = name;
    spec.data = data;
    return MacBinaryFile(spec);
}

void MacBinaryWrite(const std::string& nativePath, const MacBinarySpec& spec) {
    WriteFile(nativePath, MacBinaryFile(spec));
}

std::string AppleSingleFile(char magicLast, const std::string& data) {
    std::string f("\x00\x05\x16", 3);
    f += magicLast;
    // The explicit lengths keep the embedded zero bytes, at which a plain literal would end.
    f += std::string("\x00\x02\x00\x00", 4) + std::string(16, '\0') + std::string("\x00\x03", 2);
    auto entry = [&f](uint32_t id, uint32_t offset, uint32_t length) {
        for (uint32_t v : {id, offset, length}) {
            for (int i = 0; i < 4; ++i) f += static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
        }
    };
    // The fixed part takes 26 bytes and three entries of 12 take 36, so the name starts at 62, the
    // Finder information at 66 and the data at 98.
    entry(3, 62, 4);                                   // real name
    entry(9, 66, 32);                                  // Finder information
    entry(1, 98, static_cast<uint32_t>(data.size()));  // data fork
    return f + "memo" + "TEXTttxt" + std::string(24, '\0') + data;
}

uint32_t MacSeconds(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    const sys_days epoch = year_month_day{std::chrono::year{1904}, January, 1d};
    const sys_days date =
        year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                       std::chrono::day{static_cast<unsigned>(day)}};
    const int64_t days = (date - epoch).count();
    return static_cast<uint32_t>(days * 86400 + hour * 3600 + minute * 60 + second);
}

uint32_t HeaderNumber(const std::string& bytes, size_t offset) {
    uint32_t v = 0;
    // The unsigned cast stops bytes from 0x80 up from setting the higher bits, and at() throws
    // when the bytes end too early.
    for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes.at(offset + i));
    return v;
}

}  // namespace tavlo::test
