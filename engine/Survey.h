#pragma once
// Text/binary survey: decides whether a byte range of a file is text or
// binary and, for text, which code systems, line ends and gaiji occur, whether
// the range ends with 0x1A, and in which code mode the text starts. The whole
// result is one FileTypeFlags word; 0 means binary or nothing surveyed.
#include <cstdint>
#include <span>
#include <string>

#include "engine/EngineContext.h"

namespace tavlo {

using FileTypeFlags = uint16_t;

constexpr FileTypeFlags Bin = 0x0001;        // binary bytes met, within the allowance
constexpr FileTypeFlags SJis = 0x0002;       // Shift-JIS characters met
constexpr FileTypeFlags Jis = 0x0004;        // JIS escape or shift code met (full survey)
constexpr FileTypeFlags Euc = 0x0008;        // EUC characters met (full survey)
constexpr FileTypeFlags DOS = 0x0010;        // CR LF met
constexpr FileTypeFlags Mac = 0x0020;        // CR alone met
constexpr FileTypeFlags Unix = 0x0040;       // LF alone met
constexpr FileTypeFlags EofMark = 0x0080;    // last byte of the range is 0x1A
constexpr FileTypeFlags StartMode = 0x0F00;  // mask: CodeMode the text starts in
constexpr FileTypeFlags SJisGaiji = 0x1000;  // Shift-JIS gaiji met (lenient set)
constexpr FileTypeFlags JisGaiji = 0x2000;   // JIS gaiji met (lenient set, full survey)
constexpr FileTypeFlags EucGaiji = 0x4000;   // EUC gaiji met (lenient set, full survey)

// Start mode of the survey and state of the conversion pass.
using CodeMode = uint16_t;
constexpr CodeMode ModeSJis = 0x0100;      // normal; ambiguous runs read as Shift-JIS
constexpr CodeMode ModeJisKanji = 0x0200;  // inside a JIS kanji section
constexpr CodeMode ModeJisKana = 0x0400;   // inside a JIS half-width katakana section
constexpr CodeMode ModeEuc = 0x0800;       // normal; ambiguous runs read as EUC

// Size of one survey chunk (the file survey's, engine/file/SurveyFile.h).
constexpr int32_t SurveyChunkSize = 8192;

// Full survey of one buffer (JIS and EUC recognised). `leftover` is the
// number of bytes at the end that were not examined (0-2); `allowance` the
// binary bytes still tolerated, carried between chunks; `result` 0 = text so
// far, -1 = binary (allowance exceeded).
void TextBinaryChk3(const EngineContext& ctx, std::span<const uint8_t> buf, int16_t& leftover,
                    FileTypeFlags& flags, int32_t& allowance, int16_t& result);
// Light survey of one buffer: Shift-JIS and ASCII only.
void TextBinaryChk3Lite(const EngineContext& ctx, std::span<const uint8_t> buf, int16_t& leftover,
                        FileTypeFlags& flags, int32_t& allowance, int16_t& result);

}  // namespace tavlo
