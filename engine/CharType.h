#pragma once
// Byte-level classifiers shared by the survey and the conversion pass.
//
// GetCharType classifies the byte at one position from that byte and the two
// after it. The four run scanners accept a whole run of one code system and
// OR what they saw into a FileTypeFlags word; SjisOrEuc reads an ambiguous run
// both ways and gives a verdict. Nothing here allocates, reads files or fails.
//
// Buffers are 0-based byte spans, positions signed 32-bit. Callers pass an
// `end` at least two bytes before the buffer's last index (last index - 2), so
// the look-ahead at position + 1 and + 2 stays inside; the scanners clamp
// `end` to that bound themselves, so no byte pattern or caller slip can make
// them read outside the span.
//
// Which double-byte codes count as characters depends on ConvGaijiChar
// (ConvMode 0x0008 of the context each call is given): clear = strict rule
// set (gaiji are no characters), set = lenient (gaiji are characters and are
// also reported as gaiji).
#include <cstdint>
#include <span>

#include "engine/EngineContext.h"
#include "engine/kernels/ScalarLanes.h"

namespace tavlo {

using CharType = uint16_t;

// Values 0x0001-0x0008 and 0x0100-0x1000 come alone; the others add up.
constexpr CharType CtAscii = 0x0001;      // printable ASCII 0x20-0x7E
constexpr CharType CtKanjiIn = 0x0002;    // ESC $ B or ESC $ @
constexpr CharType CtKanjiOut = 0x0004;   // ESC ( B or ESC ( J
constexpr CharType CtLayout = 0x0008;     // TAB, FF, 0x1A
constexpr CharType CtSJisKana = 0x0010;   // Shift-JIS half-width katakana byte
constexpr CharType CtSJis2 = 0x0020;      // Shift-JIS double-byte character
constexpr CharType CtEucKana = 0x0040;    // 0x8E + katakana byte
constexpr CharType CtEuc2 = 0x0080;       // EUC double-byte character
constexpr CharType CtKanaIn = 0x0100;     // ESC ( I, or SO followed by katakana
constexpr CharType CtCr = 0x0200;         // CR not followed by LF
constexpr CharType CtLf = 0x0400;         // LF
constexpr CharType CtCrLf = 0x0800;       // CR LF
constexpr CharType CtKanaOut = 0x1000;    // SI
constexpr CharType CtSJisGaiji = 0x2000;  // with CtSJis2: a gaiji (lenient set)
constexpr CharType CtEucGaiji = 0x4000;   // with CtEuc2: a gaiji (lenient set)

// Control bytes the classifiers give a meaning to.
namespace ctl {
constexpr uint8_t Tab = 0x09;
constexpr uint8_t Lf = 0x0A;
constexpr uint8_t Ff = 0x0C;
constexpr uint8_t Cr = 0x0D;
constexpr uint8_t So = 0x0E;
constexpr uint8_t Si = 0x0F;
constexpr uint8_t Eof = 0x1A;
constexpr uint8_t Esc = 0x1B;
}  // namespace ctl

// --- Rule sets --------------------------------------------------------------
// The same ranges hold throughout the engine (survey, conversion, copiers).

// Each rule is written once, in engine/kernels/Rules.inl, and used here on
// single bytes as the block kernels use it on vectors.

// Shift-JIS half-width katakana byte, 0xA0-0xDF (both sets).
constexpr bool SjisKanaByte(uint8_t b) {
    return rules::SjisKanaOf(rules::B8{b});
}

// Shift-JIS pair that lies in the lenient set's gaiji area: lead 0x85-0x87,
// 0xEB-0xFC, or lead 0x88 with a trail below 0x9F. Says nothing about
// whether the pair is a character at all.
constexpr bool SjisGaijiCode(uint8_t lead, uint8_t trail) {
    return rules::SjisGaijiOf(rules::B8{lead}, rules::B8{trail});
}

// Shift-JIS double-byte character under the given rule set.
constexpr bool SjisCharPair(uint8_t lead, uint8_t trail, bool lenient) {
    return rules::SjisPairOf(rules::B8{lead}, rules::B8{trail}, lenient);
}

// EUC half-width katakana pair: 0x8E followed by 0xA0-0xDF (both sets).
constexpr bool EucKanaPair(uint8_t b0, uint8_t b1) {
    return rules::EucKanaOf(rules::B8{b0}, rules::B8{b1});
}

// An EUC character of the supplementary set (JIS X 0212): 0x8F and two
// bytes in 0xA1-0xFE. Shift-JIS has no code for these characters; an EUC
// text writes each as the geta mark, the substitute gaiji take by default.
constexpr bool EucSupplementary(uint8_t b0, uint8_t b1, uint8_t b2) {
    return b0 == 0x8F && b1 >= 0xA1 && b1 <= 0xFE && b2 >= 0xA1 && b2 <= 0xFE;
}
constexpr uint8_t kGetaLead = 0x81, kGetaTrail = 0xAC;  // 〓 in Shift-JIS

// EUC lead in the lenient set's gaiji area: 0xA9-0xAF or 0xF5-0xFE.
constexpr bool EucGaijiLead(uint8_t lead) {
    return rules::EucGaijiLeadOf(rules::B8{lead});
}

// EUC double-byte character under the given rule set.
constexpr bool EucCharPair(uint8_t lead, uint8_t trail, bool lenient) {
    return rules::EucPairOf(rules::B8{lead}, rules::B8{trail}, lenient);
}

// JIS first byte in the lenient set's gaiji area: 0x29-0x2F or 0x75-0x7E
// (rows 9-15 and 85-94).
constexpr bool JisGaijiLead(uint8_t b0) {
    return rules::JisGaijiLeadOf(rules::B8{b0});
}

// JIS double-byte pair inside a kanji section under the given rule set.
constexpr bool JisCharPair(uint8_t b0, uint8_t b1, bool lenient) {
    return rules::JisPairOf(rules::B8{b0}, rules::B8{b1}, lenient);
}

// Printable ASCII, TAB and FF.
constexpr bool AsciiTextByte(uint8_t b) {
    return rules::AsciiTextOf(rules::B8{b});
}

// --- Classifiers -------------------------------------------------------------

// Classifies b0 given the two bytes that follow it, under the context's set.
CharType GetCharType(const EngineContext& ctx, uint8_t b0, uint8_t b1, uint8_t b2);
// Same for buf[pos]; look-ahead bytes beyond the span read as 0, and a
// position outside the span classifies as 0.
CharType GetCharType(const EngineContext& ctx, std::span<const uint8_t> buf, int32_t pos);

// Run scanners. Scanning starts at pos and goes on while the position is not
// beyond end. On return pos is the last position accepted (start - 1 when
// nothing was), consumed = first position not accepted - start. A pair or a
// CR LF is accepted whole, so pos may end at end + 1. Callers resume at
// pos + 1. Line ends: CR LF sets DOS, CR alone Mac, LF Unix.

// 0x20-0x7E, TAB, FF and line ends; sets no code bit.
void AsciiCheck(std::span<const uint8_t> buf, int32_t& pos, int32_t end, uint16_t& flags);
// Shift-JIS characters (sets SJis, SJisGaiji), space, TAB, FF, line ends.
void SjisCheck(const EngineContext& ctx, std::span<const uint8_t> buf, int32_t& pos, int32_t end,
               uint16_t& flags, int32_t& consumed);
// EUC characters (sets Euc, EucGaiji), space, TAB, FF, line ends.
void EucCheck(const EngineContext& ctx, std::span<const uint8_t> buf, int32_t& pos, int32_t end,
              uint16_t& flags, int32_t& consumed);
// JIS pairs of a kanji section, two bytes at a time (sets JisGaiji only).
void JisZenCheck(const EngineContext& ctx, std::span<const uint8_t> buf, int32_t& pos, int32_t end,
                 uint16_t& flags, int32_t& consumed);

// Reads the run at pos as Shift-JIS and as EUC. verdict: 0 undecided,
// 1 Shift-JIS, 2 EUC. The lengths are measured from pos; the gaiji counts
// are those met by each reading (always 0 under the strict set).
void SjisOrEuc(const EngineContext& ctx, std::span<const uint8_t> buf, int32_t pos, int32_t end,
               int32_t& sjisLen, int32_t& eucLen, int32_t& sjisGaiji, int32_t& eucGaiji,
               int16_t& verdict);

}  // namespace tavlo
