#pragma once
// AppleSingle and AppleDouble files put together entry by entry, for the
// reader's tests and the peers'.
#include <cstdint>
#include <string>
#include <vector>

namespace tavlo::test {

struct FixtureEntry {
    uint32_t id;
    std::string bytes;
};

// Magic, version and filler as given, then the table and the entries'
// bytes in the order given, each right after the one before.
std::string AppleFile(uint32_t magic, uint32_t version, const std::string& filler,
                      const std::vector<FixtureEntry>& entries);

// A big-endian 32-bit field.
std::string Be32Bytes(uint32_t v);

}  // namespace tavlo::test
