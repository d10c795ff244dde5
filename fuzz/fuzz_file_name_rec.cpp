// Output naming (FileNameRec) on arbitrary Macintosh names, replacement
// texts, types, creators and table entries. A name that is not "" must be
// a file name inside the output folder, whatever the parts bring:
//   - no "\" or "/", not "." or ".." ("..." is a name like any other);
//   - no control character and none of the characters Windows refuses in
//     names, unless the replacement text brings them;
//   - the name before the added extension or suffix is at most 255 code
//     page 932 bytes, and no blank starts the name or ends it (unless an
//     extension or suffix was added);
//   - it ends with "." and the extension of the first matching table entry
//     (added only when it is not there already, letter case aside), or
//     with "(creator).type" when no entry matches and FileAutoSfx is set,
//     their characters replaced as in the name, as are the extension's.
// And a Macintosh name that needs no change (no such characters, no blanks
// at the ends, not "." or "..", not too long, nothing refused in what is
// added) is kept as it is at the start.
#include <fuzzer/FuzzedDataProvider.h>

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "jobs/FileNameRec.h"
#include "platform/Cp932.h"
#include "settings/Setting.h"
#include "suffix/SuffixTable.h"

using namespace tavlo;
using fuzz::Trim;

namespace {

constexpr std::string_view kRefused = "\\/:*?\"<>|";

bool HasControl(const std::string& s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    return false;
}

bool Has(const std::string& s, char c) {
    return s.find(c) != std::string::npos;
}

bool EndsWithNoCase(const std::string& s, const std::string& tail) {
    return QString::fromStdString(s).endsWith(QString::fromStdString(tail), Qt::CaseInsensitive);
}

// A type, creator or table extension with the characters a name cannot
// hold replaced: by FNCChar under ConvFNChar, else refused characters by
// their full-width forms and control characters by "＿".
std::string Replaced(const std::string& code) {
    std::string out;
    for (char c : code) {
        const auto u = static_cast<unsigned char>(c);
        const bool control = u < 0x20 || u == 0x7F;
        if (!control && !Has(std::string(kRefused), c)) {
            out += c;
        } else if (Setting.ConvMode & ConvFNChar) {
            out += Setting.FNCChar;
        } else if (control) {
            out += "＿";
        } else {
            out += QString(QChar(char16_t(0xFF00 + c - 0x20))).toStdString();
        }
    }
    return out;
}

// A type or creator as the header gives it: up to four printable ASCII
// characters without surrounding blanks.
std::string HeaderCode(FuzzedDataProvider& in) {
    std::string code;
    for (int i = 0; i < 4; ++i) code += static_cast<char>(in.ConsumeIntegralInRange(32, 126));
    return Trim(code);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnvironmentInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const auto mode = in.ConsumeIntegral<uint8_t>();
    Setting = SettingRecord{};
    if (mode & 1) Setting.ConvMode |= ConvFNChar;
    if (mode & 2)
        Setting.FileMode |= FileAutoSfx;
    else
        Setting.FileMode &= ~FileAutoSfx;
    // The replacement text from the store (valid UTF-8) or from --set (raw).
    const std::string fnc = in.ConsumeRandomLengthString(12);
    Setting.FNCChar = mode & 4 ? Cp932Decode(fnc) : fnc;
    // A table entry of a hand-made definition file, ahead of the built-in ones.
    SuffixEntry entry;
    entry.Suffix = Cp932Decode(in.ConsumeRandomLengthString(8));
    entry.Type = in.ConsumeRandomLengthString(4);
    entry.Creator = in.ConsumeRandomLengthString(4);
    SuffixTableCurrent.clear();
    if (mode & 8) SuffixTableCurrent.push_back(entry);
    if (mode & 16) {
        SuffixTable builtIn;
        SuffixTableDefault(builtIn);
        SuffixTableCurrent.insert(SuffixTableCurrent.end(), builtIn.begin(), builtIn.end());
    }
    const std::string type = HeaderCode(in);
    const std::string creator = HeaderCode(in);
    const std::string name = Cp932Decode(in.ConsumeRemainingBytesAsString());

    const std::string out = FileNameRec(name, type, creator);

    const int16_t found = SuffixTableSearch(type, creator);
    // The table's extension is made legal as the name is.
    const std::string ext = found >= 0 ? Replaced(SuffixTableCurrent[size_t(found)].Suffix) : "";
    std::string added;  // what may follow the Macintosh name
    if (found >= 0 && !ext.empty()) added = "." + ext;
    if (found < 0 && (Setting.FileMode & FileAutoSfx))
        added = "(" + Replaced(creator) + ")." + Replaced(type);
    // Where characters a name cannot hold may come from: only the
    // replacement text.
    const std::string brought = (Setting.ConvMode & ConvFNChar) ? Setting.FNCChar : "";

    const std::string trimmed = Trim(name);
    bool plain = !trimmed.empty() && !HasControl(trimmed) && trimmed != "." && trimmed != ".." &&
                 Cp932Length(trimmed) <= 255 && !HasControl(added);
    // A replacement text may bring into the added part what no name can hold;
    // the whole name is then refused.
    for (char c : kRefused) plain = plain && !Has(trimmed, c) && !Has(added, c);
    if (plain) FUZZ_CHECK(out.starts_with(trimmed));
    if (out.empty()) return 0;

    FUZZ_CHECK(!Has(out, '\\') && !Has(out, '/'));
    // "..." is a name like any other here; "." and ".." are not.
    FUZZ_CHECK(out != "." && out != "..");
    if (HasControl(out)) FUZZ_CHECK(HasControl(brought));
    for (char c : kRefused)
        if (Has(out, c)) FUZZ_CHECK(Has(brought, c));

    // The added part is either there or was there already in the name.
    std::string front = out;
    if (!added.empty()) {
        FUZZ_CHECK(EndsWithNoCase(out, added));
        if (out.ends_with(added)) {
            front = out.substr(0, out.size() - added.size());
        } else {
            FUZZ_CHECK(found >= 0);  // only the extension is compared case-blind
        }
    }
    FUZZ_CHECK(Cp932Length(front) <= 255);
    FUZZ_CHECK(out.front() != ' ');
    if (added.empty()) FUZZ_CHECK(out.back() != ' ');
    return 0;
}
