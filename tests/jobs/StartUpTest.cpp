// Start-up and exit: the settings store, the help index after a version
// change, the extension table file and the gaiji table.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QSettings>
#include <filesystem>

#include "gaiji/GaijiTable.h"
#include "jobs/HeadlessMainView.h"
#include "jobs/StartUp.h"
#include "platform/DriveMap.h"
#include "platform/Help.h"
#include "platform/TempFile.h"
#include "settings/Setting.h"
#include "settings/SettingStore.h"
#include "suffix/SuffixFile.h"
#include "suffix/SuffixTable.h"
#include "tests/support/TestEnv.h"

namespace tavlo {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TestRoot;
using test::WriteFile;

// A window of 6000 by 4000 on a screen of 16000 by 12000 that starts at 0, 0. Only WindowMove
// changes its place, so a test can read from left and top where the start put it.
class Placement : public WindowPlacement {
public:
    int32_t WindowLeft() const override { return left; }
    int32_t WindowTop() const override { return top; }
    int32_t WindowWidth() const override { return 6000; }
    int32_t WindowHeight() const override { return 4000; }
    void WindowMove(int32_t l, int32_t t) override { left = l, top = t; }
    int32_t ScreenWidth() const override { return 16000; }
    int32_t ScreenHeight() const override { return 12000; }
    int32_t left = 0, top = 0;
};

class StartUpTest : public ::testing::Test {
protected:
    // The tests' own handle on the settings that StartUp and ExitSave use, so stored values can be
    // planted and read without going through the code under test.
    QSettings ini{QSettings::IniFormat, QSettings::UserScope, "Tavlo", "Tavlo"};
    std::string program = TestRoot() + "/program";
    Placement window;
    HeadlessMainView form;

