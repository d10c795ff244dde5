/*
 * Sets up one temporary folder per process and supplies the file and text helpers the fuzz targets
 * share. EnvironmentInit has to run first: it creates the folder and stores its path in RootText,
 * which Root, ProgramFolder and the exit handler read. A failed mkdtemp or FileWrite ends in Fail,
 * which prints the reason and aborts.
 */
#include "fuzz/FuzzSupport.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tavlo::fuzz {
namespace {

std::string& RootText() {
    static std::string root;
    return root;
}

void RootRemove() {
    std::error_code ec;
    // Setting the variable to any value, even an empty one, keeps the folder.
    if (!RootText().empty() && !getenv("TAVLO_KEEP_FUZZ_FILES"))
        std::filesystem::remove_all(RootText(), ec);
}

}  // namespace

void Fail(const char* what, const char* file, int line) {
    fprintf(stderr, "%s:%d: property broken: %s\n", file, line, what);
    abort();
}

void EnvironmentInit() {
    if (!RootText().empty()) return;
    // Memory-backed where the host has it: the store and the definition
    // files are flushed to disk on every save, which would slow a run down
    // to a few hundred inputs a second.
    std::error_code ec;
    const bool shm = std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0;
    std::string base =
        (shm ? std::string("/dev/shm") : std::filesystem::temp_directory_path().string()) +
        "/tavlo-fuzz-XXXXXX";
    // mkdtemp fills in the X characters in place, so base holds the real path only after this
    // call.
    if (!mkdtemp(base.data())) Fail("mkdtemp", __FILE__, __LINE__);
    RootText() = base;
    // The string in RootText was built before this registration, so at exit the handler runs
    // before that string is destroyed.
    atexit(RootRemove);
    const std::pair<const char*, const char*> vars[] = {{"XDG_CONFIG_HOME", "config"},
                                                        {"XDG_DATA_HOME", "data"},
                                                        {"TMP", "tmp"},
                                                        {"TMPDIR", "tmp"},
                                                        {"TAVLO_PROGRAM_DIR", "program"}};
    for (const auto& [name, sub] : vars) {
        const std::string dir = base + "/" + sub;
        std::filesystem::create_directories(dir);
        setenv(name, dir.c_str(), 1);
    }
}

const std::string& Root() {
    return RootText();
}

std::string ProgramFolder() {
    return RootText() + "/program";
}

void FileWrite(const std::string& nativePath, const std::string& bytes) {
    std::ofstream out(nativePath, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing first flushes the buffered bytes, so a write that fails late still shows in the
    // stream state tested next.
    out.close();
    if (!out) Fail(("cannot write " + nativePath).c_str(), __FILE__, __LINE__);
}

std::string FileRead(const std::string& nativePath) {
    // A file that cannot be opened gives an empty string, just as an empty file does.
    std::ifstream in(nativePath, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string AsciiLower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string AsciiUpper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::vector<std::string> PiecesSplit(const std::string& bytes, size_t limit) {
    std::vector<std::string> pieces;
    size_t start = 0;
    // Adding 1 to the size avoids subtracting from limit, so 0 acts like 1 and gives the whole
    // input as one piece. With limit 2, a NUL b NUL c gives a, then b NUL c.
    while (pieces.size() + 1 < limit) {
        const size_t nul = bytes.find('\0', start);
        if (nul == std::string::npos) break;
        pieces.push_back(bytes.substr(start, nul - start));
        start = nul + 1;
    }
    pieces.push_back(bytes.substr(start));
    return pieces;
}

}  // namespace tavlo::fuzz
