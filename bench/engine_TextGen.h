#pragma once
// Generated test data for the engine benchmarks and the peer comparison:
// Japanese prose from the JIS X 0208 repertoire (hiragana, katakana, level-1
// kanji, symbols, full-width letters and digits, ASCII words) in lines of 20
// to 80 characters, encoded as Shift-JIS, EUC-JP or ISO-2022-JP, and random
// binary data. The same seed always gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

namespace tavlo::bench {

enum class TextCode {
    SjisCr,  // Shift-JIS, CR line ends (classic Macintosh text)
    EucLf,   // EUC-JP, LF line ends
    JisLf,   // ISO-2022-JP (ESC $ B ... ESC ( B), LF line ends
};

// Whole lines of text, about `bytes` bytes long (at least `bytes`).
std::string JapaneseText(TextCode code, size_t bytes, uint32_t seed = 1);

// Uniformly random bytes.
std::string BinaryData(size_t bytes, uint32_t seed = 1);

}  // namespace tavlo::bench
