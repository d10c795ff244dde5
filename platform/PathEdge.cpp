/*
 * Converts paths between the program's Windows-style form and the native one through the drive
 * map. Both directions share CoreConvert and fall back to the text as given when the map offers no
 * counterpart.
 */
#include "platform/PathEdge.h"

#include "platform/DriveMap.h"

namespace tavlo {
namespace {

bool IsWindowsForm(const std::string& path) {
    if (path.rfind("\\\\", 0) == 0) return true;
    const char c = path.empty() ? '\0' : path[0];
    return path.size() >= 2 && path[1] == ':' && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
}

// Applies `convert` to the text between the leading and trailing blanks.
template <typename Convert>
std::string CoreConvert(const std::string& text, Convert convert) {
    const size_t first = text.find_first_not_of(' ');
    // Empty or all-blank text has no core, so `convert` never receives an empty path.
    if (first == std::string::npos) return text;
    const size_t end = text.find_last_not_of(' ') + 1;
    if (first == 0 && end == text.size()) return convert(text);
    // For " C:\a  ", first is 1 and end is 5: one blank goes back in front and two behind.
    return text.substr(0, first) + convert(text.substr(first, end - first)) + text.substr(end);
}

}  // namespace

std::string PathShown(const std::string& programPath) {
    return CoreConvert(programPath,
                       [](const std::string& path) { return NativePathGet(path).value_or(path); });
}

std::string PathTaken(const std::string& personPath) {
    return CoreConvert(personPath, [](const std::string& path) {
        if (IsWindowsForm(path)) return path;
        const std::string win = WinPathGet(path);
        return win.empty() ? path : win;
    });
}

}  // namespace tavlo
