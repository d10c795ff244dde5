#pragma once
// The messages a run gives at its end: a heading and one line per file, at
// most a box's worth, the rest counted.
#include <string>
#include <vector>

namespace tavlo {

// The heading, then up to 30 lines, then "ほか N 件" for the rest, with CR LF
// between; "" when there are no lines.
std::string RunNoticeText(const std::string& heading, const std::vector<std::string>& lines);

}  // namespace tavlo
