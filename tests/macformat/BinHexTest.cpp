// The BinHex 4.0 decoder and encoder: a file made by a peer, round trips
// through the encoder, and every kind of damaged text refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "macformat/BinHex.h"

using namespace tavlo;

namespace {

std::span<const uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}
std::vector<uint8_t> Vec(const std::string& s) {
    return {s.begin(), s.end()};
}

// "Hello" (TEXT/ttxt), written by hfsutils' hcopy -b: 0x90 bytes and runs
// in the data fork, no resource fork.
const std::string kPeerHello =
    "(This file must be converted with BinHex 4.0)\n"
    ":\"8KPE'a[!&4&@&4dG(Kd!*!&*3#3\"$M25'9XE'm09fpbE'30N!#3\"(L3$`#3\"YA\n"
    "%!!!!:\n";
// The zeros are appended as a counted string, because a literal would end at the first of them.
const std::string kHelloData =
    std::string("Hello\rWorld\r\x90\x90\x90\x90xxxxxxxxxxxxxxx") + std::string(6, '\0');

// The CRC as the format describes it: the bits through a shift register,
// then two zero bytes.
uint16_t ShiftRegisterCrc(const std::vector<uint8_t>& bytes) {
    uint32_t crc = 0;
    std::vector<uint8_t> all = bytes;
    // The zeros push the last 16 bits of the message out through the top of the register; without
    // them those bits would never have met the polynomial.
    all.push_back(0);
    all.push_back(0);
    for (uint8_t b : all) {
        for (int bit = 7; bit >= 0; --bit) {
            // The bit about to leave the 16-bit register is noted before the shift, since the mask
            // drops it, and decides whether 0x1021 is xored in afterwards.
            const bool top = crc & 0x8000;
            crc = (crc << 1 | (b >> bit & 1)) & 0xFFFF;
            if (top) crc ^= 0x1021;
        }
    }
    return static_cast<uint16_t>(crc);
}

// The six-bit coding alone (no run-length coding: the bytes must hold no
// 0x90), for texts the encoder would never write.
std::string Armor(const std::vector<uint8_t>& bytes) {
    // A character's place in this string is its six-bit value. Some characters are left out, 7
    // among them, which RefusesDamagedText relies on.
    static const char kAlphabet[] =
        "!\"#$%&'()*+,-012345689@ABCDEFGHIJKLMNPQRSTUVXYZ[`abcdefhijklmpqr";
    std::string out = "(This file must be converted with BinHex 4.0)\r\n:";
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t g = 0;
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        // Bytes missing from the last group count as zero, so g always holds 24 bits.
        for (size_t k = 0; k < 3; ++k) g = g << 8 | (k < n ? bytes[i + k] : 0);
        // A group of n bytes gives n + 1 characters, taken from the top six bits down. A lone 0x41
        // makes g 0x410000, whose first two sixes are both 16, so it is written as "33".
        for (size_t k = 0; k <= n; ++k) out += kAlphabet[g >> (18 - 6 * k) & 0x3F];
    }
    return out + ":\r\n";
}

void Append16(std::vector<uint8_t>& v, uint16_t x) {
    v.push_back(static_cast<uint8_t>(x >> 8));
    v.push_back(static_cast<uint8_t>(x));
}

// The decoded stream of a file "A" (TEXT/ttxt) with the given forks; a
// CRC is broken when its flag is set.
std::vector<uint8_t> Stream(const std::string& data, const std::string& rsrc,
                            bool badHeader = false, bool badData = false, bool badRsrc = false,
                            uint8_t nameLength = 1) {
    // The length byte and the name agree even for the lengths the format forbids, so that nothing
    // else in the header is out of step.
    std::vector<uint8_t> s = {nameLength};
    s.insert(s.end(), nameLength, 'A');
    s.push_back(0);
    for (char c : std::string("TEXTttxt")) s.push_back(static_cast<uint8_t>(c));
    Append16(s, 0);
    // Each fork length is a 32-bit field whose upper half is written as zero, so the forks given
    // must stay below 65536 bytes.
    for (size_t n : {data.size(), rsrc.size()}) {
        Append16(s, 0);
        Append16(s, static_cast<uint16_t>(n));
    }
    // The CRC is worked out over all bytes pushed so far, the length byte included, before its own
    // two bytes are appended. The flag counts as 0 or 1 in the xor, so a broken CRC is wrong in
    // its lowest bit only.
    Append16(s, static_cast<uint16_t>(ShiftRegisterCrc(s) ^ badHeader));
    s.insert(s.end(), data.begin(), data.end());
    // Each fork has a CRC of its own that starts afresh and leaves out the header and the other
    // fork; for an empty fork it is 0.
    Append16(s, static_cast<uint16_t>(ShiftRegisterCrc(Vec(data)) ^ badData));
    s.insert(s.end(), rsrc.begin(), rsrc.end());
    Append16(s, static_cast<uint16_t>(ShiftRegisterCrc(Vec(rsrc)) ^ badRsrc));
    return s;
}

}  // namespace

