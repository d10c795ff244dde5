#include "platform/HostName.h"

namespace tavlo {
namespace {

// The bytes no Windows name may hold, "\" and "/" apart (a host name with
// "\" has no Windows form at all, and "/" is no byte of a name).
bool Mapped(unsigned char c) {
    return (c >= 0x01 && c <= 0x1F) || c == '"' || c == '*' || c == '<' || c == '>' || c == '?' ||
           c == '|';
}

// The byte that the three bytes at `p` (U+F000 plus it in UTF-8) stand for;
// -1 when they stand for none.
int MappedAt(std::string_view s, size_t i) {
    if (i + 3 > s.size() || static_cast<unsigned char>(s[i]) != 0xEF) return -1;
    const auto b1 = static_cast<unsigned char>(s[i + 1]), b2 = static_cast<unsigned char>(s[i + 2]);
    if ((b1 != 0x80 && b1 != 0x81) || (b2 & 0xC0) != 0x80) return -1;
    const int c = ((b1 & 0x01) << 6) | (b2 & 0x3F);
    return Mapped(static_cast<unsigned char>(c)) ? c : -1;
}

}  // namespace

bool HostNameHasMapped(std::string_view win) {
    for (size_t i = win.find('\xEF'); i != std::string_view::npos; i = win.find('\xEF', i + 1)) {
        if (MappedAt(win, i) >= 0) return true;
    }
    return false;
}

std::optional<std::string> HostNameWinForm(std::string_view host, bool keepWildcards) {
    if (HostNameHasMapped(host)) return std::nullopt;
    std::string out;
    out.reserve(host.size());
    for (const char ch : host) {
        const auto c = static_cast<unsigned char>(ch);
        if (!Mapped(c) || (keepWildcards && (c == '?' || c == '*'))) {
            out += ch;
            continue;
        }
        out += '\xEF';
        out += static_cast<char>(0x80 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string HostNameHostForm(std::string_view win) {
    std::string out;
    out.reserve(win.size());
    for (size_t i = 0; i < win.size();) {
        if (const int c = MappedAt(win, i); c >= 0) {
            out += static_cast<char>(c);
            i += 3;
        } else {
            out += win[i++];
        }
    }
    return out;
}

}  // namespace tavlo
