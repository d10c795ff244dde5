#include <gtest/gtest.h>

#include "platform/Cp932.h"
#include "platform/FileSys.h"
#include "tests/support/TestEnv.h"

namespace tavlo {
namespace {

TEST(Cp932, RoundTripsJapaneseAndHalfWidthKatakana) {
    struct {
        const char* text;
        const char* bytes;
    } rows[] = {
        {"あ", "\x82\xa0"},          {"ﾃｷｽﾄ", "\xc3\xb7\xbd\xc4"},
        {"表", "\x95\x5c"},  // trail byte 0x5C, the classic backslash trap
        {"①～", "\x87\x40\x81\x60"}, {"abc\\", "abc\\"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(Cp932Encode(r.text), r.bytes) << r.text;
        EXPECT_EQ(Cp932Decode(r.bytes), r.text) << r.text;
        EXPECT_EQ(Cp932Length(r.text), static_cast<int>(std::string(r.bytes).size()));
    }
}

TEST(Cp932, TextFileOutReplacesAnExistingReadOnlyFile) {
    std::string dir = test::FreshDir("cp932");
    std::string win = test::WinPath(dir + "/out.txt");
    test::WriteFile(dir + "/out.txt", "old contents that are longer");
    ASSERT_TRUE(AttrSet(win, kAttrReadOnly));
    EXPECT_EQ(TextFileOut(win, "調査結果\r\n"), 10);
    EXPECT_EQ(test::ReadFile(dir + "/out.txt"), "\x92\xb2\x8d\xb8\x8c\x8b\x89\xca\r\n");
    EXPECT_EQ(TextFileOut(test::WinPath(dir + "/missing/x.txt"), "x"), -1);
}

}  // namespace
}  // namespace tavlo
