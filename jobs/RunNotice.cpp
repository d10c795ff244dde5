#include "jobs/RunNotice.h"

namespace tavlo {
namespace {

// A message box stays readable; the rest is counted.
constexpr size_t kLinesShown = 30;

}  // namespace

std::string RunNoticeText(const std::string& heading, const std::vector<std::string>& lines) {
    if (lines.empty()) return "";
    std::string text = heading;
    for (size_t i = 0; i < lines.size() && i < kLinesShown; ++i) text += "\r\n" + lines[i];
    if (lines.size() > kLinesShown) {
        text += "\r\nほか " + std::to_string(lines.size() - kLinesShown) + " 件";
    }
    return text;
}

}  // namespace tavlo
