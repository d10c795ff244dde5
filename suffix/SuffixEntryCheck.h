#pragma once
// Checks of the extension edit window's fields.
#include <string>

namespace tavlo {

// Every character is printable ASCII, " " to "~" (true for "").
bool IsAlpha(const std::string& text);
// No character that a file name or its extension may not hold: \ / : * ? "
// < > | and "." (true for "").
bool IsSuffixName(const std::string& text);

}  // namespace tavlo
