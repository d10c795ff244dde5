#include "gaiji/GaijiLoad.h"

#include <string_view>

#include "engine/CodeArith.h"
#include "gaiji/GaijiTable.h"
#include "platform/BinFile.h"
#include "platform/Cp932.h"
#include "platform/FileSys.h"
#include "platform/PathEdge.h"
#include "platform/TextLines.h"
#include "settings/Setting.h"

namespace tavlo {
namespace {

// Entry positions are 16-bit; a table never grows past this.
constexpr size_t kMaxEntries = 32767;

enum class CodeForm { Sjis, Jis, Euc };

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

// True when `line` starts with `key` (ASCII, any letter case); `rest` is
// what follows it.
bool KeyLine(std::string_view line, std::string_view key, std::string_view& rest) {
    if (line.size() < key.size() || !EqualNoCase(line.substr(0, key.size()), key)) return false;
    rest = line.substr(key.size());
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The two bytes written as four hexadecimal digits at the start of the code
// field; false when they are not.
bool CodeFieldParse(std::string_view field, uint8_t& b1, uint8_t& b2) {
    if (field.size() < 4) return false;
    int d[4];
    for (int k = 0; k < 4; ++k) {
        d[k] = HexDigit(field[k]);
        if (d[k] < 0) return false;
    }
    b1 = static_cast<uint8_t>(d[0] << 4 | d[1]);
    b2 = static_cast<uint8_t>(d[2] << 4 | d[3]);
    return true;
}

// The Shift-JIS code after (lead, trail): trail 0x7F is skipped and trail
// 0xFC is followed by the next lead's 0x40. False when the code runs out.
bool CodeAdvance(uint8_t& lead, uint8_t& trail) {
    if (trail == 0x7E) {
        trail = 0x80;
    } else if (trail == 0xFC) {
        if (lead == 0xFF) return false;
        ++lead;
        trail = 0x40;
    } else {
        if (trail == 0xFF) return false;
        ++trail;
    }
    return true;
}

class Loader {
public:
    // Handles one decoded line; false ends the loading.
    bool Line(std::string_view line) {
        std::string_view rest;
        if (KeyLine(line, "Code=", rest)) {
            if (EqualNoCase(rest, "SJIS")) form_ = CodeForm::Sjis;
            if (EqualNoCase(rest, "JIS")) form_ = CodeForm::Jis;
            if (EqualNoCase(rest, "EUC")) form_ = CodeForm::Euc;
            return true;
        }
        if (KeyLine(line, "Punct=", rest)) {
            if (!rest.empty()) sep_ = rest;
            return true;
        }
        if (KeyLine(line, "Default=", rest)) {
            GaijiCodeTable[0].Replacement = Cp932Encode(std::string(rest));
            return true;
        }
        if (!line.empty() && line[0] == '/') return true;
        const size_t first = line.find(sep_);
        if (first == std::string_view::npos || first == 0) return true;
        return Mapping(line, first);
    }

private:
    bool Mapping(std::string_view line, size_t sepAt) {
        uint8_t lead = 0, trail = 0;
        if (!CodeFieldParse(line.substr(0, sepAt), lead, trail)) return false;
        if (form_ == CodeForm::Jis) {
            // A JIS code whose Shift-JIS form passes 0xFF is an error like
            // a code that runs past the last lead byte.
            if (!JisToSjisFits(lead, trail)) return false;
            JisToSjis(lead, trail, lead, trail);
        }
        if (form_ == CodeForm::Euc) {
            // 0x8E codes are half-width katakana, never gaiji: nothing to map.
            if (lead == 0x8E) return true;
            EucToSjis(lead, trail, lead, trail);
        }
        size_t from = sepAt + sep_.size();
        while (from <= line.size()) {
            size_t to = line.find(sep_, from);
            if (to == std::string_view::npos) to = line.size();
            const std::string_view field = line.substr(from, to - from);
            if (!field.empty()) {
                if (GaijiCodeTable.size() >= kMaxEntries) return false;
                GaijiCodeTable.push_back({lead, trail, Cp932Encode(std::string(field))});
            }
            if (to == line.size()) break;
            if (!CodeAdvance(lead, trail)) return false;
            from = to + sep_.size();
        }
        return true;
    }

    std::string sep_ = ",";
    CodeForm form_ = CodeForm::Jis;
};

}  // namespace

void GaijiTableParse(const std::string& bytes) {
    GaijiTableReset();
    Loader loader;
    for (std::string_view line : TextLinesSplit(bytes)) {
        if (!loader.Line(Cp932Decode(std::string(line)))) break;
    }
    GaijiTableSort();
}

std::string GaijiTableLoad() {
    GaijiTableReset();
    const std::string& path = Setting.GaijiTable;
    if (DirSearch(path, kAttrHidden | kAttrSystem | kAttrFolder).empty()) return "";
    BinFile file;
    if (!file.Open(path, BinFile::Mode::Read)) return "";
    const int64_t size = file.Length();
    if (size <= 0) return "";
    if (size > kDefinitionFileMax) {
        return "外字定義ﾌｧｲﾙ [" + PathShown(path) + "] は大きすぎるため読み込みませんでした";
    }
    // The whole file is read, also beyond the 32,767 bytes older versions of
    // the format could address, so no mapping is cut off.
    std::string bytes(static_cast<size_t>(size), '\0');
    const int64_t got = file.ReadAt(0, bytes.data(), size);
    if (got <= 0) return "";
    bytes.resize(static_cast<size_t>(got));
    file.Close();
    GaijiTableParse(bytes);
    return "";
}

}  // namespace tavlo
