#pragma once
// What a run tells at its end besides its failures: files it left as they
// were or kept, grouped under one heading per reason, one line a file. Each
// group shows its first lines and counts the rest, so the box stays readable.
#include <string>
#include <utility>
#include <vector>

namespace tavlo {

class RunNotices {
public:
    // Adds a line under the heading; groups keep the order of their first line.
    void Add(const std::string& heading, std::string line);
    // Takes back a line that no longer holds (the file went back).
    void Remove(const std::string& heading, const std::string& line);
    bool Empty() const { return groups_.empty(); }
    // Every group: its heading, its lines, "ほか N 件" for those not shown;
    // groups apart by an empty line. "" when there is nothing to tell.
    std::string Text() const;

private:
    struct Group {
        std::string heading;
        std::vector<std::string> lines;
    };
    std::vector<Group> groups_;
};

// A heading and the first lines of a list, with "ほか N 件" for the rest;
// "" when the list is empty.
std::string NoticeListText(const std::string& heading, const std::vector<std::string>& lines);

}  // namespace tavlo
