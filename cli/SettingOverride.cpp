/*
 * Applies one --set pair to the global Setting record: the key is looked up in the settings table,
 * a path value is brought into the program's form, and the key's own Put checks and stores it.
 */
#include "cli/SettingOverride.h"

#include "platform/DriveMap.h"
#include "settings/Setting.h"
#include "settings/SettingKeys.h"

namespace tavlo::cli {

namespace {

// A program path from a native or Windows-style one.
std::string ProgramPath(const std::string& value) {
    // Values such as "C:\work" or "\\server\share" are already in Windows form and stay as they
    // are.
    if (value.find(":\\") != std::string::npos || value.starts_with("\\\\")) return value;
    return WinPathGet(value);
}

}  // namespace

std::string SettingOverride(const std::string& key, const std::string& value) {
    const SettingKey* k = SettingKeyFind(key);
    if (!k) return "不明な設定名です: " + key + " (使える設定名: " + SettingOverrideKeys() + ")";
    // An empty path skips the conversion and reaches Put as an empty value.
    const bool path = k->kind == SettingKind::Path && !value.empty();
    if (k->Put(Setting, path ? ProgramPath(value) : value)) return "";
    return std::string("設定 ") + k->name + " の値が不正です: \"" + value + "\" (" + k->rule + ")";
}

std::string SettingOverrideKeys(bool flagWordsOnly) {
    std::string names;
    for (const SettingKey& k : SettingKeys())
        if (!flagWordsOnly || k.kind == SettingKind::Flags)
            names += (names.empty() ? "" : ", ") + std::string(k.name);
    return names;
}

}  // namespace tavlo::cli