    // The order matters: the store and the folder are emptied first, then the help files are
    // written, and only then is the help path looked up. One test also calls this inside a loop to
    // begin each row afresh.
    void SetUp() override {
        ini.clear();
        ini.sync();
        fs::remove_all(program);
        fs::create_directories(program);
        // The help file next to the program, with an index the help engine built.
        WriteFile(program + "/Tavlo.HLP", "help");
        WriteFile(program + "/Tavlo.GID", "index");
        // Must follow the writing of Tavlo.HLP. Without that file the lookup falls back to the
        // bare name, and HelpIndexClear leaves the index alone for a bare name.
        HelpFileInit();
        // The flag is global and outlives a test; left true, the next ExitSave would write the
        // extension table.
        SuffixTableChanged = false;
    }
    // Keys live under the "Setting/" group. The sync writes the value out before the start that is
    // to read it.
    void Store(const std::string& key, const std::string& value) {
        ini.setValue("Setting/" + QString::fromStdString(key), QString::fromStdString(value));
        ini.sync();
    }
    // Syncs first to pick up what the program wrote. A key that is not there reads as an empty
    // string.
    std::string Stored(const std::string& key) {
        ini.sync();
        return ini.value("Setting/" + QString::fromStdString(key)).toString().toStdString();
    }
    bool IndexExists() { return fs::exists(program + "/Tavlo.GID"); }
};

// Nothing is stored beforehand, which makes this a first start. Tests that want an ordinary start
// store ChkSize and Version before calling StartUp.
TEST_F(StartUpTest, FirstStartStoresAtOnceAndKeepsTheHelpIndex) {
    StartUp(window);
    EXPECT_EQ(Stored("Version"), "2.9");
    EXPECT_EQ(Stored("ChkSize"), "10000");
    // The window is centred: (16000 - 6000) / 2 = 5000.
    EXPECT_EQ(window.left, 5000);
    EXPECT_TRUE(IndexExists());
    // The program folder holds no SfxTbl.txt here, so the built-in table has to be the current
    // one.
    SuffixTable builtIn;
    SuffixTableDefault(builtIn);
    EXPECT_EQ(SuffixTableCurrent, builtIn);

    // An exit without changes writes the settings, never the extension file.
    Setting.LineSize = 72;
    ExitSave(form, window);
    EXPECT_EQ(Stored("LineSize"), "72");
    EXPECT_FALSE(fs::exists(program + "/SfxTbl.txt"));
    EXPECT_FALSE(fs::exists(program + "/SfxTbl.old"));
    EXPECT_TRUE(form.Boxes.Shown.empty());
}

// The stored version is compared as text with "2.9". A newer "3.0" clears the index as an older
// one does, and so does "2.90", though it is the same number. An empty version beside a stored
// ChkSize is no first start and clears it too.
TEST_F(StartUpTest, HelpIndexIsClearedOnlyAfterAVersionChange) {
    const struct {
        const char* version;
        bool cleared;
    } rows[] = {{"2.9", false}, {"2.8", true}, {"3.0", true}, {"2.90", true}, {"", true}};
    for (const auto& row : rows) {
        // An earlier row may have removed the index and changed the store, so each row gets a
        // fresh folder and store.
        SetUp();
        Store("ChkSize", "10000");
        Store("Version", row.version);
        StartUp(window);
        EXPECT_EQ(IndexExists(), !row.cleared) << "stored version " << row.version;
        EXPECT_TRUE(fs::exists(program + "/Tavlo.HLP"));
    }
}

TEST_F(StartUpTest, HelpFileIsTheOneNextToTheProgramOrTheBareName) {
    EXPECT_EQ(HelpFileGet(), test::WinPath(program) + "\\Tavlo.HLP");
    fs::remove(program + "/Tavlo.HLP");
    // The path is settled by HelpFileInit, so it has to run again before the loss of the file
    // shows.
    HelpFileInit();
    EXPECT_EQ(HelpFileGet(), "Tavlo.HLP");
}

// The index path is derived from the help path, so a name without a folder, or one with another
// extension, must not lead to a deletion.
TEST_F(StartUpTest, HelpIndexClearNeedsAFolderAndTheHlpExtension) {
    const struct {
        std::string help;
        bool cleared;
    } rows[] = {
        {"Tavlo.HLP", false},  // the bare name used when no help file was found
        {test::WinPath(program) + "\\Tavlo.txt", false},
        {test::WinPath(program) + "\\Tavlo.hlp", true},  // any case of the extension
        {test::WinPath(program) + "\\Tavlo.HLP", true},
    };
    for (const auto& row : rows) {
        // Written again for each row, because a row that clears the index leaves none for the
        // next.
        WriteFile(program + "/Tavlo.GID", "index");
        HelpFileSet(row.help);
        HelpIndexClear();
        EXPECT_EQ(IndexExists(), !row.cleared) << row.help;
    }
}

TEST_F(StartUpTest, ExtensionTableIsWrittenOnlyAfterItWasChanged) {
    // One entry of four fields separated by tabs, the third of them empty. It differs from the
    // built-in table, so the size of 1 checked after the start shows that the file was read.
    const std::string before = "sit\tSIT!\t\tStuffit\r\n";
    WriteFile(program + "/SfxTbl.txt", before);
    Store("ChkSize", "10000");
    Store("Version", "2.9");
    StartUp(window);
    ASSERT_EQ(SuffixTableCurrent.size(), 1u);

    ExitSave(form, window);
    EXPECT_EQ(ReadFile(program + "/SfxTbl.txt"), before);
    EXPECT_FALSE(fs::exists(program + "/SfxTbl.old"));

    SuffixTableCurrent.push_back({"txt", "TEXT", "", "Text"});
    // The entry is added to the table directly, so the flag that ExitSave goes by is set by hand.
    SuffixTableChanged = true;
    ExitSave(form, window);
    EXPECT_EQ(ReadFile(program + "/SfxTbl.old"), before);
    SuffixTable reread;
    // The new file is compared as parsed entries and not as text, so the test does not depend on
    // the layout of the file.
    SuffixTableParse(ReadFile(program + "/SfxTbl.txt"), reread);
    EXPECT_EQ(reread, SuffixTableCurrent);

    // The next start reads the new file and starts unchanged.
    StartUp(window);
    EXPECT_FALSE(SuffixTableChanged);
    EXPECT_EQ(SuffixTableCurrent, reread);
}

TEST_F(StartUpTest, ExtensionFileThatCannotBeWrittenIsReported) {
    Store("ChkSize", "10000");
    Store("Version", "2.9");
    StartUp(window);
    // A folder under that name defeats the write even for root, whom file permissions would not
    // stop.
    fs::create_directories(program + "/SfxTbl.txt");  // a folder in the file's place
    SuffixTableChanged = true;
    ExitSave(form, window);
    ASSERT_EQ(form.Boxes.Shown.size(), 1u);
    EXPECT_NE(form.Boxes.Shown[0].text.find("SfxTbl.txt"), std::string::npos);
    EXPECT_EQ(form.Boxes.Shown[0].icon, MsgIcon::None);
    EXPECT_EQ(form.Boxes.Shown[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(Stored("ChkSize"), "10000");  // the settings were saved before
}

// The id of a process that has ended.
pid_t EndedProcess() {
    const pid_t child = fork();
    // _exit leaves the child without running the exit handlers or flushing the buffers it
    // inherited from the test process.
    if (child == 0) _exit(0);
    // The child must be waited for. Until then it stays a zombie, and its id still counts as that
    // of an existing process.
    waitpid(child, nullptr, 0);
    return child;
}

// A leftover is named TVL, the process id, an optional dot and number, then .tmp. It goes only
// when that process has ended, the name fits exactly, and it is a plain file of this user.
TEST_F(StartUpTest, TemporaryFilesOfEndedRunsOfThisUserAreRemoved) {
    const std::string tmp = *HostPathGet(TempFolderGet());
    const std::string ended = std::to_string(EndedProcess());
    // The parent process serves as the one that still runs.
    const std::string running = std::to_string(getppid());
    const std::vector<std::string> removed = {"TVL" + ended + ".tmp", "TVL" + ended + ".3.tmp"};
    std::vector<std::string> kept = {
        TempFileName(),              // this process's own
        "TVL" + running + ".tmp",    // a process that still runs
        "TVL" + ended + ".tmp.old",  // names the program does not make
        "tvl" + ended + ".tmp",
        "TVL" + ended + "x.tmp",
        "TVL.tmp",
    };
    for (const std::string& name : removed) WriteFile(tmp + "/" + name, "left by a killed run");
    for (const std::string& name : kept) WriteFile(tmp + "/" + name, "keep");
    // A link is never taken for a file, and only root can make a file of
    // another user here.
    const std::string link = "TVL" + ended + ".1.tmp";
    fs::create_symlink(program + "/Tavlo.HLP", tmp + "/" + link);
    kept.push_back(link);
    // Giving a file to another user needs root, so for other users this case is left out.
    if (geteuid() == 0) {
        const std::string others = "TVL" + ended + ".2.tmp";
        WriteFile(tmp + "/" + others, "another user's");
        ASSERT_EQ(chown((tmp + "/" + others).c_str(), 65534, 65534), 0);
        kept.push_back(others);
    }
    // What a save of the extension table left in the program folder.
    WriteFile(program + "/TVL" + ended + ".tmp", "left by a killed save");
    StartUp(window);
    EXPECT_FALSE(fs::exists(program + "/TVL" + ended + ".tmp"));
    for (const std::string& name : removed) EXPECT_FALSE(fs::exists(tmp + "/" + name)) << name;
    for (const std::string& name : kept) {
        // symlink_status looks at the link itself; a plain exists on the path would follow it and
        // test the target.
        EXPECT_TRUE(fs::exists(fs::symlink_status(tmp + "/" + name))) << name;
        fs::remove(tmp + "/" + name);
    }
    // The link pointed at the help file, so this shows that the clean-up did not reach through it.
    EXPECT_EQ(ReadFile(program + "/Tavlo.HLP"), "help");
}

TEST_F(StartUpTest, GaijiTableComesFromTheStoredPath) {
    const std::string dir = test::FreshDir("gaiji");
    WriteFile(dir + "/my.txt", "Default=**\r\n");
    Store("ChkSize", "10000");
    Store("Version", "2.9");
    // The path is stored in its Windows form, as the program expects it.
    Store("GaijiTable", test::WinPath(dir + "/my.txt"));
    StartUp(window);
    // Must stop the test on an empty table, since the next line reads entry 0, the one the Default
    // line fills.
    ASSERT_FALSE(GaijiCodeTable.empty());
    EXPECT_EQ(GaijiCodeTable[0].Replacement, "**");

    // A change on disk has no effect until the next start.
    WriteFile(dir + "/my.txt", "Default=##\r\n");
    EXPECT_EQ(GaijiCodeTable[0].Replacement, "**");
    StartUp(window);
    EXPECT_EQ(GaijiCodeTable[0].Replacement, "##");
}

}  // namespace
}  // namespace tavlo
