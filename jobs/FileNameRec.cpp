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

// Replaces what a file name cannot hold: the disallowed characters by
// FNCChar or their full-width forms, control characters by FNCChar or a
// full-width low line.
std::string Replaced(const std::string& text) {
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

// A name the program can open again in the output folder: not "." or "..",
// no separator, wildcard or other character a file name cannot hold (FNCChar
// is the user's text and may bring one).
bool NamesAFileInTheFolder(const std::string& name) {
    if (name == "." || name == "..") return false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (kDisallowed.find(c) != std::string_view::npos || u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

bool EndsWithNoCase(const std::string& name, const std::string& tail) {
    return QString::fromStdString(name).endsWith(QString::fromStdString(tail), Qt::CaseInsensitive);
}

}  // namespace

std::string FileNameRec(const std::string& name, const std::string& fileType,
                        const std::string& creator) {
    std::string out = Trim(Replaced(name));
    if (out.empty() || Cp932Length(out) > 255 || !NamesAFileInTheFolder(out)) return "";

    // The type, the creator and the table's extension become part of the
    // name too, and are made legal the same way ("????" is a common type).
    const int16_t found = SuffixTableSearch(fileType, creator);
    if (found >= 0) {
        const std::string ext = Replaced(SuffixTableCurrent[size_t(found)].Suffix);
        if (!ext.empty() && !EndsWithNoCase(out, "." + ext)) out += "." + ext;
    } else if (Setting.FileMode & FileAutoSfx) {
        out += "(" + Replaced(Trim(creator)) + ")." + Replaced(Trim(fileType));
    }
    return NamesAFileInTheFolder(out) ? out : "";
}

}  // namespace tavlo
