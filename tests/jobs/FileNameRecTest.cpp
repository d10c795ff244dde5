#include <gtest/gtest.h>

#include "jobs/FileNameRec.h"
#include "settings/Setting.h"
#include "suffix/SuffixTable.h"

namespace tavlo {
namespace {

class FileNameRecTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Setting;
        Setting.ConvMode = 0x000C;
        Setting.FileMode = 0x0075;
        Setting.FNCChar = "_";
        SuffixTableCurrent = {{"txt", "TEXT", "ttxt", ""}, {"", "TEXT", "CWIE", ""}};
    }
    void TearDown() override {
        Setting = saved_;
        SuffixTableCurrent.clear();
    }
    SettingRecord saved_;
};

struct NameCase {
    const char* name;
    bool byText;  // ConvFNChar
    const char* fnc;
    const char* expect;
};

TEST_F(FileNameRecTest, DisallowedCharacters) {
    const NameCase cases[] = {
        {"Budget 3/97", false, "_", "Budget 3／97"},
        {"Budget 3/97", true, "_", "Budget 3_97"},
        {"Budget 3/97", true, "", "Budget 397"},
        {"a\\b:c*d?e\"f<g>h|i", false, "_", "a＼b：c＊d？e＂f＜g＞h｜i"},
        {"a\\b:c*d?e\"f<g>h|i", true, "--", "a--b--c--d--e--f--g--h--i"},
        {"tab\there", false, "_", "tab＿here"},
        {"bell\x07", true, "#", "bell#"},
        {"  lead and trail  ", false, "_", "lead and trail"},
        {"日本語のﾌｧｲﾙ", false, "_", "日本語のﾌｧｲﾙ"},
        {"   ", false, "_", ""},
        {"", false, "_", ""},
        {"??", true, "", ""},
        {"?? ", true, " ", ""},
    };
    for (const NameCase& c : cases) {
        Setting.ConvMode = int16_t(c.byText ? 0x000E : 0x000C);
        Setting.FNCChar = c.fnc;
        EXPECT_EQ(FileNameRec(c.name, "TEXT", "CWIE"), c.expect) << c.name;
    }
}

TEST_F(FileNameRecTest, NamesThatWouldLeaveTheOutputFolderGiveNothing) {
    EXPECT_EQ(FileNameRec("..", "TEXT", "CWIE"), "");
    EXPECT_EQ(FileNameRec(" . ", "TEXT", "CWIE"), "");
    // Three dots or more name a file like any other.
    EXPECT_EQ(FileNameRec("...", "TEXT", "CWIE"), "...");
    EXPECT_EQ(FileNameRec("....", "TEXT", "ttxt"), ".....txt");
    EXPECT_EQ(FileNameRec("..a", "TEXT", "CWIE"), "..a");
    Setting.ConvMode = 0x000E;
    Setting.FNCChar = "\\";
    EXPECT_EQ(FileNameRec("a/../../x", "TEXT", "CWIE"), "");
    Setting.FNCChar = "";
    EXPECT_EQ(FileNameRec("/..", "TEXT", "CWIE"), "");
    // A replacement text that a file name cannot hold either ("|" passes the
    // settings window) gives no name rather than one the program cannot open.
    Setting.FNCChar = "|";
    EXPECT_EQ(FileNameRec("a:b", "TEXT", "CWIE"), "");
    // A type with a separator is made legal like the name: no way out of the folder.
    Setting.ConvMode = 0x000C;
    EXPECT_EQ(FileNameRec("memo", "T/..", "x"), "memo(x).T／..");
}

