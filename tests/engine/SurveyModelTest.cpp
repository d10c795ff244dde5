// The survey against a plain model of its rules: many generated mixtures of
// ASCII, Shift-JIS, EUC, JIS sequences, half-width katakana, gaiji, line
// ends, binary bytes and 0x1A, surveyed buffer by buffer (full and light,
// with flags and allowances in hand) and file by file (ranges across the
// 8,192-byte chunks) under every ConvMode and several BinRate values.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/Survey.h"
#include "engine/file/SurveyFile.h"
#include "gaiji/SettingContext.h"
#include "settings/Setting.h"
#include "tests/engine/SurveyFixture.h"
#include "tests/engine/SurveyModelFixture.h"
#include "tests/support/TestEnv.h"

namespace tavlo {
namespace {

using test::ByteVec;
using test::SurveySettingScope;
namespace model = test::model;

// --- Input generator --------------------------------------------------------------------

class Gen {
public:
    explicit Gen(uint32_t seed) : rng_(seed) {}

    int Int(int lo, int hi) {
        return lo + static_cast<int>(rng_() % static_cast<uint32_t>(hi - lo + 1));
    }
    uint8_t Byte(int lo, int hi) { return static_cast<uint8_t>(Int(lo, hi)); }
    template <size_t N>
    uint8_t Pick(const int (&v)[N]) {
        return static_cast<uint8_t>(v[rng_() % N]);
    }

    // One unit of a given kind appended to out.
    void Unit(int kind, ByteVec& out) {
        switch (kind) {
            case 0:  // ASCII word
                for (int n = Int(1, 12); n > 0; --n) out.push_back(Byte(0x21, 0x7E));
                break;
            case 1:
                out.push_back(' ');
                break;
            case 2: {  // Shift-JIS character of the strict set
                static const int leads[] = {0x81, 0x82, 0x83, 0x84, 0x88, 0x89, 0x8E,
                                            0x93, 0x9F, 0xE0, 0xE5, 0xEA, 0x8F};
                const uint8_t lead = Pick(leads);
                uint8_t trail = Byte(0x40, 0xFC);
                if (trail == 0x7F) trail = 0x80;
                if (lead == 0x88 && trail < 0x9F) trail = 0x9F;
                out.insert(out.end(), {lead, trail});
                break;
            }
            case 3: {  // Shift-JIS gaiji
                static const int leads[] = {0x85, 0x86, 0x87, 0x88, 0xEB, 0xF0, 0xF9, 0xFC};
                const uint8_t lead = Pick(leads);
                uint8_t trail = lead == 0x88 ? Byte(0x40, 0x9E) : Byte(0x40, 0xFC);
                if (trail == 0x7F) trail = 0x40;
                out.insert(out.end(), {lead, trail});
                break;
            }
            case 4:  // half-width katakana
                out.push_back(Byte(0xA0, 0xDF));
                break;
            case 5: {  // EUC character of the strict set
                const uint8_t lead = Int(0, 3) == 0 ? Byte(0xA1, 0xA8) : Byte(0xB0, 0xF4);
                out.insert(out.end(), {lead, Byte(0xA1, 0xFE)});
                break;
            }
            case 6: {  // EUC gaiji
                const uint8_t lead = Int(0, 1) ? Byte(0xA9, 0xAF) : Byte(0xF5, 0xFE);
                out.insert(out.end(), {lead, Byte(0xA1, 0xFE)});
                break;
            }
            case 7:  // EUC half-width katakana
                out.insert(out.end(), {0x8E, Byte(0xA0, 0xDF)});
                break;
            case 8: {  // JIS kanji section
                out.insert(out.end(), {0x1B, 0x24, static_cast<uint8_t>(Int(0, 1) ? 0x42 : 0x40)});
                for (int n = Int(0, 6); n > 0; --n) {
                    out.insert(out.end(), {Byte(0x21, 0x7E), Byte(0x21, 0x7E)});
                }
                if (Int(0, 3) > 0) {
                    out.insert(out.end(),
                               {0x1B, 0x28, static_cast<uint8_t>(Int(0, 1) ? 0x42 : 0x4A)});
                }
                break;
            }
            case 9:  // JIS katakana by escape or by shift codes
                if (Int(0, 1)) {
                    out.insert(out.end(), {0x1B, 0x28, 0x49});
                    for (int n = Int(0, 4); n > 0; --n) out.push_back(Byte(0x21, 0x5F));
                    out.insert(out.end(), {0x1B, 0x28, 0x42});
                } else {
                    out.push_back(0x0E);
                    for (int n = Int(0, 4); n > 0; --n) out.push_back(Byte(0x20, 0x5F));
                    if (Int(0, 3) > 0) out.push_back(0x0F);
                }
                break;
            case 10: {  // loose escape and shift codes
                static const int first[] = {0x1B, 0x0E, 0x0F};
                static const int second[] = {0x24, 0x28, 0x31, 0x60, 0x1B, 0x0F, 0x00};
                static const int third[] = {0x42, 0x40, 0x4A, 0x49, 0x41, 0x0D, 0x31, 0x1B};
                out.push_back(Pick(first));
                if (Int(0, 2) > 0) out.push_back(Pick(second));
                if (Int(0, 2) > 0) out.push_back(Pick(third));
                break;
            }
            case 11:
                out.push_back(0x0D);
                break;
            case 12:
                out.push_back(0x0A);
                break;
            case 13:
                out.insert(out.end(), {0x0D, 0x0A});
                break;
            case 14: {
                static const int layout[] = {0x09, 0x0C, 0x1A};
                out.push_back(Pick(layout));
                break;
            }
            case 15: {  // binary
                static const int bin[] = {0x00, 0x01, 0x07, 0x08, 0x0B, 0x10, 0x1F,
                                          0x7F, 0x80, 0xFF, 0xFD, 0xFE, 0x1C};
                out.push_back(Pick(bin));
                break;
            }
            case 16:  // any two high bytes
                out.insert(out.end(), {Byte(0x80, 0xFF), Byte(0x80, 0xFF)});
                break;
            default:
                out.push_back(Byte(0x00, 0xFF));
                break;
        }
    }