TEST(BinHexCrc, IsXmodemAndTheFormatsShiftRegister) {
    // 0x31C3 is the published check value of CRC-16/XMODEM for these nine digits, which ties the
    // function to something outside this program.
    EXPECT_EQ(BinHexCrc(Bytes("123456789")), 0x31C3);
    // Empty input, the repeat marker, a long run and a NUL in the middle. The 11 is needed to
    // carry the string past its NUL.
    for (const std::string& s : {std::string(), std::string("\x90"), std::string(1000, '\xff'),
                                 std::string("Hello\0World", 11)})
        EXPECT_EQ(BinHexCrc(Bytes(s)), ShiftRegisterCrc(Vec(s)));
}

TEST(BinHexDecode, ReadsAPeersFile) {
    BinHexFile file;
    ASSERT_EQ(BinHexDecode(Bytes(kPeerHello), file), BinHexError::None);
    EXPECT_EQ(file.name, "Hello");
    EXPECT_EQ(file.finder.type, FourCCOf("TEXT"));
    EXPECT_EQ(file.finder.creator, FourCCOf("ttxt"));
    EXPECT_EQ(file.dataFork, Vec(kHelloData));
    EXPECT_TRUE(file.rsrcFork.empty());
    // The peer's text comes back from the encoder character for character.
    EXPECT_EQ(BinHexEncode(file, "\n"), kPeerHello);
}

TEST(BinHexDecode, RoundTripsThroughTheEncoder) {
    std::string noise(5000, '\0');
    // 251 is prime, so every value from 0 to 250 turns up, 0x90 among them, and no two neighbours
    // are equal. This is data that the run-length coding cannot shorten.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>(i * 131 % 251);
    // 0x90 introduces a repeat and has to be escaped when it is data, so it appears alone and in
    // runs. A count is one byte, which puts runs of 255, 256 and 511 at and beyond what a single
    // count can say.
    const std::vector<std::pair<std::string, std::string>> forks = {
        {"", ""},
        {"\x90", "\x90\x90"},
        {std::string(3, '\x90'), std::string(255, '\x90')},
        {std::string(256, 'a'), std::string(511, '\0') + "b"},
        {"ab\x90" + std::string(254, 'c') + "\x90\x00\x90", noise},
        {noise, std::string(1, '\x01')},
    };
    for (const char* lineEnd : {"\r", "\n", "\r\n"}) {
        for (const auto& [data, rsrc] : forks) {
            BinHexFile in;
            // The name holds the repeat marker as well, since the run-length coding covers the
            // header and not only the forks.
            in.name = "\x83\x81\x83\x82 \x90";
            in.version = 0;
            in.finder = {FourCCOf("TEXT"), FourCCOf("R*ch"), 0x2100};
            in.dataFork = Vec(data);
            in.rsrcFork = Vec(rsrc);
            // Mail headers and a blank line before the start line.
            const std::string text = "From: someone\r\n\r\n  " + BinHexEncode(in, lineEnd);
            BinHexFile out;
            ASSERT_EQ(BinHexDecode(Bytes(text), out), BinHexError::None)
                << BinHexErrorName(BinHexDecode(Bytes(text), out));
            EXPECT_EQ(out.name, in.name);
            EXPECT_EQ(out.finder.type, in.finder.type);
            EXPECT_EQ(out.finder.creator, in.finder.creator);
            EXPECT_EQ(out.finder.flags, in.finder.flags);
            EXPECT_EQ(out.dataFork, in.dataFork);
            EXPECT_EQ(out.rsrcFork, in.rsrcFork);
        }
    }
}

