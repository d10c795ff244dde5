#pragma once
// Number and heading forms shared by the parts of the survey report.
#include <cstdint>
#include <string>

namespace tavlo {

// "#,##0": decimal digits grouped by threes with ",".
std::string GroupedNumber(int64_t n);
// "--- [path]の調査結果 ---" and CR LF, the path as a person reads it.
std::string ReportHeading(const std::string& path);
// The same heading for an input already in the form a person reads.
std::string ReportHeadingShown(const std::string& shown);

}  // namespace tavlo
