#pragma once
// The extension table: an ordered list of (extension, type pattern, creator
// pattern, description). The first entry whose two patterns both match a
// file's Macintosh type and creator decides the extension it gets.
#include <cstdint>
#include <string>
#include <vector>

namespace tavlo {

struct SuffixEntry {
    std::string Suffix;       // extension without the dot; may be empty (name stays)
    std::string Type;         // pattern for the file type; empty matches any type
    std::string Creator;      // pattern for the creator; empty matches any creator
    std::string Description;  // only shown and stored
    bool operator==(const SuffixEntry&) const = default;
};

// Position is priority: entry 0 is tried first.
using SuffixTable = std::vector<SuffixEntry>;

// Positions are 16-bit, so a table holds at most this many entries.
constexpr int SuffixTableMaxCount = 32767;

// The table in force for the whole program (filled at start-up).
extern SuffixTable SuffixTableCurrent;
// Set when the list window was accepted; shut-down then saves the table.
extern bool SuffixTableChanged;

// Position of the first entry of `table` whose creator and type patterns both
// match (an empty pattern matches anything), -1 when none does. `type` and
// `creator` are the MBInfo texts (blanks already removed).
int16_t SuffixTableSearch(const std::string& type, const std::string& creator,
                          const SuffixTable& table = SuffixTableCurrent);

// Fills the table with the 100 built-in entries (replacing its contents).
void SuffixTableDefault(SuffixTable& table);

}  // namespace tavlo
