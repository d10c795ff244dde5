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

// The most bytes Put writes for `len` bytes of input (a character's bytes
// are stored four at a time).
constexpr size_t Utf8OutRoom(size_t len) {
    return 3 * (len + 2);
}

// Rewrites the pass's bytes as they come, in pieces of any size: a lead
// byte or a CR at the end of a piece waits for the next one.
class Utf8Writer {
public:
    // `codes` is the code page 932 table: 0x10000 entries, a single byte b
    // at b, a double-byte character at lead * 256 + trail, each the UTF-8
    // bytes of its character from the low byte up with their number in the
    // top byte.
    Utf8Writer(const uint32_t* codes, int16_t outCode) : codes_(codes), lf_(outCode == OutUtf8Lf) {}

    // The byte-order mark, when the code has one: its bytes in `out`, their number.
    static size_t Bom(int16_t outCode, uint8_t* out);
    // Writes the UTF-8 of `len` bytes to `out` (Utf8OutRoom(len) bytes of
    // room); returns the number written.
    size_t Put(const uint8_t* data, size_t len, uint8_t* out);
    // What is still waiting, at the end of the text (Utf8OutRoom(0) bytes of room).
    size_t Finish(uint8_t* out);

private:
    const uint32_t* codes_;
    bool lf_;
    int lead_ = -1;    // a lead byte waiting for its trail byte
    bool cr_ = false;  // a CR waiting to see whether an LF follows
};

}  // namespace tavlo
