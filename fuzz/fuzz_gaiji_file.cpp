// The gaiji definition file on arbitrary bytes.
//   - The table is entry 0, the default (code 00 00), followed by mappings
//     in strictly ascending code order, each with a non-empty replacement,
//     and never more than 32,767 entries; the lookup finds every listed code
//     at its own position and gives 0 for codes not listed.
//   - The table written back as a definition file of its own ("Code=SJIS",
//     a separator that no replacement holds, "Default=", one mapping line
//     per entry) reads as the very same table.
//   - Loading the bytes from a file named by the GaijiTable setting gives
//     the table read from memory.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "gaiji/GaijiLoad.h"
#include "gaiji/GaijiTable.h"
#include "platform/Cp932.h"
#include "platform/DriveMap.h"
#include "settings/Setting.h"

using namespace tavlo;

namespace {

using Table = std::vector<GaijiEntry>;

bool Same(const Table& a, const Table& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].Lead != b[i].Lead || a[i].Trail != b[i].Trail ||
            a[i].Replacement != b[i].Replacement)
            return false;
    }
    return true;
}

int Code(const GaijiEntry& e) {
    return e.Lead << 8 | e.Trail;
}

void ShapeCheck(const Table& table, const std::string& bytes) {
    FUZZ_CHECK(!table.empty() && table.size() <= 32767);
    FUZZ_CHECK(Code(table[0]) == 0);
    for (size_t i = 1; i < table.size(); ++i) {
        FUZZ_CHECK(Code(table[i]) > Code(table[i - 1]));
        FUZZ_CHECK(!table[i].Replacement.empty());
        FUZZ_CHECK(GaijiTableSearch(table[i].Lead, table[i].Trail) == int16_t(i));
    }
    // Codes taken from the input: listed ones are found, others give 0.
    for (size_t k = 0; k + 1 < bytes.size() && k < 64; k += 2) {
        const auto lead = static_cast<uint8_t>(bytes[k]);
        const auto trail = static_cast<uint8_t>(bytes[k + 1]);
        const int16_t at = GaijiTableSearch(lead, trail);
        FUZZ_CHECK(at >= 0 && size_t(at) < table.size());
        if (at > 0) {
            FUZZ_CHECK(table[size_t(at)].Lead == lead && table[size_t(at)].Trail == trail);
        } else {
            for (size_t i = 1; i < table.size(); ++i)
                FUZZ_CHECK(table[i].Lead != lead || table[i].Trail != trail);
        }
    }
}

// A definition file that lists the table exactly.
std::string Written(const Table& table) {
    std::vector<std::string> texts;
    for (size_t i = 1; i < table.size(); ++i) texts.push_back(Cp932Decode(table[i].Replacement));
    std::string sep = ",";
    for (bool clash = true; clash;) {
        clash = false;
        for (const std::string& t : texts) clash = clash || t.find(sep) != std::string::npos;
        if (clash) sep += ',';
    }
    std::string file =
        "Code=SJIS\r\nPunct=" + sep + "\r\nDefault=" + Cp932Decode(table[0].Replacement) + "\r\n";
    for (size_t i = 1; i < table.size(); ++i) {
        char code[8];
        snprintf(code, sizeof code, "%02X%02X", table[i].Lead, table[i].Trail);
        file += code + sep + texts[i - 1] + "\r\n";
    }
    return Cp932Encode(file);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnvironmentInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    GaijiTableParse(bytes);
    const Table parsed = GaijiCodeTable;
    ShapeCheck(parsed, bytes);

    GaijiTableParse(Written(parsed));
    FUZZ_CHECK(Same(GaijiCodeTable, parsed));

    const std::string file = fuzz::Root() + "/tmp/GaiTbl.txt";
    fuzz::FileWrite(file, bytes);
    Setting.GaijiTable = WinPathGet(file);
    GaijiTableLoad();
    FUZZ_CHECK(Same(GaijiCodeTable, parsed));
    return 0;
}
