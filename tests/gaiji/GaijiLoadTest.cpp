#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "gaiji/GaijiLoad.h"
#include "gaiji/GaijiTable.h"
#include "settings/Setting.h"
#include "tests/support/TestEnv.h"

namespace tavlo {
namespace {

const std::string kGeta = "\x81\xAC";  // "〓", the built-in default

class GaijiLoad : public ::testing::Test {
protected:
    void SetUp() override { saved_ = Setting.GaijiTable; }
    void TearDown() override {
        Setting.GaijiTable = saved_;
        GaijiTableReset();
    }
    // The replacement in force for a Shift-JIS code ("<default>" for entry 0).
    static std::string Lookup(int code) {
        const int16_t index =
            GaijiTableSearch(static_cast<uint8_t>(code >> 8), static_cast<uint8_t>(code & 0xFF));
        return index == 0 ? "<default>" : GaijiCodeTable[index].Replacement;
    }
    // Loads the definition file made of these lines, each ended with CR LF.
    static void LoadLines(const std::vector<std::string>& lines) {
        std::string text;
        for (const auto& l : lines) text += l + "\r\n";
        GaijiTableParse(text);
    }

private:
    std::string saved_;
};

TEST_F(GaijiLoad, CodeForms) {
    LoadLines({"7521,J"});  // JIS until the first Code= line
    EXPECT_EQ(Lookup(0xEB40), "J");
    LoadLines({"Code=SJIS", "7521,S"});
    EXPECT_EQ(Lookup(0x7521), "S");
    EXPECT_EQ(Lookup(0xEB40), "<default>");
    LoadLines({"code=euc", "F5A1,E", "CODE=nonsense", "F5A2,F", "Code=jis", "7523,G"});
    EXPECT_EQ(Lookup(0xEB40), "E");
    EXPECT_EQ(Lookup(0xEB41), "F");  // an unknown form name leaves EUC in force
    EXPECT_EQ(Lookup(0xEB42), "G");
    // Half-width katakana in EUC form are no gaiji; such a line maps nothing.
    LoadLines({"Code=EUC", "8EB1,K", "F5A1,E"});
    EXPECT_EQ(GaijiCodeTable.size(), 2u);
    EXPECT_EQ(Lookup(0xEB40), "E");
}

TEST_F(GaijiLoad, ReplacementFieldsFollowTheShiftJisOrder) {
    LoadLines({"Code=SJIS", "F040,A,B,,D", "F07E,X,Y", "F0FC,P,Q,", "F240,\x82\xA0\x82\xA2"});
    EXPECT_EQ(Lookup(0xF040), "A");
    EXPECT_EQ(Lookup(0xF041), "B");
    EXPECT_EQ(Lookup(0xF042), "<default>");  // empty field uses up its code
    EXPECT_EQ(Lookup(0xF043), "D");
    EXPECT_EQ(Lookup(0xF07E), "X");
    EXPECT_EQ(Lookup(0xF080), "Y");  // 0x7F is skipped
    EXPECT_EQ(Lookup(0xF0FC), "P");
    EXPECT_EQ(Lookup(0xF140), "Q");  // next lead byte
    EXPECT_EQ(Lookup(0xF240), "\x82\xA0\x82\xA2");
    EXPECT_EQ(GaijiCodeTable.size(), 9u);  // the trailing separator adds nothing
    // Characters after the fourth of the code field are ignored.
    LoadLines({"Code=SJIS", "F040 gaiji,Z"});
    EXPECT_EQ(Lookup(0xF040), "Z");
}

TEST_F(GaijiLoad, LinesThatAreNotMappings) {
    LoadLines({"Code=SJIS", ",F040,A", "F041", "/F042,C", "", "F043,D"});
    EXPECT_EQ(GaijiCodeTable.size(), 2u);
    EXPECT_EQ(Lookup(0xF043), "D");
    // A last line without a line end is not read.
    GaijiTableParse("Code=SJIS\r\nF040,A\r\nF041,B");
    EXPECT_EQ(Lookup(0xF040), "A");
    EXPECT_EQ(Lookup(0xF041), "<default>");
    // A file written on this host with LF alone reads as its CR LF twin.
    GaijiTableParse("Code=SJIS\nF040,A\nF041,B\r\nF042,C");
    EXPECT_EQ(Lookup(0xF040), "A");
    EXPECT_EQ(Lookup(0xF041), "B");
    EXPECT_EQ(Lookup(0xF042), "<default>");
}

TEST_F(GaijiLoad, DefaultReplacement) {
    LoadLines({"Default="});
    EXPECT_EQ(GaijiCodeTable[0].Replacement, "");
    LoadLines({"default=?"});
    EXPECT_EQ(GaijiCodeTable[0].Replacement, "?");
    LoadLines({"Default=\x81\x9A\x81\x9A"});  // two stars
    EXPECT_EQ(GaijiCodeTable[0].Replacement, "\x81\x9A\x81\x9A");
    LoadLines({"Code=SJIS"});
    EXPECT_EQ(GaijiCodeTable[0].Replacement, kGeta);
}

TEST_F(GaijiLoad, Separators) {
    LoadLines({"Code=SJIS", "Punct=\t", "F040\tA\tB", "Punct=", "F050\tC", "F060,D"});
    EXPECT_EQ(Lookup(0xF040), "A");
    EXPECT_EQ(Lookup(0xF041), "B");
    EXPECT_EQ(Lookup(0xF060), "<default>");  // the comma no longer separates
    EXPECT_EQ(Lookup(0xF050), "C");          // an empty Punct= keeps TAB
    LoadLines({"Code=SJIS", "Punct=::", "F040::A:B::C"});
    EXPECT_EQ(Lookup(0xF040), "A:B");
    EXPECT_EQ(Lookup(0xF041), "C");
    // The separator is found in characters, not bytes: the trail byte 0x5C of
    // "ソ" (0x83 0x5C) is no backslash.
    LoadLines({"Code=SJIS", "Punct=\\", "F040\\\x83\x5C\\X"});
    EXPECT_EQ(Lookup(0xF040), "\x83\x5C");
    EXPECT_EQ(Lookup(0xF041), "X");
}

TEST_F(GaijiLoad, RepeatsKeepTheFirst) {
    LoadLines(
        {"Code=SJIS", "F041,first", "F040,a", "F041,second", "F041,third", "F042,c", "0000,zero"});
    EXPECT_EQ(GaijiCodeTable.size(), 4u);
    EXPECT_EQ(Lookup(0xF041), "first");
    EXPECT_EQ(Lookup(0xF040), "a");
    EXPECT_EQ(Lookup(0xF042), "c");
    EXPECT_EQ(GaijiCodeTable[0].Replacement, kGeta);
}

TEST_F(GaijiLoad, ErrorsEndTheLoadingAndKeepWhatCameBefore) {
    LoadLines({"Code=SJIS", "F050,B", "F040,A", "XY40,bad", "F060,C"});
    EXPECT_EQ(Lookup(0xF040), "A");
    EXPECT_EQ(Lookup(0xF050), "B");
    EXPECT_EQ(Lookup(0xF060), "<default>");
    LoadLines({"Code=SJIS", "F04,short", "F060,C"});
    EXPECT_EQ(GaijiCodeTable.size(), 1u);
    // A code that would run past lead 0xFF.
    LoadLines({"Code=SJIS", "FFFC,A,B", "F060,C"});
    EXPECT_EQ(Lookup(0xFFFC), "A");
    EXPECT_EQ(Lookup(0xF060), "<default>");
    // JIS codes whose Shift-JIS lead (FF21) or trail (76C2, which would wrap
    // round to EB40) passes 0xFF end the loading as well.
    for (const char* bad : {"FF21,B", "76C2,B"}) {
        LoadLines({"7521,A", bad, "7522,C"});
        EXPECT_EQ(Lookup(0xEB40), "A") << bad;
        EXPECT_EQ(Lookup(0xEB41), "<default>") << bad;
        EXPECT_EQ(GaijiCodeTable.size(), 2u) << bad;
    }
    // JIS codes outside 0x21-0x7E that still fit are converted as they are.
    LoadLines({"0021,low", "7522,C"});
    EXPECT_EQ(Lookup(0x709F), "low");
    EXPECT_EQ(Lookup(0xEB41), "C");
}

TEST_F(GaijiLoad, FromFile) {
    const std::string dir = test::FreshDir("gaiji");
    Setting.GaijiTable = test::WinPath(dir + "/GaiTbl.txt");
    GaijiCodeTable.push_back({0xF0, 0x40, "stale"});
    GaijiTableLoad();  // no file: the default entry alone
    EXPECT_EQ(GaijiCodeTable.size(), 1u);
    EXPECT_EQ(GaijiCodeTable[0].Replacement, kGeta);

    test::WriteFile(dir + "/GaiTbl.txt", "");
    GaijiTableLoad();
    EXPECT_EQ(GaijiCodeTable.size(), 1u);

    // Larger than the 32,767 bytes old versions could address: read whole.
    std::string text = "Code=SJIS\r\nF040,A\r\n/" + std::string(40000, 'x') + "\r\nF041,B\r\n";
    test::WriteFile(dir + "/GaiTbl.txt", text);
    GaijiTableLoad();
    EXPECT_EQ(Lookup(0xF040), "A");
    EXPECT_EQ(Lookup(0xF041), "B");

    // Hidden files are found as well.
    Setting.GaijiTable = test::WinPath(dir + "/.hidden.txt");
    test::WriteFile(dir + "/.hidden.txt", "Default=?\r\n");
    GaijiTableLoad();
    EXPECT_EQ(GaijiCodeTable[0].Replacement, "?");
}

// A definition file of gigabytes (sparse) is not read into memory: it is
// named, and the program goes on with no gaiji table.
TEST_F(GaijiLoad, AHugeDefinitionFileIsRefusedByName) {
    const std::string path = test::FreshDir("huge-gaiji") + "/GaiTbl.txt";
    test::WriteFile(path, "Code=SJIS\r\nEB40,X\r\n");
    ASSERT_EQ(truncate(path.c_str(), int64_t{1} << 30), 0);
    Setting.GaijiTable = test::WinPath(path);
    EXPECT_EQ(GaijiTableLoad(), "外字定義ﾌｧｲﾙ [" + path + "] は大きすぎるため読み込みませんでした");
    EXPECT_EQ(Lookup(0xEB40), "<default>");
    ASSERT_EQ(truncate(path.c_str(), 20), 0);
    EXPECT_EQ(GaijiTableLoad(), "");
    EXPECT_EQ(Lookup(0xEB40), "X");
}

}  // namespace
}  // namespace tavlo
