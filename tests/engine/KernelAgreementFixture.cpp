/*
 * Feeds a byte range to the engine's conversion and survey in chunks, and supplies the kernel
 * tables and the mixed text they are tried on. Both loops carry their state from one call to the
 * next and advance by the chunk less its leftover, so bytes the engine could not finish come again
 * at the front of the next chunk. The context passed in selects the mode and the kernels, so equal
 * calls with different contexts can be compared.
 */
#include "tests/engine/KernelAgreementFixture.h"

#include <algorithm>
#include <random>

#include "engine/Convert.h"

namespace tavlo::test {

ChunkedText ConvertChunks(const EngineContext& ctx, std::span<const uint8_t> data,
                          FileTypeFlags flags, int32_t first) {
    ChunkedText r;
    r.state = flags & StartMode;
    // The input has two bytes more than a full chunk, so the zeros after the last chunk fit even
    // when that chunk is full.
    std::vector<uint8_t> in(ConvChunkSize + 2), out(ConvOutSize);
    size_t position = 0, remaining = data.size();
    // A length of zero or less becomes 1, since a chunk of no bytes would never move the loop on.
    size_t chunk = std::clamp<size_t>(static_cast<size_t>(std::max(first, 1)), 1, ConvChunkSize);
    while (remaining >= 1) {
        chunk = std::min(chunk, remaining);
        std::copy_n(data.begin() + static_cast<ptrdiff_t>(position), chunk, in.begin());
        const bool last = chunk == remaining;
        size_t len = chunk;
        if (last) {
            in[chunk] = in[chunk + 1] = 0;
            len += 2;
        }
        int16_t leftover = 0;
        int32_t outLen = 0;
        const std::span<const uint8_t> src(in.data(), len);
        r.fits = ctx.JisEuc() ? TavloConvSub(ctx, out, src, flags, leftover, r.state, outLen)
                              : TavloConvSubLite(ctx, out, src, flags, leftover, r.state, outLen);
        r.text.append(out.begin(), out.begin() + outLen);
        if (!r.fits) return r;
        // With no leftover the last chunk brings remaining to 0 and ends the loop; otherwise its
        // tail would be converted again.
        if (last) leftover = 0;
        // With a chunk of 100 and a leftover of 1 the position moves by 99. If a short first chunk
        // is left over whole, the position stays and a full-sized chunk starts at the same byte.
        remaining -= chunk - static_cast<size_t>(leftover);
        position += chunk - static_cast<size_t>(leftover);
        chunk = ConvChunkSize;
    }
    return r;
}

FileTypeFlags SurveyChunks(const EngineContext& ctx, std::span<const uint8_t> data,
                           int32_t allowance, int32_t first) {
    FileTypeFlags flags = 0;
    size_t position = 0, remaining = data.size();
    size_t chunk = std::clamp<size_t>(static_cast<size_t>(std::max(first, 3)), 3, SurveyChunkSize);
    // Fewer than three bytes are not surveyed, so data that short returns 0, the same value as
    // binary.
    while (remaining >= 3) {
        chunk = std::min(chunk, remaining);
        const auto buf = data.subspan(position, chunk);
        int16_t leftover = 0, result = 0;
        if (ctx.JisEuc()) {
            TextBinaryChk3(ctx, buf, leftover, flags, allowance, result);
        } else {
            TextBinaryChk3Lite(ctx, buf, leftover, flags, allowance, result);
        }
        // A binary verdict drops the flags gathered from earlier chunks.
        if (result == -1) return 0;
        remaining -= chunk - static_cast<size_t>(leftover);
        position += chunk - static_cast<size_t>(leftover);
        chunk = SurveyChunkSize;
    }
    return flags;
}

std::vector<const kernels::Table*> KernelTables() {
    // The run-by-run table must stay first: the tests take index 0 as the reference and compare
    // the others from index 1.
    std::vector<const kernels::Table*> tables{&kernels::RunByRunTable()};
    for (kernels::Isa isa : {kernels::Isa::Scalar, kernels::Isa::Sse2, kernels::Isa::Avx2}) {
        if (kernels::Available(isa)) tables.push_back(&kernels::TableOf(isa));
    }
    return tables;
}

std::vector<uint8_t> KernelText(uint32_t seed, size_t length, bool eucText) {
    // Which kinds of piece come up, by the switch below: EUC text draws on
    // EUC runs, ASCII, line ends and blanks, and seldom on the rest.
    static const int kAny[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    static const int kEuc[] = {2, 3, 2, 3, 2, 3, 6, 7, 9, 10, 11, 12, 2, 3, 6, 0};
    std::mt19937 rng(seed);
    // Both bounds are included. Taking the remainder of the raw generator value, not a library
    // distribution, keeps the text for a seed the same on every standard library.
    auto pick = [&](int lo, int hi) {
        return static_cast<uint8_t>(lo +
                                    static_cast<int>(rng() % static_cast<uint32_t>(hi - lo + 1)));
    };
    const int* kinds = eucText ? kEuc : kAny;
    std::vector<uint8_t> v;
    // A braced list is evaluated from left to right, so the order of the random draws inside it is
    // fixed too.
    auto put = [&](std::initializer_list<uint8_t> bytes) { v.insert(v.end(), bytes); };
    while (v.size() < length) {
        const int run = 1 + static_cast<int>(rng() % 40);
        switch (kinds[rng() % 16]) {
            case 0:
            case 1:  // Shift-JIS: hiragana, kanji of both levels, kana, some gaiji
                for (int k = 0; k < run; ++k) {
                    switch (rng() % 6) {
                        case 0:
                            put({0x82, pick(0x9F, 0xF1)});
                            break;
                        case 1:
                            // Lead 0x88 with a trail below 0x9F is a gaiji, and 0x7F is no trail
                            // byte, so this range yields more than kanji.
                            put({pick(0x88, 0x9F), pick(0x40, 0xFC)});
                            break;
                        case 2:
                            put({pick(0xE0, 0xEA), pick(0x9F, 0xFC)});
                            break;
                        case 3:
                            put({pick(0xA1, 0xDF)});
                            break;
                        case 4:
                            put({pick(0xF0, 0xFC), pick(0x40, 0x7E)});
                            break;
                        default:
                            put({0x81, pick(0x40, 0x7E)});
                    }
                }
                break;
            case 2:
            case 3:  // EUC: level-1 and level-2 kanji, kana pairs, gaiji
                for (int k = 0; k < run; ++k) {
                    switch (rng() % 5) {
                        case 0:
                            put({0x8E, pick(0xA1, 0xDF)});
                            break;
                        case 1:
                            // Leads 0xA9 to 0xAF are rows 9 to 15 and, in the next case, 0xF5 to
                            // 0xFE rows 85 to 94, where JIS X 0208 has no characters.
                            put({pick(0xA9, 0xAF), pick(0xA1, 0xFE)});
                            break;
                        case 2:
                            put({pick(0xF5, 0xFE), pick(0xA1, 0xFE)});
                            break;
                        default:
                            put({pick(0xA1, 0xF4), pick(0xA1, 0xFE)});
                    }
                }
                break;
            case 4: {  // a JIS kanji section, sometimes left open
                put({0x1B, 0x24, rng() % 2 ? uint8_t{0x42} : uint8_t{0x40}});
                for (int k = 0; k < run; ++k) put({pick(0x21, 0x7E), pick(0x21, 0x7E)});
                // Three sections in four are closed, by ESC ( B or ESC ( J; after the others the
                // next piece follows with the kanji mode still on.
                if (rng() % 4) put({0x1B, 0x28, rng() % 2 ? uint8_t{0x42} : uint8_t{0x4A}});
                break;
            }
            case 5:  // JIS katakana by SO/SI or ESC ( I
                put({rng() % 2 ? uint8_t{0x0E} : uint8_t{0x1B}});
                if (v.back() == 0x1B) put({0x28, 0x49});
                for (int k = 0; k < run % 8; ++k) put({pick(0x20, 0x5F)});
                put({rng() % 2 ? uint8_t{0x0F} : uint8_t{0x1B}});
                if (v.back() == 0x1B) put({0x28, 0x42});
                break;
            case 6:
            case 7:
            case 8:  // ASCII words and blanks
                for (int k = 0; k < run; ++k) put({pick(0x20, 0x7E)});
                break;
            case 9:
            case 10: {  // line ends of every kind
                // A zero in second place marks a line end of one byte and is not written.
                static const uint8_t ends[][2] = {{0x0D, 0}, {0x0A, 0}, {0x0D, 0x0A}};
                const auto& e = ends[rng() % 3];
                v.push_back(e[0]);
                if (e[1]) v.push_back(e[1]);
                break;
            }
            case 11:  // blanks and layout bytes
                put({rng() % 2 ? uint8_t{0x20} : rng() % 2 ? uint8_t{0x09} : uint8_t{0x0C}});
                break;
            default: {  // a byte that ends runs or means nothing
                static const uint8_t odd[] = {0x00, 0x1A, 0x7F, 0x80, 0xA0, 0xFD, 0xFF, 0x8F,
                                              0x85, 0x88, 0x81, 0xEB, 0x1B, 0x0E, 0x0F, 0x01};
                // Two times in three nothing is added, and the outer loop simply draws another
                // piece.
                if (rng() % 3 == 0) v.push_back(odd[rng() % sizeof odd]);
            }
        }
    }
    // The last piece may run past the length; the cut can fall inside a character or an escape
    // sequence.
    v.resize(length);
    return v;
}

}  // namespace tavlo::test