    static constexpr int kKinds = 18;

    // Mixed units, with long runs of one kind now and then (they take the
    // scanners' block paths). Binary units are kept rare.
    ByteVec Text(size_t length, bool binary = true) {
        ByteVec out;
        while (out.size() < length) {
            int kind = Int(0, kKinds - 1);
            if (kind >= 15 && (!binary || Int(0, 2) > 0)) kind = Int(0, 14);
            const int repeat = Int(0, 9) == 0 ? Int(8, 60) : 1;
            for (int r = 0; r < repeat && out.size() < length; ++r) {
                Unit(kind, out);
                if (r % 7 == 6 && Int(0, 3) == 0) Unit(Int(0, 1) ? 1 : 13, out);
            }
        }
        out.resize(length);
        return out;
    }

    // Flags from an earlier chunk: some bits, perhaps a start mode.
    uint16_t FlagsInHand() {
        static const uint16_t modes[] = {0x0100, 0x0200, 0x0400, 0x0800};
        const uint16_t mode = Int(0, 2) == 0 ? 0 : modes[rng_() % 4];
        const uint16_t others = Int(0, 1) ? static_cast<uint16_t>(rng_() & 0x707F) : 0;
        return static_cast<uint16_t>(mode | others);
    }

private:
    std::mt19937 rng_;
};

std::string Hex(const ByteVec& v) {
    std::string s;
    char b[4];
    for (uint8_t c : v) {
        std::snprintf(b, sizeof b, "%02X ", c);
        s += b;
    }
    return s;
}

// --- Buffer surveys -------------------------------------------------------------------

struct BufferCase {
    bool full;
    int16_t convMode;
    uint16_t flags;
    int32_t allowance;
};

model::BufferOutcome EngineBuffer(const BufferCase& c, const ByteVec& buf) {
    SurveySettingScope scope(c.convMode, 3);
    model::BufferOutcome o{-7, c.flags, c.allowance, 7};
    if (c.full) {
        TextBinaryChk3(SettingContextGet(), buf, o.leftover, o.flags, o.allowance, o.result);
    } else {
        TextBinaryChk3Lite(SettingContextGet(), buf, o.leftover, o.flags, o.allowance, o.result);
    }
    return o;
}

model::BufferOutcome ModelBuffer(const BufferCase& c, const ByteVec& buf) {
    const bool lenient = (c.convMode & ConvGaijiChar) != 0;
    return c.full ? model::FullSurvey(buf, lenient, c.flags, c.allowance)
                  : model::LightSurvey(buf, lenient, c.flags, c.allowance);
}

// The leftover is only defined for a buffer surveyed to its end.
bool Same(const model::BufferOutcome& a, const model::BufferOutcome& b) {
    return a.result == b.result && a.flags == b.flags && a.allowance == b.allowance &&
           (a.result != 0 || a.leftover == b.leftover);
}

bool Differs(const BufferCase& c, const ByteVec& buf) {
    return !Same(EngineBuffer(c, buf), ModelBuffer(c, buf));
}

// Deletes bytes while the difference stays, for a short failure message.
ByteVec Shrink(const BufferCase& c, ByteVec buf) {
    for (bool again = true; again;) {
        again = false;
        for (size_t k = 0; k < buf.size();) {
            ByteVec less = buf;
            less.erase(less.begin() + static_cast<std::ptrdiff_t>(k));
            if (Differs(c, less)) {
                buf = std::move(less);
                again = true;
            } else {
                ++k;
            }
        }
    }
    return buf;
}

// Compares one buffer; returns false (after one failure message) on a difference.
bool BufferAgrees(const BufferCase& c, const ByteVec& buf) {
    if (!Differs(c, buf)) return true;
    const ByteVec small = Shrink(c, buf);
    const model::BufferOutcome e = EngineBuffer(c, small), m = ModelBuffer(c, small);
    ADD_FAILURE() << (c.full ? "full" : "light") << " survey, ConvMode " << c.convMode
                  << ", flags in hand 0x" << std::hex << c.flags << std::dec << ", allowance "
                  << c.allowance << "\n  bytes: " << Hex(small) << "\n  engine: flags 0x"
                  << std::hex << e.flags << std::dec << " allowance " << e.allowance << " result "
                  << e.result << " leftover " << e.leftover << "\n  model:  flags 0x" << std::hex
                  << m.flags << std::dec << " allowance " << m.allowance << " result " << m.result
                  << " leftover " << m.leftover;
    return false;
}

TEST(SurveyModelTest, BufferSurveysMatchTheModelOnGeneratedMixtures) {
    Gen gen(20261218);
    int failures = 0;
    for (int16_t convMode = 0; convMode < 32 && failures < 5; ++convMode) {
        for (int n = 0; n < 400 && failures < 5; ++n) {
            const size_t length =
                static_cast<size_t>(n % 10 == 0 ? gen.Int(100, 700) : gen.Int(0, 90));
            const ByteVec buf = gen.Text(length);
            for (bool full : {true, false}) {
                const int32_t allowance = gen.Int(0, 1) ? gen.Int(0, 3) : gen.Int(0, 60);
                const BufferCase c{full, convMode, gen.FlagsInHand(), allowance};
                if (!BufferAgrees(c, buf)) ++failures;
            }
        }
    }
}

// Short pieces that carry the survey's decisions, each surveyed at every
// position of a small buffer (so near its end too), between fillers.
TEST(SurveyModelTest, BufferSurveysMatchTheModelOnPlacedPieces) {
    const ByteVec pieces[] = {
        {0x1B, 0x24, 0x42, 0x30, 0x21, 0x46, 0x7C},
        {0x1B, 0x24, 0x40, 0x75, 0x21, 0x2A, 0x21},
        {0x1B, 0x28, 0x42},
        {0x1B, 0x28, 0x4A},
        {0x1B, 0x28, 0x49, 0x31},
        {0x0E, 0x31, 0x32, 0x0F},
        {0x0E, 0x31, 0x0D},
        {0x0F},
        {0x0D},
        {0x0D, 0x0A},
        {0x0A, 0x0D},
        {0x0D, 0x0D, 0x0A},
        {0xB0, 0xA1, 0xB0, 0xA1},
        {0xB0, 0xA1, 0xB0, 0x80},
        {0x8E, 0xB1, 0xC6, 0xFC},
        {0xC6, 0xFC, 0xA9, 0xA1},
        {0x88, 0x9E},
        {0x88, 0x9F},
        {0xF0, 0x40, 0xB1},
        {0xFD, 0xA1, 0xB0},
        {0x85, 0x40, 0xA1, 0xA1},
        {0xE0, 0xA1, 0xFE, 0xE0},
        {0x82, 0xA0, 0x20, 0x82},
        {0x1A},
        {0x09, 0x0C},
        {0x00},
    };
    const ByteVec fillers[] = {{'a'}, {0x82, 0xA0}, {0xC6, 0xFC}, {0xB1}, {0x0D, 0x0A}, {0x00}};
    const uint16_t hands[] = {0, 0x0100, 0x0200, 0x0400, 0x0800, 0x0002, 0x0008, 0x000A};
    int failures = 0;
    for (int16_t convMode : {0, 4, 8, 12}) {
        for (const ByteVec& piece : pieces) {
            for (const ByteVec& filler : fillers) {
                for (size_t before = 0; before <= 12 && failures < 5; ++before) {
                    for (size_t after = 0; after <= 3; ++after) {
                        ByteVec buf;
                        while (buf.size() < before)
                            buf.insert(buf.end(), filler.begin(), filler.end());
                        buf.resize(before);
                        buf.insert(buf.end(), piece.begin(), piece.end());
                        for (size_t k = 0; k < after; ++k) buf.push_back(filler[k % filler.size()]);
                        for (bool full : {true, false}) {
                            const BufferCase c{full, convMode, hands[(before + after) % 8],
                                               static_cast<int32_t>(after)};
                            if (!BufferAgrees(c, buf)) ++failures;
                        }
                    }
                }
            }
        }
    }
}

// --- File surveys --------------------------------------------------------------------------

struct SurveyedFile {
    std::string winPath;
    ByteVec bytes;
};

SurveyedFile FileMake(const std::string& dir, int index, ByteVec bytes) {
    const std::string native = dir + "/f" + std::to_string(index) + ".dat";
    test::WriteFile(native, std::string(bytes.begin(), bytes.end()));
    return {test::WinPath(native), std::move(bytes)};
}

// Text around the chunk boundaries with a unit of interest placed so that it
// starts at one of the positions just before or after a boundary.
ByteVec BoundaryText(Gen& gen, size_t size, size_t at, int kind) {
    const bool binary = gen.Int(0, 1) == 1;
    ByteVec out = gen.Text(at, binary);
    gen.Unit(kind, out);
    const ByteVec rest = gen.Text(size > out.size() ? size - out.size() : 0, binary);
    out.insert(out.end(), rest.begin(), rest.end());
    out.resize(size);
    return out;
}

TEST(SurveyModelTest, FileSurveysMatchTheModelAcrossChunks) {
    Gen gen(8192);
    const std::string dir = test::FreshDir("model");
    std::vector<SurveyedFile> files;
    // Units that must not be split: pairs, CR LF, escapes, placed to start
    // anywhere from five bytes before to three bytes after (about) a
    // boundary; the later chunks start a little earlier by the leftovers.
    const int kinds[] = {2, 3, 5, 6, 7, 8, 9, 11, 13, 16};
    int index = 0;
    for (size_t boundary : {size_t{8192}, size_t{16384 - 2}, size_t{24576 - 4}}) {
        for (int delta = -5; delta <= 3; ++delta) {
            for (int k = 0; k < 2; ++k) {
                const int kind = kinds[static_cast<size_t>(index) % std::size(kinds)];
                const size_t size = boundary + static_cast<size_t>(gen.Int(3, 900));
                const size_t at = static_cast<size_t>(static_cast<int>(boundary) + delta);
                files.push_back(FileMake(dir, index++, BoundaryText(gen, size, at, kind)));
            }
        }
    }
    // Sizes at and around one and two chunks, and small ones; every other
    // one ends with 0x1A.
    for (size_t size : {1, 2, 3, 4, 5, 50, 150, 250, 8191, 8192, 8193, 8194, 8195, 16382, 16383,
                        16384, 16385, 16386}) {
        ByteVec bytes = gen.Text(size, index % 3 != 0);
        if (index % 2) bytes.back() = 0x1A;
        files.push_back(FileMake(dir, index++, bytes));
    }
    // Ranges longer than the 256 KB the survey reads at a time, with a unit
    // across the block's end (the chunks there start wherever the leftovers
    // put them).
    for (int delta : {-3, 0, 2}) {
        files.push_back(FileMake(dir, index++,
                                 BoundaryText(gen, 270000, static_cast<size_t>(262144 + delta),
                                              kinds[static_cast<size_t>(delta + 3)])));
    }
    const int16_t rates[] = {0, 1, 3, 100};
    int failures = 0;
    for (const SurveyedFile& f : files) {
        for (int16_t base : {0, 4, 8, 12}) {
            // The other ConvMode bits do not change the survey.
            const int16_t convMode = static_cast<int16_t>(base | (gen.Int(0, 7) & 0x13));
            for (int16_t rate : rates) {
                const int32_t total = static_cast<int32_t>(f.bytes.size());
                // The whole file, or a range inside it.
                int32_t offset = 0, size = total;
                if (gen.Int(0, 2) == 0 && total > 200) {
                    offset = gen.Int(0, 1) ? 128 : gen.Int(1, 40);
                    size = gen.Int(1, total - offset);
                    // Or up to a 0x1A inside the file, so the range ends on one.
                    const bool toEof = gen.Int(0, 1) == 1;
                    for (int32_t k = offset + size - 1; toEof && k >= offset; --k) {
                        if (f.bytes[static_cast<size_t>(k)] == 0x1A) {
                            size = k - offset + 1;
                            break;
                        }
                    }
                }
                SurveySettingScope scope(convMode, rate);
                FileTypeFlags flags = 0xFFFF;
                ASSERT_TRUE(FileTypeChkSub(SettingContextGet(), f.winPath, offset, size, flags));
                const std::span<const uint8_t> range(f.bytes.data() + offset,
                                                     static_cast<size_t>(size));
                const uint16_t expected = model::RangeSurvey(range, convMode, rate);
                if (flags != expected && failures++ < 5) {
                    ADD_FAILURE() << f.winPath << " (" << total << " bytes), offset " << offset
                                  << ", size " << size << ", ConvMode " << convMode << ", BinRate "
                                  << rate << ": engine 0x" << std::hex << flags << ", model 0x"
                                  << expected;
                }
            }
        }
    }
}

// Units placed across the first chunk boundary, surveyed under every
// ConvMode: a JIS kanji section with gaiji pairs (its mode is not carried
// into the next chunk), a lone CR and a CR LF, an ambiguous run, and pairs.
TEST(SurveyModelTest, FileSurveysMatchTheModelAtTheChunkBoundaryUnderEveryConvMode) {
    const std::string dir = test::FreshDir("boundary");
    const ByteVec jis = {0x1B, 0x24, 0x42, 0x30, 0x21, 0x75, 0x21, 0x30, 0x21,
                         0x2A, 0x21, 0x75, 0x21, 0x75, 0x21, 0x1B, 0x28, 0x42};
    const ByteVec units[] = {jis,
                             {0x0D, 'a'},
                             {0x0D, 0x0A},
                             {0xB0, 0xA1, 0xB0, 0xA1, 0xB0, 0xA1, 0xB0},
                             {0x82, 0xA0, 0xF0, 0x40},
                             {0xC6, 0xFC, 0xFD, 0xA1},
                             {0x1B, 0x28, 0x49, 0x0E, 0x31, 0x0F}};
    std::vector<SurveyedFile> files;
    int index = 0;
    for (const ByteVec& unit : units) {
        for (size_t at = 8182; at <= 8194; ++at) {
            ByteVec bytes(at, 'a');
            bytes.insert(bytes.end(), unit.begin(), unit.end());
            bytes.resize(8300, 'b');
            files.push_back(FileMake(dir, index++, bytes));
        }
    }
    int failures = 0;
    for (const SurveyedFile& f : files) {
        for (int16_t convMode = 0; convMode < 32; ++convMode) {
            {
                // ConvEof does not change the survey: with and without it
                // each combination meets both rates.
                const int16_t rate = (convMode & ConvEof) ? 3 : 0;
                SurveySettingScope scope(convMode, rate);
                const int32_t size = static_cast<int32_t>(f.bytes.size());
                FileTypeFlags flags = 0xFFFF;
                ASSERT_TRUE(FileTypeChkSub(SettingContextGet(), f.winPath, 0, size, flags));
                const uint16_t expected = model::RangeSurvey(f.bytes, convMode, rate);
                if (flags != expected && failures++ < 5) {
                    ADD_FAILURE() << f.winPath << ", ConvMode " << convMode << ", BinRate " << rate
                                  << ": engine 0x" << std::hex << flags << ", model 0x" << expected;
                }
            }
        }
    }
}

// The allowance: exactly that many binary bytes leave text with Bin, one
// more makes the data binary; halves round to even.
TEST(SurveyModelTest, AllowanceMatchesTheModelFormula) {
    EXPECT_EQ(model::AllowanceOf(250, 1), 2);
    EXPECT_EQ(model::AllowanceOf(350, 1), 4);
    EXPECT_EQ(model::AllowanceOf(50, 1), 0);
    EXPECT_EQ(model::AllowanceOf(8250, 3), 248);  // 247.5
    EXPECT_EQ(model::AllowanceOf(1000, 0), 0);
    const std::string dir = test::FreshDir("allowance");
    int index = 0;
    for (int32_t size : {50, 150, 250, 1050, 8250, 8450, 12345}) {
        for (int16_t rate : {1, 3, 7}) {
            const int32_t allowance = model::AllowanceOf(size, rate);
            for (int32_t binary : {allowance, allowance + 1}) {
                if (binary > size - 2) continue;
                ByteVec bytes(static_cast<size_t>(size), 'a');
                for (int32_t k = 0; k < binary; ++k)
                    bytes[static_cast<size_t>(k) * (size_t(size) - 2) / size_t(binary)] = 0;
                const SurveyedFile f = FileMake(dir, index++, bytes);
                for (int16_t convMode : {4, 8}) {
                    SurveySettingScope scope(convMode, rate);
                    FileTypeFlags flags = 0xFFFF;
                    ASSERT_TRUE(FileTypeChkSub(SettingContextGet(), f.winPath, 0, size, flags));
                    const uint16_t expected =
                        binary > allowance ? 0 : ((binary ? Bin : 0) | ModeSJis);
                    EXPECT_EQ(model::RangeSurvey(bytes, convMode, rate), expected)
                        << size << " bytes, rate " << rate << ", " << binary << " binary";
                    EXPECT_EQ(flags, expected)
                        << size << " bytes, rate " << rate << ", " << binary << " binary";
                }
            }
        }
    }
}

}  // namespace
}  // namespace tavlo
