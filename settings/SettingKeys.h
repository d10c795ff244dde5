#pragma once
// The keys of the Setting record, each once: its field, the form of its
// value, its default, the values a person may give it and the line that
// describes it. The store loads and saves the record key by key from here,
// and tavlo-cli's --set and --help take their keys from here as well, so a
// new key is a field of the record and one entry of the table.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "settings/Setting.h"

namespace tavlo {

enum class SettingKind : uint8_t {
    Number,   // a whole number in decimal
    Flags,    // a flag word: decimal or 0x-hexadecimal from 0 to 0xFFFF, kept as its 16-bit pattern
    Text,     // any text, also an empty one
    Path,     // a file's path in Windows form, never empty
    Version,  // a version text such as 2.9
};

// The numbers a person may give a key (--set): those outside [low, high]
// and those in [gapLow, gapHigh] are refused, one below `floor` becomes
// `floor`.
struct SettingRange {
    int64_t low = 0;
    int64_t high = 0;
    int64_t gapLow = 1;
    int64_t gapHigh = 0;
    int64_t floor = INT64_MIN;

    constexpr SettingRange Without(int64_t from, int64_t to) const {
        SettingRange r = *this;
        r.gapLow = from;
        r.gapHigh = to;
        return r;
    }
    constexpr SettingRange RaisedTo(int64_t least) const {
        SettingRange r = *this;
        r.floor = least;
        return r;
    }
};

constexpr SettingRange SettingWithin(int64_t low, int64_t high) {
    return SettingRange{low, high};
}

// What loading makes of a stored number that fits the field but lies
// outside the key's range.
enum class SettingStored : uint8_t {
    AsIs,  // taken as it is (the settings windows keep the range when the user edits)
    // The default, as for a missing or unreadable value; saved only when it
    // differs from the default or the file holds the key already.
    Default,
};

using SettingField =
    std::variant<int16_t SettingRecord::*, int32_t SettingRecord::*, std::string SettingRecord::*>;

struct SettingKey {
    const char* name;  // in the store and for --set
    SettingKind kind;
    SettingField field;
    int64_t number;    // the default of a number
    const char* text;  // the default of a text
    SettingRange range;
    SettingStored stored;
    const char* rule;  // the values --set takes, in words
    const char* help;  // what --help says of the key; lines separated by "\n"

    void Reset(SettingRecord& record) const;
    // The field as the store keeps it: decimal numbers, texts as they are.
    std::string StoredText(const SettingRecord& record) const;
    // Takes the stored text (nullopt when the key is missing); a value that
    // is missing or not a number fitting the field leaves the field as it is.
    void Load(SettingRecord& record, const std::optional<std::string>& value) const;
    // Takes a value a person gave (a path already in Windows form); false,
    // with the record unchanged, when the key's rule refuses it.
    bool Put(SettingRecord& record, const std::string& value) const;
    // What a number a person gave becomes by the key's range, or nullopt when
    // the range refuses it.
    std::optional<int64_t> Given(int64_t number) const;
};

// A stored number: decimal text, with blanks around it and a "+" allowed as
// in a hand-edited file; nullopt when it is not a whole number in [low, high].
std::optional<int64_t> SettingStoredNumber(const std::string& text, int64_t low, int64_t high);

// Every key, in the order --help lists them.
std::span<const SettingKey> SettingKeys();
// The key of that name (letter case ignored), or nullptr.
const SettingKey* SettingKeyFind(std::string_view name);

}  // namespace tavlo
