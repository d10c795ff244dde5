#pragma once
// Code page 932 (Shift-JIS as Windows has it) <-> the program's UTF-8 texts.
#include <cstddef>
#include <cstdint>
#include <string>

namespace tavlo {

// Bytes -> UTF-8 text. Undecodable bytes become U+FFFD.
std::string Cp932Decode(const std::string& bytes);
// UTF-8 text -> bytes. Characters without a code become "?".
std::string Cp932Encode(const std::string& text);
// Length of a text in code page 932 bytes.
int Cp932Length(const std::string& text);
// The longest prefix of code page 932 bytes, at most `limit` long, that does
// not end inside a double-byte character: its length.
size_t Cp932CutPoint(const std::string& bytes, size_t limit);
// The decoder above as a table for the engine's UTF-8 output
// (engine/Utf8Out.h): a single byte b at b, a double-byte character at
// lead * 256 + trail, each the UTF-8 bytes of its character from the low
// byte up with their number in the top byte; U+FFFD where the decoder has
// no character. The user-defined area F040-F9FC is U+E000-U+E757, as
// Windows maps it. Made on first use.
const uint32_t* Cp932Utf8Codes();

// Writes the text, converted to code page 932 bytes, as the whole content of
// the file, replacing an existing one (whatever its attributes) only once the
// new content is complete (FileReplace). Returns the number of bytes written,
// -1 on any failure, which leaves an existing file as it was.
int64_t TextFileOut(const std::string& path, const std::string& text);

}  // namespace tavlo
