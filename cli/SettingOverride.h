#pragma once
// --set KEY=VALUE: changes one field of the Setting record for this run.
#include <string>

namespace tavlo::cli {

// Sets the field named `key` (letter case ignored) from `value` by the key's
// rule (settings/SettingKeys.h): numbers are decimal or, for the flag words,
// also 0x-prefixed hexadecimal; paths may be native or Windows-style.
// Returns "" or the message that explains why the key or the value is
// refused; the record is then unchanged.
std::string SettingOverride(const std::string& key, const std::string& value);

// The keys SettingOverride knows (or only the flag words, which also take
// hexadecimal), for the help text.
std::string SettingOverrideKeys(bool flagWordsOnly = false);

}  // namespace tavlo::cli