TEST(BinHexDecode, RefusesDamagedText) {
    const std::string good = Armor(Stream("data", "rsrc"));
    BinHexFile probe;
    // The undamaged text has to decode first, or the refusals below could come from a mistake in
    // Armor or Stream and prove nothing.
    ASSERT_EQ(BinHexDecode(Bytes(good), probe), BinHexError::None);
    // The start line has no colon of its own, so the first one found is the one that opens the
    // data.
    const size_t colon = good.find(':');
    struct Case {
        const char* what;
        std::string text;
        BinHexError error;
    };
    std::string badChar = good;
    badChar[colon + 10] = '7';  // not among the 64
    std::string formFeed = good;
    // Line ends are skipped inside the data, but that does not go for white space in general.
    formFeed.insert(colon + 5, "\f");
    std::string early = good;
    // A colon closes the data wherever it stands. Here 19 characters come before it, 114 bits or
    // 14 whole bytes, and the header alone needs 23.
    early[colon + 20] = ':';
    // The streams with a bad name length carry correct CRCs, so the length is the only thing left
    // to refuse; 63 is the longest name allowed. "repeat first" opens with a marker and a count
    // when no byte has come yet that could be repeated. Cutting three characters removes the
    // closing colon and its line end.
    const std::vector<Case> cases = {
        {"header CRC", Armor(Stream("data", "rsrc", true)), BinHexError::HeaderCrc},
        {"data CRC", Armor(Stream("data", "rsrc", false, true)), BinHexError::DataCrc},
        {"resource CRC", Armor(Stream("data", "rsrc", false, false, true)),
         BinHexError::ResourceCrc},
        {"name length 0", Armor(Stream("d", "r", false, false, false, 0)),
         BinHexError::BadNameLength},
        {"name length 64", Armor(Stream("d", "r", false, false, false, 64)),
         BinHexError::BadNameLength},
        {"repeat first", Armor({0x90, 0x05, 1, 'A'}), BinHexError::BadRunLength},
        {"bad character", badChar, BinHexError::BadCharacter},
        {"form feed", formFeed, BinHexError::BadCharacter},
        {"closing ':' early", early, BinHexError::Truncated},
        {"no closing ':'", good.substr(0, good.size() - 3), BinHexError::Truncated},
        {"no start line", good.substr(1), BinHexError::NoStartLine},
        {"start line mid-line", "x" + good, BinHexError::NoStartLine},
        {"text before ':'", good.substr(0, colon) + "x" + good.substr(colon), BinHexError::NoColon},
        {"nothing after the line", good.substr(0, colon), BinHexError::Truncated},
    };
    for (const Case& c : cases) {
        BinHexFile file;
        // A mark for the check after the call: a refused decode must not have touched the caller's
        // file. The message decodes a second time only when the comparison has failed.
        file.name = "untouched";
        EXPECT_EQ(BinHexDecode(Bytes(c.text), file), c.error)
            << c.what << ": " << BinHexErrorName(BinHexDecode(Bytes(c.text), file));
        EXPECT_EQ(file.name, "untouched") << c.what;
    }
}

TEST(BinHexDecode, EveryCutIsRefused) {
    BinHexFile in;
    in.name = "Cut";
    // 300 repeats do not fit one count of 255, so some cuts fall between parts of the same run.
    in.dataFork = Vec(std::string(300, '\x90') + "tail");
    in.rsrcFork = Vec("resource");
    const std::string text = BinHexEncode(in);
    const size_t closing = text.rfind(':');
    // A prefix of length closing lacks just the colon, the last cut that must be refused; one
    // character more and the text is complete.
    for (size_t n = 0; n <= closing; ++n) {
        BinHexFile out;
        EXPECT_NE(BinHexDecode(Bytes(text.substr(0, n)), out), BinHexError::None) << n;
    }
}

TEST(BinHexEncode, RefusesWhatTheFormatCannotHold) {
    BinHexFile file;
    // A file with no name cannot be written, and the encoder says so with an empty string. It has
    // no error code, so callers must test for that.
    EXPECT_EQ(BinHexEncode(file), "");
    file.name = std::string(64, 'n');
    EXPECT_EQ(BinHexEncode(file), "");
    // Down to 63 characters, the longest name the header takes.
    file.name.pop_back();
    EXPECT_NE(BinHexEncode(file), "");
}
