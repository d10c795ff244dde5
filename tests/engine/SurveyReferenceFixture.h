#pragma once
// The Shift-JIS/EUC arbitration and the run scanners written out unit by
// unit through GetCharType, as their rules state them. The scanners' fast
// paths are checked against these (in the tests and in the fuzz target).
#include <cstdint>
#include <span>

namespace tavlo::test {

void SjisOrEucByCharType(std::span<const uint8_t> buf, int32_t pos, int32_t end, int32_t& sjisLen,
                         int32_t& eucLen, int32_t& sjisGaiji, int32_t& eucGaiji, int16_t& verdict);

enum class RefKind { Ascii, Sjis, Euc };

// Scans from start as AsciiCheck, SjisCheck or EucCheck; returns the first
// position not accepted and ORs what it met into flags.
int32_t ScanRef(RefKind kind, std::span<const uint8_t> buf, int32_t start, int32_t end,
                uint16_t& flags);

}  // namespace tavlo::test
