// The version window's handlers, and reading the numbers people type into
// the settings windows.
#include <gtest/gtest.h>

#include "settings/VersionController.h"
#include "settings/WholeNumber.h"
#include "tests/settings/FakeViews.h"

namespace tavlo {
namespace {

// Checks that Form_Load fills in the texts and holds the window on the screen, with left -500
// becoming 0 and top 11000 becoming 7520, and that cmdExit_Click after CloseRequest adds no second
// closing.
TEST(VersionController, NamesTheProgramAndItsVersionBesideItsOpenerAndCloses) {
    test::FakeVersionView v;
    v.Owner = {-500, 11000, 6000, 4000};
    VersionController f(v);
    f.Form_Load();
    EXPECT_EQ(v.Shown, (VersionControls{"Tavlo for 32bit-Windows", "Version 2.9"}));
    EXPECT_EQ(v.Frame.left, 0);
    EXPECT_EQ(v.Frame.top, 11520 - 4000);
    f.CloseRequest();
    f.cmdExit_Click();
    EXPECT_EQ(v.Closes, std::vector<bool>{true});
}

// Blanks are skipped only at the ends, so "- 1" fails. Both limits are inclusive: 32767 passes and
// 32768 does not. A cut-off UTF-8 character or more digits than 64 bits hold must also give no
// value.
TEST(WholeNumberRead, TakesWholeNumbersAsTypedHalfOrFullWidth) {
    struct Case {
        const char* text;
        std::optional<int64_t> value;
    } cases[] = {
        {"0", 0},        {"-5", -5},    {"+8", 8},        {"  12  ", 12},
        {"１２３", 123}, {"－４", -4},  {"＋４", 4},      {"\u3000９\u3000", 9},
        {"−7", -7},      {"007", 7},    {"32767", 32767}, {"-32768", -32768},
        {"", {}},        {"   ", {}},   {"-", {}},        {"+", {}},
        {"1 2", {}},     {"1,000", {}}, {"1.0", {}},      {"12a", {}},
        {"0x1F", {}},    {"+-1", {}},   {"- 1", {}},      {"32768", {}},
        {"-32769", {}},  {"Ⅳ", {}},     {"\xEF\xBC", {}}, {"99999999999999999999", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WholeNumberRead(c.text, INT16_MIN, INT16_MAX), c.value);
    }
}

}  // namespace
}  // namespace tavlo
