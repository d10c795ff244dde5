#pragma once
// Shared by the fuzz targets: a property check that stops the run with the
// broken condition, a private temporary folder that the program's per-user
// and program-folder paths point into, and whole-file helpers.
#include <string>
#include <vector>

namespace tavlo::fuzz {

[[noreturn]] void Fail(const char* what, const char* file, int line);

#define FUZZ_CHECK(cond)                                             \
    do {                                                             \
        if (!(cond)) ::tavlo::fuzz::Fail(#cond, __FILE__, __LINE__); \
    } while (0)

// Makes a fresh private folder (mkdtemp) and points XDG_CONFIG_HOME,
// XDG_DATA_HOME, TMP, TMPDIR and TAVLO_PROGRAM_DIR at folders below it, so
// nothing a target writes reaches the user's files or the sources. The
// folder is removed when the process exits normally (a crash leaves it for
// inspection). Call once, from LLVMFuzzerInitialize.
void EnvironmentInit();
// The private folder (native path) and its program folder.
const std::string& Root();
std::string ProgramFolder();

// Whole native files; FileWrite stops the run when the file cannot be written.
void FileWrite(const std::string& nativePath, const std::string& bytes);
std::string FileRead(const std::string& nativePath);

// The text without blanks at either end.
std::string Trim(const std::string& s);
// The text with A-Z (and only those) in lower or upper case.
std::string AsciiLower(std::string s);
std::string AsciiUpper(std::string s);

// The input split at NUL bytes into at most `limit` pieces (the last one
// keeps the rest, NULs included).
std::vector<std::string> PiecesSplit(const std::string& bytes, size_t limit);

}  // namespace tavlo::fuzz
