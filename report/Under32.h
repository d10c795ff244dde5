#pragma once
// What the report window can show of a report: at most 32,768 bytes of it
// in code page 932. Copying and saving always use the whole text.
#include <string>

namespace tavlo {

class MsgBoxView;

constexpr size_t kReportShowLimit = 32768;

// The text cut to the limit (never inside a double-byte character); a cut
// is told in a message box of the report window first.
std::string Under32(const std::string& str, MsgBoxView& boxes);

}  // namespace tavlo
