// The block kernels of every instruction set this processor has against the
// run-by-run path: the conversion and the survey of mixed text, with a chunk
// boundary put at every position, under every ConvMode the byte functions
// read and every start mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/CharType.h"
#include "engine/Convert.h"
#include "engine/EngineContext.h"
#include "tests/engine/KernelAgreementFixture.h"

namespace tavlo {
namespace {

using test::KernelTables;
using test::KernelText;

constexpr int16_t kModes[] = {0,
                              CtxConvGaijiChar,
                              CtxConvGaijiChar | CtxConvGaijiTable,
                              CtxConvJisEuc,
                              CtxConvJisEuc | CtxConvGaijiChar,
                              CtxConvJisEuc | CtxConvGaijiChar | CtxConvGaijiTable};
constexpr FileTypeFlags kStarts[] = {SJis | ModeSJis, Euc | ModeEuc, SJis | ModeJisKanji,
                                     ModeJisKana};

// Replacements longer and shorter than the gaiji, and one that is empty.
GaijiCodes GaijiFixture() {
    GaijiCodes g = GaijiCodesDefault();
    g.push_back({0xEB, 0x40, std::string(9, 'G')});
    g.push_back({0x85, 0x9F, ""});
    g.push_back({0xF0, 0x41, "\x82\xA0"});
    g.push_back({0xF5, 0xA1, "e"});
    GaijiCodesSort(g);
    return g;
}

// Where two outputs first differ (their common length when one is the
// other's beginning), or -1 when they are equal: a short failure message.
long FirstDifference(const std::string& a, const std::string& b) {
    if (a == b) return -1;
    const size_t n = std::min(a.size(), b.size());
    size_t k = 0;
    while (k < n && a[k] == b[k]) ++k;
    return static_cast<long>(k);
}

EngineContext ContextOf(int16_t mode, const GaijiCodes& gaiji, const kernels::Table* table) {
    EngineContext ctx;
    ctx.ConvMode = mode;
    ctx.Gaiji = &gaiji;
    ctx.Kernels = table;
    return ctx;
}

TEST(KernelAgreement, ConversionAtEveryChunkBoundary) {
    const GaijiCodes gaiji = GaijiFixture();
    const auto tables = KernelTables();
    const std::vector<uint8_t> text = KernelText(7, 700);
    for (int16_t mode : kModes) {
        const EngineContext ref = ContextOf(mode, gaiji, tables[0]);
        for (int32_t first = 1; first <= static_cast<int32_t>(text.size()); ++first) {
            const FileTypeFlags flags = kStarts[first % 4];
            const test::ChunkedText want = test::ConvertChunks(ref, text, flags, first);
            for (size_t t = 1; t < tables.size(); ++t) {
                const test::ChunkedText got =
                    test::ConvertChunks(ContextOf(mode, gaiji, tables[t]), text, flags, first);
                ASSERT_EQ(FirstDifference(got.text, want.text), -1)
                    << tables[t]->name << " mode " << mode << " first chunk " << first;
                ASSERT_EQ(got.fits, want.fits) << tables[t]->name << " first chunk " << first;
                ASSERT_EQ(got.state, want.state) << tables[t]->name << " first chunk " << first;
            }
        }
    }
}

// Long texts through whole 8,192-byte chunks, and gaiji replacements that
// outgrow the output buffer.
TEST(KernelAgreement, ConversionOfLongTexts) {
    GaijiCodes gaiji = GaijiFixture();
    const auto tables = KernelTables();
    for (uint32_t seed = 1; seed <= 3; ++seed) {
        const std::vector<uint8_t> text = KernelText(seed, 40000);
        if (seed == 3) gaiji[0].Replacement = std::string(50, 'R');  // overflows
        for (int16_t mode : kModes) {
            for (FileTypeFlags flags : kStarts) {
                const test::ChunkedText want = test::ConvertChunks(
                    ContextOf(mode, gaiji, tables[0]), text, flags, ConvChunkSize);
                for (size_t t = 1; t < tables.size(); ++t) {
                    const test::ChunkedText got = test::ConvertChunks(
                        ContextOf(mode, gaiji, tables[t]), text, flags, ConvChunkSize);
                    ASSERT_EQ(FirstDifference(got.text, want.text), -1)
                        << tables[t]->name << " seed " << seed;
                    ASSERT_EQ(got.fits, want.fits) << tables[t]->name << " seed " << seed;
                    ASSERT_EQ(got.state, want.state) << tables[t]->name << " seed " << seed;
                }
            }
        }
    }
}

// EUC text: the survey and the conversion settle into EUC, and the runs the
// kernels settle as EUC by themselves are checked against classification.
TEST(KernelAgreement, EucTextAtEveryChunkBoundary) {
    const GaijiCodes gaiji = GaijiFixture();
    const auto tables = KernelTables();
    const std::vector<uint8_t> text = KernelText(21, 900, true);
    for (int16_t mode : kModes) {
        const EngineContext ref = ContextOf(mode, gaiji, tables[0]);
        for (int32_t first = 3; first <= static_cast<int32_t>(text.size()); ++first) {
            const FileTypeFlags flags = first % 2 ? Euc | ModeEuc : SJis | ModeSJis;
            const test::ChunkedText want = test::ConvertChunks(ref, text, flags, first);
            const FileTypeFlags wantFlags = test::SurveyChunks(ref, text, 1 << 30, first);
            for (size_t t = 1; t < tables.size(); ++t) {
                const EngineContext ctx = ContextOf(mode, gaiji, tables[t]);
                const test::ChunkedText got = test::ConvertChunks(ctx, text, flags, first);
                ASSERT_EQ(FirstDifference(got.text, want.text), -1)
                    << tables[t]->name << " mode " << mode << " first chunk " << first;
                ASSERT_EQ(got.state, want.state) << tables[t]->name << " first chunk " << first;
                ASSERT_EQ(test::SurveyChunks(ctx, text, 1 << 30, first), wantFlags)
                    << tables[t]->name << " mode " << mode << " first chunk " << first;
            }
        }
    }
}

// An EUC run that a code reading only as EUC begins goes on past a blank
// into the next stretch, which classification would otherwise read as
// Shift-JIS (it has fewer gaiji that way): the kernels must not settle that
// stretch as one classification meets.
TEST(KernelAgreement, EucRunGoesOnPastBlanks) {
    const GaijiCodes gaiji = GaijiFixture();
    std::string text = "\xE0\xFDx\xE0\xFD \xA9\xA1\n";
    text += std::string(100, 'a');
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    const EngineContext ref =
        ContextOf(CtxConvJisEuc | CtxConvGaijiChar, gaiji, &kernels::RunByRunTable());
    const FileTypeFlags want = test::SurveyChunks(ref, bytes, 0, SurveyChunkSize);
    EXPECT_EQ(want & (SJis | Euc | EucGaiji), Euc | EucGaiji);
    for (const kernels::Table* table : KernelTables()) {
        EXPECT_EQ(
            test::SurveyChunks(ContextOf(ref.ConvMode, gaiji, table), bytes, 0, SurveyChunkSize),
            want)
            << table->name;
    }
}

// A stretch that runs on past a block and turns out, in a later block, not
// to be one the kernels settle (an EUC gaiji) is classified from its start,
// where its Shift-JIS reading is implausible: EUC with its gaiji. Classified
// from the block boundary instead, it would read as Shift-JIS.
TEST(KernelAgreement, LongStretchIsClassifiedFromItsStart) {
    const GaijiCodes gaiji = GaijiFixture();
    std::string stretch = "\xB0\xA1\xE0\xFD";
    for (int k = 0; k < 18; ++k) stretch += "\xB0\xA1";
    stretch += "\xA9\xA1\xB0\xA1\xB0\xA1";
    const std::string text = "\xE0\xFDx " + stretch + " " + std::string(100, 'a') + "\n";
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    const int16_t mode = CtxConvJisEuc | CtxConvGaijiChar;
    const FileTypeFlags want =
        test::SurveyChunks(ContextOf(mode, gaiji, &kernels::RunByRunTable()), bytes, 0, 8192);
    EXPECT_EQ(want & (SJis | Euc | EucGaiji), Euc | EucGaiji);
    for (const kernels::Table* table : KernelTables()) {
        EXPECT_EQ(test::SurveyChunks(ContextOf(mode, gaiji, table), bytes, 0, 8192), want)
            << table->name;
    }
}

TEST(KernelAgreement, SurveyAtEveryChunkBoundary) {
    const GaijiCodes gaiji = GaijiFixture();
    const auto tables = KernelTables();
    const std::vector<uint8_t> text = KernelText(11, 700);
    const std::vector<uint8_t> longText = KernelText(12, 40000);
    for (int16_t mode : kModes) {
        const EngineContext ref = ContextOf(mode, gaiji, tables[0]);
        for (int32_t first = 3; first <= static_cast<int32_t>(text.size()); ++first) {
            // Room for every binary byte, or for a few only.
            const int32_t allowance = first % 2 ? 1 << 30 : first % 7;
            const FileTypeFlags want = test::SurveyChunks(ref, text, allowance, first);
            for (size_t t = 1; t < tables.size(); ++t) {
                ASSERT_EQ(
                    test::SurveyChunks(ContextOf(mode, gaiji, tables[t]), text, allowance, first),
                    want)
                    << tables[t]->name << " mode " << mode << " first chunk " << first;
            }
        }
        const FileTypeFlags want = test::SurveyChunks(ref, longText, 1 << 30, SurveyChunkSize);
        for (size_t t = 1; t < tables.size(); ++t) {
            EXPECT_EQ(test::SurveyChunks(ContextOf(mode, gaiji, tables[t]), longText, 1 << 30,
                                         SurveyChunkSize),
                      want)
                << tables[t]->name << " mode " << mode;
        }
    }
}

// The kernels settle runs by the rule of bytes that mean something on their
// own; it must say what classification says of every byte that is no
// character and does not depend on what follows (ESC and SO do).
TEST(KernelRules, LoneMeaningIsWhatClassificationSays) {
    const EngineContext ctx;
    for (int b = 0; b < 0x100; ++b) {
        if (b == 0x1B || b == 0x0E) continue;
        const bool lone = rules::LoneMeaningOf(rules::B8{static_cast<uint8_t>(b)});
        for (int next : {0x00, 0x0A, 0x41, 0xA4, 0xFF}) {
            const CharType t =
                GetCharType(ctx, static_cast<uint8_t>(b), static_cast<uint8_t>(next), 0x41);
            const bool meaning = b < 0x81 ? t != 0 : false;
            EXPECT_EQ(lone, meaning) << "byte " << b << " before " << next;
        }
    }
}

// ./test runs the engine tests once per instruction set through TAVLO_ISA;
// the set it names must be the one in force, or a run would test another.
TEST(KernelIsa, TavloIsaNamesTheSetInForce) {
    const char* wanted = std::getenv("TAVLO_ISA");
    if (!wanted) GTEST_SKIP() << "TAVLO_ISA not set";
    EXPECT_STREQ(kernels::Active().name, wanted);
}

}  // namespace
}  // namespace tavlo
