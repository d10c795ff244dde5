#include "jobs/FileNameRec.h"

#include <QString>
#include <string_view>

#include "platform/Cp932.h"
#include "settings/Setting.h"
#include "suffix/SuffixTable.h"

namespace tavlo {
namespace {

constexpr std::string_view kDisallowed = "\\/:*?\"<>|";

std::string Trim(const std::string& s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The full-width form of an ASCII character (U+FF01..U+FF5E), as UTF-8.
std::string FullWidth(char c) {
    return QString(QChar(char16_t(0xFF00 + (c - 0x20)))).toStdString();
}

// Control characters have no full-width form; they become a full-width low
// line, so they stay visible in the name.
const std::string kControlFullWidth = "＿";

bool NamesAFileInTheFolder(const std::string& name) {
    if (name.find_first_of("\\/") != std::string::npos) return false;
    return name.find_first_not_of('.') != std::string::npos;  // not "." or ".."
}

bool EndsWithNoCase(const std::string& name, const std::string& tail) {
    return QString::fromStdString(name).endsWith(QString::fromStdString(tail), Qt::CaseInsensitive);
}

// The text with every character a file name cannot hold replaced: by
// FNCChar when ConvFNChar is set, else by its full-width form.
std::string NameCharsReplaced(const std::string& text) {
    const bool byText = (Setting.ConvMode & ConvFNChar) != 0;
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (kDisallowed.find(c) != std::string_view::npos) {
            out += byText ? Setting.FNCChar : FullWidth(c);
        } else if (u < 0x20 || u == 0x7F) {
            out += byText ? Setting.FNCChar : kControlFullWidth;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string FileNameRec(const std::string& name, const std::string& fileType,
                        const std::string& creator) {
    std::string out = Trim(NameCharsReplaced(name));
    if (out.empty() || Cp932Length(out) > 255 || !NamesAFileInTheFolder(out)) return "";

    const int16_t found = SuffixTableSearch(fileType, creator);
    if (found >= 0) {
        const std::string& ext = SuffixTableCurrent[size_t(found)].Suffix;
        if (!ext.empty() && !EndsWithNoCase(out, "." + ext)) out += "." + ext;
    } else if (Setting.FileMode & FileAutoSfx) {
        // Types and creators such as "????" or "R*ch" hold characters a
        // name cannot: they are replaced as in the name, or the proposal
        // would be refused as a wildcard pattern (and a folder run would
        // write names Windows cannot hold).
        out += "(" + NameCharsReplaced(Trim(creator)) + ")." + NameCharsReplaced(Trim(fileType));
    }
    // The table and the header's type and creator may bring separators too.
    return NamesAFileInTheFolder(out) ? out : "";
}

}  // namespace tavlo
