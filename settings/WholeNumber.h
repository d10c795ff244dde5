#pragma once
// Reading a whole number that a person typed into a settings field. Blanks
// around it are ignored and full-width digits, signs and blanks count as
// their half-width forms, since a Japanese input method may be in
// full-width mode; anything else (an empty text, a decimal point, a letter,
// a digit group separator) is not a whole number.
#include <cstdint>
#include <optional>
#include <string>

namespace tavlo {

// The number, or nothing when the text is not a whole number within
// [low, high].
std::optional<int64_t> WholeNumberRead(const std::string& text, int64_t low, int64_t high);

}  // namespace tavlo
