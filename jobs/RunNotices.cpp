/*
 * Collects notice lines in groups by exact heading text and joins the groups into one message. A
 * group exists only while it holds a line: it is created with its first and dropped with its last,
 * so an empty vector means nothing to tell.
 */
#include "jobs/RunNotices.h"

namespace tavlo {
namespace {

// A message box stays readable; the rest is counted.
constexpr size_t kLinesShown = 30;

}  // namespace

void RunNotices::Add(const std::string& heading, std::string line) {
    for (Group& g : groups_) {
        if (g.heading == heading) {
            g.lines.push_back(std::move(line));
            return;
        }
    }
    groups_.push_back({heading, {std::move(line)}});
}

void RunNotices::Remove(const std::string& heading, const std::string& line) {
    for (auto g = groups_.begin(); g != groups_.end(); ++g) {
        if (g->heading != heading) continue;
        std::erase(g->lines, line);
        // Erasing invalidates the iterator, so the function must return before the loop advances
        // it.
        if (g->lines.empty()) groups_.erase(g);
        return;
    }
}

std::string RunNotices::Text() const {
    std::string text;
    for (const Group& g : groups_) {
        if (!text.empty()) text += "\r\n\r\n";
        text += NoticeListText(g.heading, g.lines);
    }
    return text;
}

std::string NoticeListText(const std::string& heading, const std::vector<std::string>& lines) {
    if (lines.empty()) return "";
    std::string text = heading;
    for (size_t i = 0; i < lines.size() && i < kLinesShown; ++i) text += "\r\n" + lines[i];
    // With 32 lines, 30 are shown and the count says 2.
    if (lines.size() > kLinesShown) {
        text += "\r\nほか " + std::to_string(lines.size() - kLinesShown) + " 件";
    }
    return text;
}

}  // namespace tavlo
