#pragma once
// The output codes: the Shift-JIS CR LF text the conversion makes, rewritten
// as UTF-8 with the line ends and byte-order mark chosen (Setting.OutCode).
// The pass itself always makes Shift-JIS, so folding, gaiji and every other
// decision are the same whatever code is written.
#include <cstddef>
#include <cstdint>

namespace tavlo {

// Setting.OutCode values.
constexpr int16_t OutSJisCrLf = 0;
constexpr int16_t OutUtf8Lf = 1;
constexpr int16_t OutUtf8CrLf = 2;
constexpr int16_t OutUtf8BomCrLf = 3;

// The code page 932 table's size: a single byte b is looked up at b, a
// double-byte character at lead * 256 + trail; U+FFFD is no character.
constexpr size_t Cp932UnitCount = 0x10000;

// The most bytes Put writes for `len` bytes of input.
constexpr size_t Utf8OutRoom(size_t len) {
    return 3 * (len + 2);
}

// Rewrites the pass's bytes as they come, in pieces of any size: a lead
// byte or a CR at the end of a piece waits for the next one.
class Utf8Writer {
public:
    // `units` is a table of Cp932UnitCount entries.
    Utf8Writer(const char16_t* units, int16_t outCode) : units_(units), lf_(outCode == OutUtf8Lf) {}

    // The byte-order mark, when the code has one: its bytes in `out`, their number.
    static size_t Bom(int16_t outCode, uint8_t* out);
    // Writes the UTF-8 of `len` bytes to `out` (Utf8OutRoom(len) bytes of
    // room); returns the number written.
    size_t Put(const uint8_t* data, size_t len, uint8_t* out);
    // What is still waiting, at the end of the text (Utf8OutRoom(0) bytes of room).
    size_t Finish(uint8_t* out);

private:
    uint8_t* Unit(char16_t u, uint8_t* out) const;

    const char16_t* units_;
    bool lf_;
    int lead_ = -1;    // a lead byte waiting for its trail byte
    bool cr_ = false;  // a CR waiting to see whether an LF follows
};

}  // namespace tavlo
