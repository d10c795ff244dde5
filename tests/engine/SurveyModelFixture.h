#pragma once
// A plain model of the text/binary survey, written rule by rule from its
// description with its own character tables and byte loops (none of the
// engine's classifiers), so the engine's survey can be compared with it on
// many inputs. Slow and simple on purpose: every position is classified.
#include <cstdint>
#include <span>

namespace tavlo::test::model {

// Survey flag bits and code modes, as the survey defines them.
constexpr uint16_t FBin = 0x0001, FSJis = 0x0002, FJis = 0x0004, FEuc = 0x0008;
constexpr uint16_t FDos = 0x0010, FMac = 0x0020, FUnix = 0x0040, FEofMark = 0x0080;
constexpr uint16_t FStartMode = 0x0F00;
constexpr uint16_t FSJisGaiji = 0x1000, FJisGaiji = 0x2000, FEucGaiji = 0x4000;
constexpr uint16_t MSJis = 0x0100, MJisKanji = 0x0200, MJisKana = 0x0400, MEuc = 0x0800;

// Outcome of one buffer survey.
struct BufferOutcome {
    int16_t leftover = 0;
    uint16_t flags = 0;
    int32_t allowance = 0;
    int16_t result = 0;
};

// The character type of b0 followed by b1 b2 under the strict (false) or
// lenient (true) rule set.
uint16_t CharTypeOf(uint8_t b0, uint8_t b1, uint8_t b2, bool lenient);

// Full and light survey of one buffer, from the flags and allowance in hand.
BufferOutcome FullSurvey(std::span<const uint8_t> buf, bool lenient, uint16_t flags,
                         int32_t allowance);
BufferOutcome LightSurvey(std::span<const uint8_t> buf, bool lenient, uint16_t flags,
                          int32_t allowance);

// size / 100 * binRate in double precision, rounded to nearest, halves to even.
int32_t AllowanceOf(int32_t size, int16_t binRate);

// Survey of a whole range (the surveyed bytes only) in chunks of 8,192 under
// the given ConvMode and BinRate.
uint16_t RangeSurvey(std::span<const uint8_t> range, int16_t convMode, int16_t binRate);

}  // namespace tavlo::test::model
