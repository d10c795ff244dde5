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

const std::vector<Key>& Keys() {
    static const std::vector<Key> keys = {
        {"ChkSize", "0 (全体) または 100 以上の整数",
         [](const std::string& v) {
             const auto n = Number(v, 0, INT32_MAX, false);
             if (!n || (*n >= 1 && *n <= 99)) return false;
             Setting.ChkSize = static_cast<int32_t>(*n);
             return true;
         }},
        {"BinRate", "0 から 100 までの整数",
         [](const std::string& v) {
             const auto n = Number(v, 0, 100, false);
             if (n) Setting.BinRate = static_cast<int16_t>(*n);
             return n.has_value();
         }},
        {"ExecMode", "0 から 65535 (0xFFFF) までのフラグ値",
         [](const std::string& v) {
             const auto n = Number(v, 0, 0xFFFF, true);
             if (n) Setting.ExecMode = static_cast<int16_t>(static_cast<uint16_t>(*n));
             return n.has_value();
         }},
        {"FileMode", "0 から 65535 (0xFFFF) までのフラグ値",
         [](const std::string& v) {
             const auto n = Number(v, 0, 0xFFFF, true);
             if (n) Setting.FileMode = static_cast<int16_t>(static_cast<uint16_t>(*n));
             return n.has_value();
         }},
        {"ConvMode", "0 から 65535 (0xFFFF) までのフラグ値",
         [](const std::string& v) {
             const auto n = Number(v, 0, 0xFFFF, true);
             if (n) Setting.ConvMode = static_cast<int16_t>(static_cast<uint16_t>(*n));
             return n.has_value();
         }},
        {"LineSize", "0 (折り返さない) から 32767 までの整数",
         [](const std::string& v) {
             const auto n = Number(v, 0, INT16_MAX, false);
             if (n) Setting.LineSize = static_cast<int16_t>(*n);
             return n.has_value();
         }},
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
        {"SfxSetWidth", "0 以上の整数",
         [](const std::string& v) {
             const auto n = Number(v, 0, INT32_MAX, false);
             if (n) Setting.SfxSetWidth = static_cast<int32_t>(*n);
             return n.has_value();
         }},
        {"SfxSetHeight", "0 以上の整数",
         [](const std::string& v) {
             const auto n = Number(v, 0, INT32_MAX, false);
             if (n) Setting.SfxSetHeight = static_cast<int32_t>(*n);
             return n.has_value();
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
           "SfxSetWidth, "
           "SfxSetHeight";
}

}  // namespace tavlo::cli
