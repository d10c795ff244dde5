#pragma once
// The block kernels of the engine, one table per instruction set. Each
// kernel walks whole blocks of bytes (16, 32 or 64 at a time) while it can show
// that the run-by-run path would do exactly the same, and returns where that
// path has to take over; the byte rules they apply are those of Rules.inl.
// Kernels read and write only the buffers they are given.
#include <cstdint>

namespace tavlo::kernels {

enum class Isa : uint8_t { Scalar, Sse2, Avx2 };

// The copier (or, in the survey, the run scanner) that is in the middle of
// a run at a position: None means the next byte is classified afresh.
enum class Run : uint8_t { None, Sjis, Euc };

// The conversion states and survey start modes the kernels set (values of
// CodeMode).
constexpr uint16_t kModeSJis = 0x0100;
constexpr uint16_t kModeJisKanji = 0x0200;
constexpr uint16_t kModeEuc = 0x0800;

// The rule set and gaiji treatment a kernel applies.
struct ByteRules {
    bool lenient = false;  // ConvGaijiChar: gaiji are characters
    bool replace = false;  // with lenient: gaiji are replaced (the copiers do it)
    bool lite = false;     // JIS and EUC not recognised: every lead is Shift-JIS
};

// One call of the conversion kernel: input from `pos` while a unit may start
// at or before `end` (the two bytes after `end` are readable), output at
// `o`, never past `outEnd`. On return pos, o and run say where the run-by-run
// path goes on, and `state` is the conversion state (Shift-JIS or EUC, as
// the runs it began by classification make it); `normal` is the file's
// default normal mode, which an undecided run follows when the state is
// neither.
struct ConvIo {
    const uint8_t* in;
    int32_t pos, end;
    uint8_t* out;
    int32_t o, outEnd;
    Run run;
    uint16_t state, normal;
};

// One call of the survey kernel: as ConvIo without output; `flags` gathers
// the survey bits of the units it passes and `mode` is the start mode in
// hand (0 for none yet), which the first run it classifies sets.
struct SurveyIo {
    const uint8_t* in;
    int32_t pos, end;
    uint16_t flags;
    Run run;
    uint16_t mode;
};

// JIS kanji pairs from `pos` converted to Shift-JIS at `o`.
struct JisIo {
    const uint8_t* in;
    int32_t pos, end;
    uint8_t* out;
    int32_t o, outEnd;
};

// One reading of an ambiguous run (Shift-JIS or EUC): where it stopped (-1
// while it goes on), the gaiji it stepped over and, for Shift-JIS, whether
// the unit before the next block covers its first byte.
struct Reading {
    int32_t stop = -1;
    int32_t gaiji = 0;
    uint32_t entry = 0;
};

struct Table {
    Isa isa;
    const char* name;
    // Normal-mode conversion (ASCII, blanks, line ends, Shift-JIS runs, and
    // EUC runs once one has begun).
    void (*convRun)(ConvIo& io, ByteRules rules);
    // The survey's counterpart.
    void (*surveyRun)(SurveyIo& io, ByteRules rules);
    // JIS double-byte pairs of a kanji section.
    void (*jisRun)(JisIo& io, ByteRules rules);
    // Both readings of an ambiguous run from i while a block lies within
    // `end`; returns where the byte loops go on.
    int32_t (*readings)(const uint8_t* p, int32_t i, int32_t end, bool lenient, Reading& sjis,
                        Reading& euc);
};

// The table in force: chosen once, at the first use, as the best vector set
// the processor has (the run-by-run path alone where it has none, being
// faster there than the portable kernels), or the one TAVLO_ISA names
// ("scalar", "sse2", "avx2") when the processor has it; "none" runs the
// run-by-run path alone (for measuring and comparing).
const Table& Active();
// Whether this build and this processor have the set, and its table.
bool Available(Isa isa);
const Table& TableOf(Isa isa);  // the scalar table for a set not available
const char* IsaName(Isa isa);

// Kernels that take nothing, so that the run-by-run path does all the
// work: what every other table must agree with, byte for byte.
const Table& RunByRunTable();

// Tables of each build of the kernels.
const Table& ScalarTable();
#if defined(__x86_64__)
const Table& Sse2Table();
const Table& Avx2Table();
#endif

}  // namespace tavlo::kernels
