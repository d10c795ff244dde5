// The drive map on arbitrary paths, both ways. C: and the share
// \\srv\share are mapped to folders of a private temporary tree that holds
// a few entries in mixed letter case (so the case-blind lookup has work);
// Z: is the host's root, as by default.
//   - A Windows path that maps lands inside its drive's folder, whatever
//     "." and ".." it holds, and holds no NUL.
//   - Mapped back, it is the path written plainly (drive letter in capitals,
//     no "." or ".." or empty components, a final "\" kept) apart from the
//     case of A-Z and the private-use characters that stand for characters
//     no Windows name may hold, and it maps to the same host path again.
//   - The spelling shown to a person names the same host path, where there
//     are no "." or ".." components to resolve.
//   - A native path that has a Windows form maps back onto itself, written
//     plainly, apart from the case of A-Z.
// Input: byte 0 picks the drive written in front of the rest (or none);
// the rest is the path.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/DriveMap.h"
#include "platform/HostName.h"
#include "platform/PathText.h"

using namespace tavlo;
using fuzz::AsciiLower;

namespace {

std::string g_driveC, g_share;  // host folders of C: and \\srv\share

bool SameApartFromCase(const std::string& a, const std::string& b) {
    return AsciiLower(a) == AsciiLower(b);
}

bool Inside(const std::string& host, const std::string& folder) {
    return host == folder || host.starts_with(folder == "/" ? folder : folder + "/");
}

// The host folder of the drive part, "" for a drive that is not mapped.
std::string DriveFolder(const std::string& drive) {
    if (drive.size() == 2 && drive[1] == ':') {
        const char letter = static_cast<char>(drive[0] & ~0x20);
        return letter == 'C' ? g_driveC : letter == 'Z' ? "/" : "";
    }
    return AsciiLower(drive) == "\\\\srv\\share" ? g_share : "";
}

// The Windows path written plainly: "." and empty components dropped, ".."
// going back one component but never above the drive's root.
std::string Plain(const std::string& win, const std::string& drive) {
    std::vector<std::string> comps;
    const std::string rest = win.substr(drive.size());
    size_t pos = 0;
    while (pos <= rest.size()) {
        size_t next = rest.find('\\', pos);
        if (next == std::string::npos) next = rest.size();
        const std::string comp = rest.substr(pos, next - pos);
        if (comp == "..") {
            if (!comps.empty()) comps.pop_back();
        } else if (!comp.empty() && comp != ".") {
            comps.push_back(comp);
        }
        pos = next + 1;
    }
    std::string out = (drive.size() == 2 ? std::string(1, char(drive[0] & ~0x20)) + ":" : drive);
    out += "\\";
    for (size_t i = 0; i < comps.size(); ++i) out += (i ? "\\" : "") + comps[i];
    if (!comps.empty() && rest.ends_with("\\")) out += "\\";
    return out;
}

// A host path with repeated and final "/" dropped.
std::string HostPlain(const std::string& host) {
    std::string out;
    for (char c : host)
        if (c != '/' || out.empty() || out.back() != '/') out += c;
    if (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

// The spelling shown to a person (text only, "." and ".." kept) names the
// place the path maps to, where the path has no "." or ".." to resolve.
void ShownCheck(const std::string& win, const std::string& host) {
    const auto shown = NativePathGet(win);
    FUZZ_CHECK(shown.has_value());
    const std::string wrapped = "\\" + win.substr(DriveNameGet(win).size()) + "\\";
    if (wrapped.find("\\.\\") != std::string::npos || wrapped.find("\\..\\") != std::string::npos)
        return;
    FUZZ_CHECK(SameApartFromCase(HostPlain(*shown), HostPlain(host)));
}

void WindowsPathCheck(const std::string& win) {
    const auto host = HostPathGet(win);
    if (!host) return;
    const std::string drive = DriveNameGet(win);
    const std::string folder = DriveFolder(drive);
    FUZZ_CHECK(!folder.empty());
    FUZZ_CHECK(host->find('\0') == std::string::npos);
    FUZZ_CHECK(Inside(*host, folder));

    const std::string back = WinPathGet(*host);
    FUZZ_CHECK(!back.empty());
    // Z: holds the other drives' folders, which map back to their own drive.
    // Characters no Windows name may hold come back as the private-use
    // characters that stand for them: the two agree in their host forms.
    if (folder != "/") {
        FUZZ_CHECK(SameApartFromCase(HostNameHostForm(back), HostNameHostForm(Plain(win, drive))));
    }
    // "C:" and "C:\" both name the drive's root; only there may the host
    // path gain a final "/".
    const auto again = HostPathGet(back);
    FUZZ_CHECK(again && (*again == *host || *again == *host + "/"));
    ShownCheck(win, *host);
}

void NativePathCheck(const std::string& native) {
    const std::string win = WinPathGet(native);
    if (win.empty()) return;
    const auto host = HostPathGet(win);
    if (!host) return;
    std::filesystem::path p(native);
    if (p.is_relative()) p = std::filesystem::current_path() / p;
    FUZZ_CHECK(SameApartFromCase(HostPlain(*host), HostPlain(p.lexically_normal().string())));
}

const char* const kDrives[] = {"",     "C:\\", "c:", "C:", "\\\\srv\\share\\", "\\\\SRV\\Share",
                               "Z:\\", "D:\\"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnvironmentInit();
    g_driveC = fuzz::Root() + "/drive-c";
    g_share = fuzz::Root() + "/share";
    for (const char* dir : {"/drive-c/Sub/Deeper", "/drive-c/lower", "/share/Docs"})
        std::filesystem::create_directories(fuzz::Root() + dir);
    for (const char* file : {"/drive-c/Sub/File.TXT", "/drive-c/UPPER.txt", "/share/Docs/a.b"})
        fuzz::FileWrite(fuzz::Root() + file, "x");
    DriveMapSet('C', g_driveC);
    ShareMapSet("\\\\srv\\share", g_share);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size < 1) return 0;
    const std::string rest(reinterpret_cast<const char*>(bytes + 1), size - 1);
    WindowsPathCheck(kDrives[bytes[0] % std::size(kDrives)] + rest);
    // The same text as a native path, inside the private tree or as it is.
    NativePathCheck((bytes[0] & 0x80 ? g_driveC + "/" : std::string()) + rest);
    return 0;
}
