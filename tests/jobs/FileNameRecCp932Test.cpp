// Output naming measures and edits Macintosh names by characters and code
// page 932 bytes, never by UTF-8 bytes: a kanji whose second byte is 0x5C
// ("\") is no separator, and half-width katakana count one byte each.
#include <gtest/gtest.h>

#include "jobs/FileNameRec.h"
#include "settings/Setting.h"
#include "suffix/SuffixTable.h"

namespace tavlo {
namespace {

class FileNameRecCp932Test : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Setting;
        Setting.ConvMode = 0x000C;
        Setting.FileMode = 0x0075;
        Setting.FNCChar = "_";
        SuffixTableDefault(SuffixTableCurrent);
    }
    void TearDown() override {
        Setting = saved_;
        SuffixTableCurrent.clear();
    }
    SettingRecord saved_;
};

std::string Times(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST_F(FileNameRecCp932Test, Table) {
    struct Row {
        std::string name, type, creator, expect;
    };
    const Row rows[] = {
        {"表示ソフト能力", "TEXT", "ttxt", "表示ソフト能力.txt"},  // 0x5C second bytes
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
