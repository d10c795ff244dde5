#include "tests/macformat/AppleFixture.h"

namespace tavlo::test {

std::string Be32Bytes(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

std::string AppleFile(uint32_t magic, uint32_t version, const std::string& filler,
                      const std::vector<FixtureEntry>& entries) {
    std::string head = Be32Bytes(magic) + Be32Bytes(version) + filler;
    head.resize(24, '\0');
    head += static_cast<char>(entries.size() >> 8);
    head += static_cast<char>(entries.size());
    std::string body;
    const uint32_t start = static_cast<uint32_t>(26 + 12 * entries.size());
    for (const FixtureEntry& e : entries) {
        head += Be32Bytes(e.id) + Be32Bytes(start + static_cast<uint32_t>(body.size())) +
                Be32Bytes(static_cast<uint32_t>(e.bytes.size()));
        body += e.bytes;
    }
    return head + body;
}

}  // namespace tavlo::test
