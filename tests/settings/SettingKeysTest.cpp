// The table of the settings' keys: finding a key, the values a person may
// give one, and what loading makes of stored numbers.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>

#include "settings/Setting.h"
#include "settings/SettingKeys.h"

namespace tavlo {
namespace {

TEST(SettingKeys, EachKeyIsFoundByItsNameInAnyLetterCase) {
    for (const SettingKey& key : SettingKeys()) {
        std::string lower = key.name, upper = key.name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(SettingKeyFind(key.name), &key) << key.name;
        EXPECT_EQ(SettingKeyFind(lower), &key) << lower;
        EXPECT_EQ(SettingKeyFind(upper), &key) << upper;
    }
    EXPECT_EQ(SettingKeyFind("Colour"), nullptr);
    EXPECT_EQ(SettingKeyFind("LineSiz"), nullptr);
    EXPECT_EQ(SettingKeyFind("LineSizeX"), nullptr);
    EXPECT_EQ(SettingKeyFind(""), nullptr);
}

// The operation-settings window and --set take the line width by this one
// rule: a whole number that fits the field, a negative one being no folding.
TEST(SettingKeys, ALineWidthGivenByHandFollowsOneRule) {
    const SettingKey& key = *SettingKeyFind("LineSize");
    const struct {
        const char* given;
        std::optional<int16_t> width;
    } cases[] = {
        {"72", 72},     {"0", 0},     {"32767", 32767}, {"-1", 0}, {"-32768", 0}, {"32768", {}},
        {"-32769", {}}, {"0x10", {}}, {" 5", {}},       {"", {}},  {"7x", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        SettingRecord record;
        record.LineSize = 40;
        EXPECT_EQ(key.Put(record, c.given), c.width.has_value());
        EXPECT_EQ(record.LineSize, c.width.value_or(40));
    }
    EXPECT_EQ(key.Given(-5), 0);
    EXPECT_EQ(key.Given(80), 80);
    EXPECT_EQ(key.Given(40000), std::nullopt);
}

// Stored files rely on numbers being taken as they are; a key may instead
// have a value outside its range count as missing.
TEST(SettingKeys, StoredNumbersAreTakenAsTheyAreOrAsTheDefault) {
    const SettingKey asIs = *SettingKeyFind("LineSize");
    SettingKey defaulted = asIs;
    defaulted.range = SettingWithin(0, 3);
    defaulted.stored = SettingStored::Default;
    const struct {
        const char* stored;
        int16_t asIs, defaulted;
    } cases[] = {
        {"-5", -5, 9},         {"2", 2, 2},     {" +3 ", 3, 3}, {"4", 4, 9},
        {"-32768", -32768, 9}, {"32768", 9, 9}, {"abc", 9, 9},  {"", 9, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        SettingRecord record;
        record.LineSize = 9;
        asIs.Load(record, std::string(c.stored));
        EXPECT_EQ(record.LineSize, c.asIs);
        record.LineSize = 9;
        defaulted.Load(record, std::string(c.stored));
        EXPECT_EQ(record.LineSize, c.defaulted);
    }
    SettingRecord record;
    record.LineSize = 9;
    asIs.Load(record, std::nullopt);
    EXPECT_EQ(record.LineSize, 9);
}

}  // namespace
}  // namespace tavlo
