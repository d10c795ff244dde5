// The path text functions on arbitrary texts (UTF-8 or not). They only cut
// and glue, so every result must fit back into the path it came from:
//   - the drive part is a prefix: "X:"-style up to the first colon, or
//     "\\server\share" ending where the path ends or a "\" follows;
//   - folder part and file part put together give the path back, with at
//     most the one "\" between them, and the file part holds no "\";
//   - the cut path, a "." and the extension give the path back, and the
//     extension holds no ".", "\" or ":";
//   - BackslashAdd and BackslashCut only trim blanks and add or remove one
//     final "\" (never the one of ":\");
//   - FileNameComp is 0 exactly when the names differ only in the case of
//     A-Z, and answers with opposite signs when the names swap places.
// Input: path A, a NUL byte, name B (for the comparison).
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/PathText.h"

using namespace tavlo;
using fuzz::AsciiLower;
using fuzz::AsciiUpper;
using fuzz::Trim;

namespace {

void DriveCheck(const std::string& path) {
    const std::string drive = DriveNameGet(path);
    FUZZ_CHECK(path.starts_with(drive));
    if (drive.empty()) return;
    if (path.starts_with("\\\\")) {
        // "\\server\share": one "\" between server and share, and the share
        // runs to the end of the path or to the next "\".
        const size_t serverEnd = drive.find('\\', 2);
        FUZZ_CHECK(serverEnd != std::string::npos && serverEnd + 1 < drive.size());
        FUZZ_CHECK(drive.find('\\', serverEnd + 1) == std::string::npos);
        FUZZ_CHECK(path.size() == drive.size() || path[drive.size()] == '\\');
    } else {
        FUZZ_CHECK(drive.back() == ':' && drive.find(':') == drive.size() - 1);
    }
}

void FolderFileCheck(const std::string& path) {
    const std::string folder = FolderNameGet(path);
    const std::string file = FileNameGet(path);
    const std::string drive = DriveNameGet(path);
    if (drive.empty()) {
        FUZZ_CHECK(folder.empty() && file == path);
        return;
    }
    FUZZ_CHECK(folder.starts_with(drive) && path.starts_with(folder));
    FUZZ_CHECK(file.find('\\') == std::string::npos);
    FUZZ_CHECK(path == folder + file || path == folder + "\\" + file);
}

void ExtCheck(const std::string& path) {
    const std::string ext = ExtNameGet(path);
    const std::string cut = ExtNameCut(path);
    FUZZ_CHECK(ext.find_first_of(".\\:") == std::string::npos);
    if (cut == path) {
        FUZZ_CHECK(ext.empty());
        // No "." in the last component (after the last "\" or ":").
        const size_t last = path.find_last_of("\\:");
        FUZZ_CHECK(path.find('.', last == std::string::npos ? 0 : last) == std::string::npos);
    } else {
        FUZZ_CHECK(path == cut + "." + ext);
    }
}

void BackslashCheck(const std::string& path) {
    const std::string t = Trim(path);
    const std::string added = BackslashAdd(path);
    if (t.empty()) {
        FUZZ_CHECK(added.empty());
    } else {
        FUZZ_CHECK(added == t || added == t + "\\");
        FUZZ_CHECK(added.back() == '\\');
        FUZZ_CHECK(BackslashAdd(added) == added);
    }
    const std::string cut = BackslashCut(path);
    if (t.size() >= 2 && t.ends_with(":\\")) {
        FUZZ_CHECK(cut == t);
    } else if (t.ends_with("\\")) {
        FUZZ_CHECK(cut == t.substr(0, t.size() - 1));
    } else {
        FUZZ_CHECK(cut == t);
    }
}

int Sign(int v) {
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

void CompareCheck(const std::string& a, const std::string& b) {
    const int ab = FileNameComp(a, b);
    FUZZ_CHECK((ab == 0) == (AsciiLower(a) == AsciiLower(b)));
    FUZZ_CHECK(Sign(ab) == -Sign(FileNameComp(b, a)));
    FUZZ_CHECK(FileNameComp(a, a) == 0);
    FUZZ_CHECK(FileNameComp(a, AsciiUpper(a)) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const auto pieces =
        fuzz::PiecesSplit(std::string(reinterpret_cast<const char*>(bytes), size), 2);
    const std::string& path = pieces[0];
    DriveCheck(path);
    FolderFileCheck(path);
    ExtCheck(path);
    BackslashCheck(path);
    CompareCheck(path, pieces.size() > 1 ? pieces[1] : AsciiLower(path));
    return 0;
}
