// The command-line split (CommandToDim, ArgEndGet) on arbitrary lines.
//   - The arguments, each as written (in its quotes where the split removed
//     them), and the one blank, TAB, CR or LF after each give the line back.
//   - ArgEndGet ends the first argument where the split does.
//   - Joining arguments that hold no double quote the way a command line is
//     written (each non-empty one in double quotes, separated by one blank)
//     and splitting that line gives the same arguments: both for the pieces
//     of the fuzzed line and for the line's NUL-separated parts taken as
//     arguments.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/PathText.h"
#include "platform/Utf8.h"

using namespace tavlo;

namespace {

using Args = std::vector<std::string>;

bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The argument as it stood in the line at `pos`: bare or in quotes, and
// followed by a separator or the end. Returns the position after it.
size_t ArgumentFind(const std::string& line, size_t pos, const std::string& arg) {
    for (const std::string& raw : {arg, "\"" + arg + "\""}) {
        if (line.compare(pos, raw.size(), raw) != 0) continue;
        const size_t end = pos + raw.size();
        if (end == line.size() || IsSeparator(line[end])) return end;
    }
    return std::string::npos;
}

// Returns where the first argument ends (its separator's index).
size_t ReassemblyCheck(const std::string& line, const Args& args) {
    size_t pos = 0, firstEnd = line.size();
    for (size_t i = 0; i < args.size(); ++i) {
        const size_t end = ArgumentFind(line, pos, args[i]);
        FUZZ_CHECK(end != std::string::npos);
        if (i == 0) firstEnd = end;
        if (i + 1 == args.size()) {
            FUZZ_CHECK(end == line.size());
        } else {
            FUZZ_CHECK(end < line.size() && IsSeparator(line[end]));
            pos = end + 1;
        }
    }
    return firstEnd;
}

std::string Join(const Args& args) {
    std::string line;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) line += ' ';
        line += args[i].empty() ? "" : "\"" + args[i] + "\"";
    }
    return line;
}

bool Joinable(const Args& args) {
    // A line of one empty argument is the empty line, which has none.
    if (args.size() == 1 && args[0].empty()) return false;
    for (const std::string& a : args)
        if (a.find('"') != std::string::npos) return false;
    return true;
}

Args Split(const std::string& line) {
    Args args{"left over"};
    const int n = CommandToDim(line, args);
    FUZZ_CHECK(n == static_cast<int>(args.size()));
    return args;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string line(reinterpret_cast<const char*>(bytes), size);
    const Args args = Split(line);
    if (line.empty()) {
        FUZZ_CHECK(args.empty());
    } else {
        FUZZ_CHECK(!args.empty());
        const size_t firstEnd = ReassemblyCheck(line, args);
        // ArgEndGet counts characters up to and including the separator
        // (ASCII, so no character straddles it); 0 for a lone argument.
        const int end = ArgEndGet(line);
        if (args.size() == 1) {
            FUZZ_CHECK(end == 0);
        } else {
            FUZZ_CHECK(end == static_cast<int>(Utf8ToU32(line.substr(0, firstEnd)).size()) + 1);
        }
    }
    if (Joinable(args)) FUZZ_CHECK(Split(Join(args)) == args);

    const Args parts = fuzz::PiecesSplit(line, 64);
    if (Joinable(parts)) FUZZ_CHECK(Split(Join(parts)) == parts);
    return 0;
}
