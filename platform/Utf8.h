#pragma once
// Small helpers for treating UTF-8 texts character by character, where the
// program counts characters rather than bytes (command-line positions,
// wildcard "?").
#include <string>

namespace tavlo {

std::u32string Utf8ToU32(const std::string& text);
std::string U32ToUtf8(const std::u32string& text);

}  // namespace tavlo
