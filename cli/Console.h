#pragma once
// Text output of tavlo-cli in the terminal's encoding. The program's texts
// are UTF-8; a locale with another character set gets them converted (the
// plain C locale is taken as UTF-8, as most terminals are).
#include <cstdio>
#include <string>

namespace tavlo::cli {

// Reads the locale from the environment; call once at start.
void ConsoleInit();
// Writes the text (UTF-8) to the stream in the terminal's encoding.
void ConsoleWrite(std::FILE* stream, const std::string& text);
// The text with every CR LF turned into a plain line end, for the terminal.
std::string LineEndsNative(const std::string& text);

}  // namespace tavlo::cli
