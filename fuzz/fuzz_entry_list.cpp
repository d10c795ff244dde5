// The entry-list split (CommaToDim) and the dialog's list (NullToComma) on
// arbitrary texts.
//   - Every entry is a piece of the text, in order, and there are never more
//     entries than commas plus one.
//   - A list written the way the program writes one (EntryListJoin: each
//     entry in double quotes, separated by commas) splits into its entries: both
//     for the entries of the fuzzed text and for its NUL-separated parts
//     taken as entries (entries hold no double quote).
//   - NullToComma gives one entry per non-empty name, each ending with the
//     name, and the folder in front of every name without "\".
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "jobs/EntryList.h"

using namespace tavlo;

namespace {

using Entries = std::vector<std::string>;

Entries Split(const std::string& text) {
    Entries entries{"left over"};
    const int n = CommaToDim(text, entries);
    FUZZ_CHECK(n == static_cast<int>(entries.size()));
    return entries;
}

bool Joinable(const Entries& entries) {
    for (const std::string& e : entries)
        if (e.find('"') != std::string::npos) return false;
    return true;
}

void PiecesCheck(const std::string& text, const Entries& entries) {
    size_t pos = 0;
    for (const std::string& e : entries) {
        const size_t at = text.find(e, pos);
        FUZZ_CHECK(at != std::string::npos);
        pos = at + e.size();
    }
    size_t commas = 0;
    for (char c : text) commas += c == ',';
    FUZZ_CHECK(entries.size() <= commas + 1);
    if (text.find_first_not_of(' ') == std::string::npos) FUZZ_CHECK(entries.empty());
}

void NullToCommaCheck(const std::string& text) {
    if (text.find('\0') == std::string::npos || text.find('"') != std::string::npos) return;
    const Entries parts = fuzz::PiecesSplit(text, text.size() + 1);
    std::string folder = parts[0];
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    Entries names;
    for (size_t i = 1; i < parts.size(); ++i)
        if (!parts[i].empty()) names.push_back(parts[i]);
    const Entries entries = Split(NullToComma(text));
    FUZZ_CHECK(entries.size() == names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].find('\\') != std::string::npos) {
            FUZZ_CHECK(entries[i] == names[i]);
        } else {
            FUZZ_CHECK(entries[i] == folder + names[i]);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    const Entries entries = Split(text);
    PiecesCheck(text, entries);
    if (Joinable(entries)) FUZZ_CHECK(Split(EntryListJoin(entries)) == entries);

    const Entries parts = fuzz::PiecesSplit(text, 64);
    if (Joinable(parts)) FUZZ_CHECK(Split(EntryListJoin(parts)) == parts);
    NullToCommaCheck(text);
    return 0;
}
