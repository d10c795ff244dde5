#include "suffix/SuffixEntryCheck.h"

#include <algorithm>

namespace tavlo {

bool IsAlpha(const std::string& text) {
    // Bytes of characters beyond ASCII are all 0x80 or more.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

bool IsSuffixName(const std::string& text) {
    return text.find_first_of("\\/:*?\"<>|.") == std::string::npos;
}

}  // namespace tavlo
