#pragma once
// The lines of a definition file the user may have written by hand: a line
// ends at LF, with a CR before it taken off, so both the CR LF the program
// writes and the LF an editor on this host writes end a line. Bytes after the
// last line end are not a line.
#include <cstdint>
#include <string_view>
#include <vector>

namespace tavlo {

// The largest definition file that is read: a hand-written table of some
// thousand lines is a few hundred kilobytes; anything far beyond (a sparse
// file of gigabytes) would only exhaust the memory.
constexpr int64_t kDefinitionFileMax = int64_t{4} << 20;

std::vector<std::string_view> TextLinesSplit(std::string_view bytes);

}  // namespace tavlo
