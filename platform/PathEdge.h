#pragma once
// Paths where they meet a person. Inside, the program computes with
// Windows-style paths; a person on this host reads and types native ones.
// Blanks around a path are kept as they are.
#include <string>

namespace tavlo {

// The form a person reads: the native spelling, or the text itself when it
// has none (outside every mapped drive, or no path at all).
std::string PathShown(const std::string& programPath);

// The program's form of a path a person typed, dropped or chose: a text
// already in Windows form (a drive letter and ":", or "\\") as it is; a
// native path, absolute or relative to the current folder, through the drive
// map; a text no mapped drive holds as it is.
std::string PathTaken(const std::string& personPath);

}  // namespace tavlo
