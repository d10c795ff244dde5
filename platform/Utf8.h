#pragma once
// Small helpers for treating UTF-8 texts character by character, where the
// program counts characters rather than bytes (command-line positions,
// wildcard "?"). A byte that is not part of a well-formed character counts
// as one character of its own and comes back unchanged, so host file names
// that are not UTF-8 survive the round trip.
#include <cstddef>
#include <string>

namespace tavlo {

std::u32string Utf8ToU32(const std::string& text);
std::string U32ToUtf8(const std::u32string& text);
// The number of characters of Utf8ToU32(text), without building it.
size_t Utf8CharCount(const std::string& text);

}  // namespace tavlo