// The type, creator and table extension join the name and are made legal the
// same way: "????" is a common type and creator, and the name must be one the
// program can open again.
TEST_F(FileNameRecTest, TypeCreatorAndExtensionAreMadeLegalAsTheNameIs) {
    struct Row {
        const char* type;
        const char* creator;
        bool byText;
        const char* expect;
    };
    const Row rows[] = {
        {"????", "????", false, "memo(？？？？).？？？？"},
        {"????", "????", true, "memo(____).____"},
        {"a<b>", "c:|d", false, "memo(c：｜d).a＜b＞"},
        {"T\\x\x01", "\"*\"", true, "memo(___).T_x_"},
    };
    for (const Row& r : rows) {
        Setting.ConvMode = int16_t(r.byText ? 0x000E : 0x000C);
        EXPECT_EQ(FileNameRec("memo", r.type, r.creator), r.expect) << r.type;
    }
    Setting.ConvMode = 0x000C;
    SuffixTableCurrent = {{"t?t", "", "", ""}};
    EXPECT_EQ(FileNameRec("memo", "TEXT", "ttxt"), "memo.t？t");
    EXPECT_EQ(FileNameRec("memo.t？t", "TEXT", "ttxt"), "memo.t？t");
}

struct SuffixCase {
    const char* name;
    const char* type;
    const char* creator;
    bool autoSfx;
    const char* expect;
};

TEST_F(FileNameRecTest, Extensions) {
    const SuffixCase cases[] = {
        {"notes", "TEXT", "ttxt", false, "notes.txt"},
        {"notes.txt", "TEXT", "ttxt", false, "notes.txt"},
        {"NOTES.TXT", "TEXT", "ttxt", false, "NOTES.TXT"},
        {"notes.doc", "TEXT", "ttxt", false, "notes.doc.txt"},
        {"notestxt", "TEXT", "ttxt", false, "notestxt.txt"},
        {"main.c", "TEXT", "CWIE", true, "main.c"},  // entry without extension
        {"memo", "TEXT", "R*ch", true, "memo(R＊ch).TEXT"},
        {"memo", "TEXT", "R*ch", false, "memo"},
        {"memo", "PDF ", " CARO", true, "memo(CARO).PDF"},
    };
    for (const SuffixCase& c : cases) {
        Setting.FileMode = int16_t(c.autoSfx ? 0x0075 : 0x0035);
        EXPECT_EQ(FileNameRec(c.name, c.type, c.creator), c.expect) << c.name;
    }
}

TEST_F(FileNameRecTest, LengthLimitIsCheckedBeforeTheExtension) {
    const std::string n255(255, 'a');
    EXPECT_EQ(FileNameRec(n255, "TEXT", "ttxt"), n255 + ".txt");
    EXPECT_EQ(FileNameRec(n255 + "a", "TEXT", "ttxt"), "");
    // Bytes of code page 932, not of UTF-8: 127 kanji are 254 bytes.
    std::string kanji;
    for (int i = 0; i < 127; ++i) kanji += "漢";
    EXPECT_EQ(FileNameRec(kanji + "a", "x", "y"), kanji + "a(y).x");
    EXPECT_EQ(FileNameRec(kanji + "漢", "x", "y"), "");
}

std::string Times(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Names are edited by characters and measured in code page 932 bytes, never
// in UTF-8 bytes: a kanji whose second byte is 0x5C (a backslash) is no separator,
// and half-width katakana count one byte each.
TEST_F(FileNameRecTest, CodePage932Names) {
    struct Row {
        std::string name, type, creator, expect;
    };
    const Row rows[] = {
        {"表示ソフト能力", "TEXT", "ttxt", "表示ソフト能力.txt"},
        {"ﾃｷｽﾄ/表", "TEXT", "ttxt", "ﾃｷｽﾄ／表.txt"},
        {Times("ｱ", 255), "TEXT", "ttxt", Times("ｱ", 255) + ".txt"},
        {Times("ｱ", 256), "TEXT", "ttxt", ""},
        {Times("ｱ", 254) + "表", "TEXT", "ttxt", ""},
        {Times("ｱ", 253) + "表", "TEXT", "ttxt", Times("ｱ", 253) + "表.txt"},
        {"memo", "ﾃｽﾄ", "表", "memo(表).ﾃｽﾄ"},  // no entry: FileAutoSfx
    };
    for (const Row& r : rows) {
        EXPECT_EQ(FileNameRec(r.name, r.type, r.creator), r.expect) << r.name;
    }
}

}  // namespace
}  // namespace tavlo
