#pragma once
// The patterns of the extension table's type and creator fields: "*" any run,
// "?" one character, "\" makes the next character literal (a lone "\" at the
// end is ignored), every other character stands for itself. Letter case
// matters; characters are compared by code.
#include <cstdint>
#include <string>

namespace tavlo {

// Whether the whole value matches the pattern.
bool WildCardMatch(const std::string& value, const std::string& pattern);

// The number of characters the pattern stands for at least: an escaped
// character counts one, an unescaped "*" and a lone "\" at the end nothing.
int WildCardLen(const std::string& pattern);

// Rank of two patterns, more specific first: positive when a comes before b,
// negative when b comes first, 0 for the same rank. Only the sign counts.
int32_t WildCardCompare(const std::string& a, const std::string& b);

}  // namespace tavlo
