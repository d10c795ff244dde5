// The extension definition file ("SfxTbl.txt") on arbitrary bytes.
//   - The table read from the bytes, written as the program writes the file
//     and read again, is the same table: as many entries, and equal fields
//     apart from characters code page 932 has no code for (written as "?").
//     Fields that hold a TAB (possible only after a "Punct=" line) cannot
//     survive the TAB-separated writing, so such tables keep only the count.
//   - The program's own file functions agree: loading the bytes from the
//     program folder gives the table read from memory, saving it writes
//     the text above, and the backup copies the saved file.
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/Cp932.h"
#include "suffix/SuffixFile.h"
#include "suffix/SuffixTable.h"

using namespace tavlo;

namespace {

// The table as it comes back from code page 932 bytes.
SuffixTable Encodable(SuffixTable table) {
    for (SuffixEntry& e : table) {
        for (std::string* f : {&e.Suffix, &e.Type, &e.Creator, &e.Description})
            *f = Cp932Decode(Cp932Encode(*f));
    }
    return table;
}

bool HasTab(const SuffixTable& table) {
    for (const SuffixEntry& e : table) {
        for (const std::string* f : {&e.Suffix, &e.Type, &e.Creator, &e.Description})
            if (f->find('\t') != std::string::npos) return true;
    }
    return false;
}

// The header line's date: the saved file's only part that changes by itself.
std::string DateCut(const std::string& bytes) {
    const size_t second = bytes.find("\r\n") + 2;
    const size_t end = bytes.find("\r\n", second);
    return bytes.substr(0, second) + bytes.substr(end);
}

void FileCheck(const std::string& bytes, const SuffixTable& parsed, const std::string& text) {
    const std::string file = fuzz::ProgramFolder() + "/SfxTbl.txt";
    fuzz::FileWrite(file, bytes);
    SuffixTable loaded{{"left", "over", "", ""}};
    SuffixTableLoad(loaded);
    FUZZ_CHECK(loaded == parsed);

    SuffixTableCurrent = parsed;
    FUZZ_CHECK(SuffixTableSave().empty());
    const std::string saved = fuzz::FileRead(file);
    FUZZ_CHECK(DateCut(saved) == DateCut(Cp932Encode(text)));
    SuffixTableBackup();
    FUZZ_CHECK(fuzz::FileRead(fuzz::ProgramFolder() + "/SfxTbl.old") == saved);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnvironmentInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    SuffixTable parsed{{"left", "over", "", ""}};
    SuffixTableParse(bytes, parsed);
    FUZZ_CHECK(parsed.size() <= size_t(SuffixTableMaxCount));

    const std::string text = SuffixTableText(parsed, "2000/01/01");
    SuffixTable again;
    SuffixTableParse(Cp932Encode(text), again);
    FUZZ_CHECK(again.size() == parsed.size());
    if (!HasTab(parsed)) FUZZ_CHECK(again == Encodable(parsed));

    FileCheck(bytes, parsed, text);
    return 0;
}
