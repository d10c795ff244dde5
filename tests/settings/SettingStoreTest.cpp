/*
 * Runs SettingLoad and SettingSave against a real ini file, which the fixture fills and inspects
 * through a QSettings object of its own. A test seeds stored values with Put, loads them into the
 * global Setting and the fake window, changes Setting, saves, and reads the file back with Get.
 * The fixture empties the file before each test but does not reset Setting, so tests that depend
 * on its values call SettingLoad first. The last tests make the file unwritable, too small or
 * malformed to see what a failed or difficult save reports and leaves behind.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QSettings>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/ProgramDir.h"
#include "settings/Setting.h"
#include "settings/SettingStore.h"

namespace tavlo {
namespace {

// Keeps the window position in memory. The odd start values 1 and 2 make it visible whether
// loading moved the window.
class FakeWindow : public WindowPlacement {
public:
    int32_t WindowLeft() const override { return left; }
    int32_t WindowTop() const override { return top; }
    int32_t WindowWidth() const override { return 6000; }
    int32_t WindowHeight() const override { return 3000; }
    void WindowMove(int32_t l, int32_t t) override { left = l, top = t; }
    int32_t ScreenWidth() const override { return 20000; }
    int32_t ScreenHeight() const override { return 15000; }
    int32_t left = 1, top = 2;
};

using Stored = std::map<std::string, std::string>;

// Reads the raw bytes past QSettings, so that two states of the file can be compared exactly. A
// file that cannot be opened gives an empty string, so a caller has to check that its reference
// text is not empty.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SettingStoreTest : public ::testing::Test {
protected:
    // The scope and both names must select the same file that the store uses; otherwise Put and
    // Get would work on a file the tested code never sees.
    QSettings ini{QSettings::IniFormat, QSettings::UserScope, "Tavlo", "Tavlo"};
    void SetUp() override { Put({}); }
    void Put(const Stored& values) {
        ini.clear();
        for (const auto& [k, v] : values)
            ini.setValue("Setting/" + QString::fromStdString(k), QString::fromStdString(v));
        // Writes the values out at once, so the next SettingLoad finds them in the file.
        ini.sync();
    }
    Stored Get() {
        // Also takes in what the store has written since the last access; without it the values
        // could be stale.
        ini.sync();
        Stored out;
        ini.beginGroup("Setting");
        for (const QString& k : ini.childKeys())
            out[k.toStdString()] = ini.value(k).toString().toStdString();
        ini.endGroup();
        return out;
    }
    FakeWindow window;
};

TEST_F(SettingStoreTest, FirstStartSetsDefaultsCentresAndStoresEverything) {
    Setting.ChkSize = 5;  // whatever was in memory does not survive loading
    // False means that nothing was stored yet. Loading still sets the defaults and, as the final
    // check shows, already writes them to the file.
    EXPECT_FALSE(SettingLoad(window));
    EXPECT_EQ(Setting.ChkSize, 10000);
    EXPECT_EQ(Setting.BinRate, 3);
    EXPECT_EQ(Setting.LineSize, 0);
    EXPECT_EQ(Setting.ExecMode, 0);
    EXPECT_EQ(Setting.FileMode, 0x0075);
    EXPECT_EQ(Setting.ConvMode, 0x000C);
    EXPECT_EQ(Setting.FNCChar, "_");
    EXPECT_EQ(Setting.Version, "0.0");
    EXPECT_EQ(Setting.GaijiTable, ProgramDirGet() + "\\GaiTbl.txt");
    // Centring gives (20000 - 6000) / 2 = 7000 and, for the top, (15000 - 3000) / 2 = 6000.
    EXPECT_EQ(window.left, 7000);
    EXPECT_EQ(window.top, 6000);
    Stored expected{{"ChkSize", "10000"}, {"BinRate", "3"},
                    {"Left", "7000"},     {"Top", "6000"},
                    {"ExecMode", "0"},    {"FileMode", "117"},
                    {"LineSize", "0"},    {"ConvMode", "12"},
                    {"FNCChar", "_"},     {"GaijiTable", Setting.GaijiTable},
                    {"SfxSetWidth", "0"}, {"SfxSetHeight", "0"},
                    {"Version", "2.9"}};
    EXPECT_EQ(Get(), expected);
}

// The newer keys are stored only once used: the file of someone who never
// set one stays as it was; a key set once, then set back, is stored as its
// default; a stored value out of its range reads as the default.
TEST_F(SettingStoreTest, NewerKeysAreStoredOnlyOnceUsed) {
    struct Row {
        const char* key;
        int16_t SettingRecord::*field;
        int16_t used;
    };
    // The member pointer lets both keys go through the same steps. Each row names a value inside
    // the key's range that differs from the default 0.
    for (const Row& row : {Row{"RsrcKeep", &SettingRecord::RsrcKeep, 1},
                           Row{"OutCode", &SettingRecord::OutCode, 2}}) {
        SCOPED_TRACE(row.key);
        Put({});
        EXPECT_FALSE(SettingLoad(window));
        EXPECT_EQ(Get().count(row.key), 0u);
        SettingSave(window);
        EXPECT_EQ(Get().count(row.key), 0u);
        Setting.*row.field = row.used;
        SettingSave(window);
        EXPECT_EQ(Get().at(row.key), std::to_string(row.used));
        // Clears the value in memory, so that the load below can only get it from the file.
        Setting.*row.field = 0;
        EXPECT_TRUE(SettingLoad(window));
        EXPECT_EQ(Setting.*row.field, row.used);
        Setting.*row.field = 0;
        SettingSave(window);
        // The key is in the file by now, so going back to the default writes 0 instead of dropping
        // the key.
        EXPECT_EQ(Get().at(row.key), "0");
        EXPECT_TRUE(SettingLoad(window));
        EXPECT_EQ(Setting.*row.field, 0);
        Put({{"ChkSize", "10000"}, {row.key, "7"}});
        EXPECT_TRUE(SettingLoad(window));
        EXPECT_EQ(Setting.*row.field, 0);
    }
}

TEST_F(SettingStoreTest, AReadOnlyStoreIsNeverWritten) {
    // The switch outlives the test, so it must be turned on again below. Only EXPECT checks stand
    // in between, because an ASSERT could leave the store read-only for the tests that follow.
    SettingStoreWritableSet(false);
    EXPECT_FALSE(SettingLoad(window));
    EXPECT_EQ(Setting.ChkSize, 10000);
    SettingSave(window);
    EXPECT_TRUE(Get().empty());
    SettingStoreWritableSet(true);
    SettingSave(window);
    EXPECT_EQ(Get()["Version"], "2.9");
}

TEST_F(SettingStoreTest, ASaveThatCannotBeWrittenSaysSo) {
    // A folder in the file's place refuses every write, whoever runs this.
    const std::string file = ini.fileName().toStdString();
    std::filesystem::remove(file);
    std::filesystem::create_directories(file);
    EXPECT_EQ(SettingSave(window), "設定ﾌｧｲﾙ [" + file + "] に設定を保存できませんでした");
    std::filesystem::remove(file);
    EXPECT_EQ(SettingSave(window), "");
    EXPECT_EQ(Get()["Version"], "2.9");
    if (geteuid() == 0) return;  // root writes read-only files too
    // The folder stays writable, so a new file could still be moved over this one. The save must
    // refuse all the same and respect the read-only mark.
    chmod(file.c_str(), 0444);
    EXPECT_NE(SettingSave(window), "");
    // Makes the file writable again, since the next test's SetUp has to empty it.
    chmod(file.c_str(), 0644);
}

TEST_F(SettingStoreTest, OldSettingsAreUpgraded) {
    Put({{"Version", "2.3"},
         {"ChkSize", "50"},
         {"ConvMode", "0"},
         {"FileMode", "1"},
         {"Left", "-30"},
         {"Top", "40"}});
    EXPECT_TRUE(SettingLoad(window));
    EXPECT_EQ(Setting.ChkSize, 100);
    EXPECT_EQ(Setting.ConvMode, 0x000C);
    // The stored 1 gains the bit 0x40 and keeps its own: the upgrade adds to the old choice and
    // does not replace it with the default 0x0075.
    EXPECT_EQ(Setting.FileMode, 0x0041);
    // A stored position is used as it is, even a negative one; centring is for the first start.
    EXPECT_EQ(window.left, -30);
    EXPECT_EQ(window.top, 40);
    // Loading upgrades the values in memory but leaves the stored version alone until the next
    // save.
    EXPECT_EQ(SettingStoredVersion(), "2.3");
    SettingSave(window);
    EXPECT_EQ(Get()["Version"], "2.9");
    EXPECT_EQ(Get()["FileMode"], "65");
}

TEST_F(SettingStoreTest, VersionRules) {
    // Stored newer than this program: no upgrade, never lowered.
    Put({{"Version", "3.0"}, {"ChkSize", "50"}});
    SettingLoad(window);
    EXPECT_EQ(Setting.ChkSize, 50);
    SettingSave(window);
    EXPECT_EQ(Get()["Version"], "3.0");

    Put({{"Version", "2.9"}, {"ChkSize", "50"}});
    SettingLoad(window);
    // The raise to 100 belongs to the upgrade and not to loading, so a current file may hold a
    // smaller ChkSize.
    EXPECT_EQ(Setting.ChkSize, 50);

    // "10.0" sorts before "2.4" byte by byte, so it is upgraded, but as a
    // number it is newer and stays.
    Put({{"Version", "10.0"}, {"ChkSize", "50"}});
    SettingLoad(window);
    EXPECT_EQ(Setting.ChkSize, 100);
    SettingSave(window);
    EXPECT_EQ(Get()["Version"], "10.0");
}

TEST_F(SettingStoreTest, SavingComparesTheVersionsAsNumbers) {
    // A stored text stays letter for letter when the number at its start is not below 2.9, which
    // is why the blank, the plus sign and the trailing letter survive. Texts that give no finite
    // number are replaced by 2.9.
    struct {
        const char* stored;
        const char* afterSave;
    } rows[] = {
        {"2.8", "2.9"}, {"2.10", "2.9"},  // 2.10 is the number 2.1
        {"2.9", "2.9"}, {"3", "3"},      {" 3.0", " 3.0"}, {"+3.0", "+3.0"}, {"3.0a", "3.0a"},
        {"abc", "2.9"}, {"", "2.9"},     {"nan", "2.9"},   {"inf", "2.9"},
    };
    for (const auto& r : rows) {
        Put({{"Version", r.stored}, {"ChkSize", "100"}});
        SettingLoad(window);
        SettingSave(window);
        EXPECT_EQ(Get()["Version"], r.afterSave) << "stored " << r.stored;
    }
}

TEST_F(SettingStoreTest, BadOrMissingNumbersKeepTheDefaults) {
    // The bad numbers fail in different ways: no digits, too large for 16 bits (70000), trailing
    // letters, empty. Blanks around a number do no harm, so " 3 " loads as 3.
    Put({{"Version", "2.9"},
         {"ChkSize", "abc"},
         {"BinRate", "70000"},
         {"LineSize", "12x"},
         {"ConvMode", ""},
         {"ExecMode", " 3 "},
         {"Left", "99999"},
         {"FNCChar", ""},
         {"SfxSetWidth", "4500"}});
    window.left = 11;
    EXPECT_TRUE(SettingLoad(window));
    EXPECT_EQ(Setting.ChkSize, 10000);
    EXPECT_EQ(Setting.BinRate, 3);
    EXPECT_EQ(Setting.LineSize, 0);
    EXPECT_EQ(Setting.ConvMode, 0x000C);
    EXPECT_EQ(Setting.FileMode, 0x0075);
    EXPECT_EQ(Setting.ExecMode, 3);
    // The unusable Left leaves the window where it was; it is not centred either, which would have
    // given 7000.
    EXPECT_EQ(window.left, 11);
    EXPECT_EQ(Setting.FNCChar, "");  // an empty replacement is a valid choice
    EXPECT_EQ(Setting.SfxSetWidth, 4500);
    // Out-of-range values that are numbers are taken as they are.
    Put({{"Version", "2.9"}, {"ChkSize", "-5"}, {"BinRate", "250"}});
    SettingLoad(window);
    EXPECT_EQ(Setting.ChkSize, -5);
    EXPECT_EQ(Setting.BinRate, 250);
}

TEST_F(SettingStoreTest, TextsRoundTrip) {
    // These texts have a meaning of their own in an ini file or are easily lost there: list
    // commas, outer blanks, the @ prefix, comment and key signs, quotes, backslashes and
    // characters beyond ASCII.
    const char* texts[] = {",",
                           " ",
                           "  _ ",
                           "@",
                           "@Variant(1)",
                           ";",
                           "=",
                           "\"",
                           "全角＿",
                           "",
                           "a\\b",
                           "\\\\srv\\share\\GaiTbl.txt",
                           "Z:\\データ, 1\\外字.txt"};
    for (const char* text : texts) {
        SettingLoad(window);
        Setting.FNCChar = text;
        Setting.GaijiTable = text;
        Setting.LineSize = 72;
        SettingSave(window);
        // Wipes the memory, so the comparison below can only succeed with values that came back
        // from the file.
        Setting = SettingRecord{};
        SettingLoad(window);
        EXPECT_EQ(Setting.FNCChar, text);
        EXPECT_EQ(Setting.GaijiTable, text);
        EXPECT_EQ(Setting.LineSize, 72);
    }
}

// A disk with room for a few bytes only (a limit on the file size stands in
// for it): the save fails, says so, and the old file stays as it was.
TEST_F(SettingStoreTest, ASaveThatDoesNotFitKeepsTheOldFile) {
    SettingLoad(window);
    Setting.LineSize = 72;
    ASSERT_EQ(SettingSave(window), "");
    const std::string file = ini.fileName().toStdString();
    const std::string before = ReadAll(file);
    ASSERT_FALSE(before.empty());
    // 40 has as many digits as 72, so the new file would be exactly as long as the old one. The
    // last limit is therefore one byte too small, the tightest case that still has to fail.
    for (const rlim_t room : {rlim_t{0}, rlim_t{20}, rlim_t{before.size() - 1}}) {
        SCOPED_TRACE(room);
        // The size limit applies to a whole process and a lowered hard limit cannot normally be
        // raised again, so it is set in a child that ends with it.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Going over the limit raises SIGXFSZ, which would end the child. With the signal
            // ignored the write returns an error, and the save can report it.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{room, room};
            setrlimit(RLIMIT_FSIZE, &limit);
            Setting.LineSize = 40;
            const std::string message = SettingSave(window);
            // Leaves the child at once, without running the rest of the test, its destructors or
            // the test report a second time. The exit code carries the result to the parent.
            _exit(message == "設定ﾌｧｲﾙ [" + file + "] に設定を保存できませんでした" ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(ReadAll(file), before);
        // The settings file must be the only entry in its folder: a failed save may not leave a
        // half-written temporary file behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(
                                    std::filesystem::path(file).parent_path()),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

// A file the store reads with a format error (a section line "[" and a
// byte that is not UTF-8) is still replaced by a save, and the save says it
// went well when it did.
TEST_F(SettingStoreTest, AFileWithAFormatErrorIsSavedOverWithoutAFalseAlarm) {
    const std::string file = ini.fileName().toStdString();
    SettingLoad(window);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << "[Setting]\nChkSize=5000\n[\n\xff\n";
    }
    Setting.LineSize = 64;
    EXPECT_EQ(SettingSave(window), "");
    Setting = SettingRecord{};
    SettingLoad(window);
    // Reading the value back proves that the empty message was true and the malformed file really
    // was replaced.
    EXPECT_EQ(Setting.LineSize, 64);
}

}  // namespace
}  // namespace tavlo
