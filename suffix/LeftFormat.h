#pragma once
// Fixed-width columns of the extension list: texts measured in code page 932
// bytes, as the list's fixed-pitch font lays them out.
#include <string>

namespace tavlo {

// The text made exactly `width` bytes wide: padded with spaces, or cut and
// marked with "～" (when a double-byte character would be cut at the end)
// or "~" so that no character is split.
std::string LeftFormat(const std::string& text, int width);

}  // namespace tavlo
