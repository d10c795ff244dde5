/*
 * Builds repeatable test text and random bytes from a seed. JapaneseText has a ProseSource draw
 * words as row/cell pairs and passes each character to an Encoder, which appends its bytes in the
 * chosen code to one shared string. The length of that string alone decides when to stop, and it
 * is checked between lines, so a line is never cut. The Encoder remembers whether an ISO-2022-JP
 * kanji escape is open, so each line has to end through LineEnd, which closes it.
 */
#include "bench/engine_TextGen.h"

#include <random>

#include "engine/CodeArith.h"

namespace tavlo::bench {

namespace {

// One character: an ASCII byte (row 0) or a JIS X 0208 row/cell.
struct Char {
    int row;
    int cell;
};

class ProseSource {
public:
    explicit ProseSource(uint32_t seed) : rng_(seed) {}

    // Both ends are inclusive.
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    // Appends the characters of one "word" to `out`; proportions roughly
    // those of ordinary Japanese prose.
    template <typename Sink>
    int Word(Sink&& put) {
        // The thresholds are cumulative percentages: 42 hiragana, 28 kanji, 10 katakana, 8
        // symbols, 3 full-width letters and digits, and the remaining 9 ASCII words.
        const int kind = Uniform(0, 99);
        if (kind < 42) return Run(put, 1, 6, [this] { return Char{4, Uniform(1, 83)}; });
        if (kind < 70) {
            return Run(put, 1, 3, [this] {
                const int row = Uniform(16, 47);
                // Level-1 kanji end at row 47, cell 51; the other rows are full.
                return Char{row, Uniform(1, row == 47 ? 51 : 94)};
            });
        }
        if (kind < 80) return Run(put, 2, 6, [this] { return Char{5, Uniform(1, 86)}; });
        if (kind < 88) {
            // Mostly the ideographic comma and full stop.
            const int pick = Uniform(0, 9);
            put(Char{1, pick < 4 ? 2 : pick < 8 ? 3 : Uniform(1, 94)});
            return 1;
        }
        if (kind < 91) {
            return Run(put, 1, 4, [this] {
                const int k = Uniform(0, 2);
                return Char{3, k == 0   ? Uniform(16, 25)
                               : k == 1 ? Uniform(33, 58)
                                        : Uniform(65, 90)};
            });
        }
        static const char kAlnum[] =
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        // 0 to 61 covers the 62 characters and leaves out the terminating NUL.
        const int n = Run(put, 1, 8, [this] { return Char{0, kAlnum[Uniform(0, 61)]}; });
        put(Char{0, ' '});
        return n + 1;
    }

private:
    template <typename Sink, typename Gen>
    int Run(Sink& put, int lo, int hi, Gen gen) {
        const int n = Uniform(lo, hi);
        for (int k = 0; k < n; ++k) put(gen());
        return n;
    }
    std::mt19937 rng_;
};

class Encoder {
public:
    Encoder(TextCode code, std::string& out) : code_(code), out_(out) {}

    void Put(Char c) {
        if (c.row == 0) {
            KanjiOut();
            out_.push_back(static_cast<char>(c.cell));
            return;
        }
        // Row 4, cell 2 becomes 0x24 0x22; EUC-JP then sets the high bits, giving 0xA4 0xA2.
        const auto h = static_cast<uint8_t>(0x20 + c.row), l = static_cast<uint8_t>(0x20 + c.cell);
        switch (code_) {
            case TextCode::SjisCr: {
                uint8_t lead = 0, trail = 0;
                JisToSjis(lead, trail, h, l);
                out_.push_back(static_cast<char>(lead));
                out_.push_back(static_cast<char>(trail));
                break;
            }
            case TextCode::EucLf:
                out_.push_back(static_cast<char>(h | 0x80));
                out_.push_back(static_cast<char>(l | 0x80));
                break;
            case TextCode::JisLf:
                // The escape is written only on the change into kanji, so a run of kanji shares
                // one.
                if (!kanji_) out_ += "\x1B$B";
                kanji_ = true;
                out_.push_back(static_cast<char>(h));
                out_.push_back(static_cast<char>(l));
                break;
        }
    }
    void LineEnd() {
        KanjiOut();
        out_.push_back(code_ == TextCode::SjisCr ? '\r' : '\n');
    }

private:
    void KanjiOut() {
        if (kanji_) out_ += "\x1B(B";
        kanji_ = false;
    }
    TextCode code_;
    std::string& out_;
    bool kanji_ = false;
};

}  // namespace

std::string JapaneseText(TextCode code, size_t bytes, uint32_t seed) {
    std::string out;
    // The slack takes the overrun of the last line without a reallocation.
    out.reserve(bytes + 512);
    ProseSource source(seed);
    Encoder enc(code, out);
    auto put = [&enc](Char c) { enc.Put(c); };
    while (out.size() < bytes) {
        const int width = source.Uniform(20, 80);
        // The last word is not cut, so a line can pass its drawn width by up to 8 characters: one
        // short of it, plus an ASCII word of 8 and its space.
        for (int used = 0; used < width;) used += source.Word(put);
        enc.LineEnd();
    }
    return out;
}

std::string BinaryData(size_t bytes, uint32_t seed) {
    std::mt19937 rng(seed);
    std::string out(bytes, '\0');
    for (char& c : out) c = static_cast<char>(rng() & 0xFF);
    return out;
}

}  // namespace tavlo::bench
