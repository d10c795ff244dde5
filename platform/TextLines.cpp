/*
 * Cuts a text into views of the caller's bytes, which must outlive them.
 */
#include "platform/TextLines.h"

namespace tavlo {

std::vector<std::string_view> TextLinesSplit(std::string_view bytes) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t lf; (lf = bytes.find('\n', start)) != std::string_view::npos; start = lf + 1) {
        size_t end = lf;
        // An LF at index 0 would make end - 1 wrap around.
        if (end > start && bytes[end - 1] == '\r') --end;
        lines.push_back(bytes.substr(start, end - start));
    }
    return lines;
}

}  // namespace tavlo
