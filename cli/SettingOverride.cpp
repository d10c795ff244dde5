#include "cli/SettingOverride.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/DriveMap.h"
#include "settings/Setting.h"

namespace tavlo::cli {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// A whole number in [lo, hi]; hexadecimal with "0x" when `hexAllowed`.
std::optional<int64_t> Number(const std::string& text, int64_t lo, int64_t hi, bool hexAllowed) {
    int base = 10;
    std::string digits = text;
    if (hexAllowed && (digits.starts_with("0x") || digits.starts_with("0X"))) {
        digits = digits.substr(2);
        base = 16;
    }
    if (digits.empty()) return std::nullopt;
    int64_t n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n, base);
    if (ec != std::errc() || end != digits.data() + digits.size() || n < lo || n > hi)
        return std::nullopt;
    return n;
}

// A program path from a native or Windows-style one.
std::string ProgramPath(const std::string& value) {
    if (value.find(":\\") != std::string::npos || value.starts_with("\\\\")) return value;
    return WinPathGet(value);
}

struct Key {
    const char* name;
    const char* rule;  // shown when the value is refused
    std::function<bool(const std::string&)> set;
};

// A whole-number field in [lo, hi]; flag words also take 0x-hexadecimal and
// are stored as the 16-bit pattern.
template <typename T>
std::function<bool(const std::string&)> NumberField(T& field, int64_t lo, int64_t hi,
                                                    bool flagWord = false) {
    return [&field, lo, hi, flagWord](const std::string& v) {
        const auto n = Number(v, lo, hi, flagWord);
        if (n) field = static_cast<T>(flagWord ? static_cast<T>(static_cast<uint16_t>(*n)) : *n);
        return n.has_value();
    };
}

constexpr const char* kFlagRule = "0 から 65535 (0xFFFF) までのフラグ値";

const std::vector<Key>& Keys() {
    static const std::vector<Key> keys = {
        {"ChkSize", "0 (全体) または 100 以上の整数",
         [](const std::string& v) {
             // The detail-settings window refuses 1 to 99 bytes as well.
             const auto n = Number(v, 0, INT32_MAX, false);
             if (!n || (*n >= 1 && *n <= 99)) return false;
             Setting.ChkSize = static_cast<int32_t>(*n);
             return true;
         }},
        {"BinRate", "0 から 100 までの整数", NumberField(Setting.BinRate, 0, 100)},
        {"ExecMode", kFlagRule, NumberField(Setting.ExecMode, 0, 0xFFFF, true)},
        {"FileMode", kFlagRule, NumberField(Setting.FileMode, 0, 0xFFFF, true)},
        {"ConvMode", kFlagRule, NumberField(Setting.ConvMode, 0, 0xFFFF, true)},
        {"LineSize", "0 (折り返さない) から 32767 までの整数",
         NumberField(Setting.LineSize, 0, INT16_MAX)},
        {"FNCChar", "任意の文字列 (空でもよい)",
         [](const std::string& v) {
             Setting.FNCChar = v;
             return true;
         }},
        {"GaijiTable", "外字定義ファイルのパス",
         [](const std::string& v) {
             const std::string path = v.empty() ? "" : ProgramPath(v);
             if (path.empty()) return false;
             Setting.GaijiTable = path;
             return true;
         }},
        {"SfxSetWidth", "0 以上の整数", NumberField(Setting.SfxSetWidth, 0, INT32_MAX)},
        {"SfxSetHeight", "0 以上の整数", NumberField(Setting.SfxSetHeight, 0, INT32_MAX)},
        {"Version", "2.9 のような版の数値",
         [](const std::string& v) {
             // Saving compares it with this program's version as a number.
             const size_t dot = v.find('.');
             const std::string major = v.substr(0, dot);
             const std::string minor = dot == std::string::npos ? "0" : v.substr(dot + 1);
             if (!Number(major, 0, INT32_MAX, false) || !Number(minor, 0, INT32_MAX, false))
                 return false;
             Setting.Version = v;
             return true;
         }},
    };
    return keys;
}

}  // namespace

std::string SettingOverride(const std::string& key, const std::string& value) {
    const std::string wanted = Lower(key);
    for (const Key& k : Keys()) {
        if (Lower(k.name) != wanted) continue;
        if (k.set(value)) return "";
        return std::string("設定 ") + k.name + " の値が不正です: \"" + value + "\" (" + k.rule +
               ")";
    }
    return "不明な設定名です: " + key + " (使える設定名: " + SettingOverrideKeys() + ")";
}

const char* SettingOverrideKeys() {
    return "ChkSize, BinRate, ExecMode, FileMode, ConvMode, LineSize, FNCChar, GaijiTable, "
           "SfxSetWidth, SfxSetHeight, Version";
}

}  // namespace tavlo::cli
