#pragma once
// The lines of a definition file the user may have written by hand: a line
// ends at LF, with a CR before it taken off, so both the CR LF the program
// writes and the LF an editor on this host writes end a line. Bytes after the
// last line end are not a line.
#include <string_view>
#include <vector>

namespace tavlo {

std::vector<std::string_view> TextLinesSplit(std::string_view bytes);

}  // namespace tavlo
