#include "suffix/LeftFormat.h"

#include "platform/Cp932.h"

namespace tavlo {

std::string LeftFormat(const std::string& text, int width) {
    if (width <= 0) return "";
    const std::string bytes = Cp932Encode(text);
    const auto w = static_cast<size_t>(width);
    if (bytes.size() <= w) return text + std::string(w - bytes.size(), ' ');
    if (w == 1) return "~";
    // A double-byte character that starts two bytes before the end makes
    // room for "～"; otherwise one byte is left for "~".
    const size_t cut = Cp932CutPoint(bytes, w - 1);
    if (cut == w - 2) return Cp932Decode(bytes.substr(0, cut)) + "～";
    return Cp932Decode(bytes.substr(0, cut)) + "~";
}

}  // namespace tavlo
