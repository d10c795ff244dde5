// The settings store's reading of values, on arbitrary store files.
//   - Loading never fails; a store without a ChkSize value is a first
//     start, which gives the first-run record, centres the window and saves.
//   - What was loaded (with any texts put into the record afterwards),
//     saved and loaded again is the same record and the same window
//     position; only Version may become this program's version (never
//     lowered).
// Input: the bytes of the store file (INI), then, after NUL bytes, texts
// for FNCChar and GaijiTable.
#include <fcntl.h>
#include <sys/stat.h>

#include <QString>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "settings/Setting.h"
#include "settings/SettingStore.h"

using namespace tavlo;

namespace {

class Window : public WindowPlacement {
public:
    Window(int32_t left, int32_t top) : left_(left), top_(top) {}
    int32_t WindowLeft() const override { return left_; }
    int32_t WindowTop() const override { return top_; }
    int32_t WindowWidth() const override { return 3000; }
    int32_t WindowHeight() const override { return 2000; }
    void WindowMove(int32_t left, int32_t top) override {
        left_ = left;
        top_ = top;
    }
    int32_t ScreenWidth() const override { return 20000; }
    int32_t ScreenHeight() const override { return 15000; }

private:
    int32_t left_, top_;
};

bool SameApartFromVersion(const SettingRecord& a, const SettingRecord& b) {
    return a.ChkSize == b.ChkSize && a.BinRate == b.BinRate && a.ExecMode == b.ExecMode &&
           a.FileMode == b.FileMode && a.LineSize == b.LineSize && a.ConvMode == b.ConvMode &&
           a.FNCChar == b.FNCChar && a.GaijiTable == b.GaijiTable &&
           a.SfxSetWidth == b.SfxSetWidth && a.SfxSetHeight == b.SfxSetHeight;
}

// The text with every byte that is not part of a UTF-8 character replaced.
std::string ValidUtf8(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())).toStdString();
}

std::string g_store;  // native path of the store file

// The store keeps a parsed copy of its file and reads the file again only
// when its size or time changed; every input gets a time of its own.
void StoreWrite(const std::string& bytes) {
    static int64_t stamp = 1000000000;
    fuzz::FileWrite(g_store, bytes);
    const timespec times[2] = {{stamp, 0}, {stamp, 0}};
    ++stamp;
    FUZZ_CHECK(utimensat(AT_FDCWD, g_store.c_str(), times, 0) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnvironmentInit();
    const std::string folder = fuzz::Root() + "/config/Tavlo";
    std::filesystem::create_directories(folder);
    g_store = folder + "/Tavlo.ini";
    SettingStoreWritableSet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto pieces =
        fuzz::PiecesSplit(std::string(reinterpret_cast<const char*>(data), size), 3);
    StoreWrite(pieces[0]);

    Window first(100, 200);
    const bool stored = SettingLoad(first);
    if (!stored) {
        SettingRecord fresh;
        fresh.GaijiTable = Setting.GaijiTable;
        FUZZ_CHECK(SameApartFromVersion(Setting, fresh) && Setting.Version == fresh.Version);
        FUZZ_CHECK(first.WindowLeft() == 8500 && first.WindowTop() == 6500);
    }
    // Texts a settings window or --set may put into the record.
    if (pieces.size() > 1) Setting.FNCChar = ValidUtf8(pieces[1]);
    if (pieces.size() > 2) Setting.GaijiTable = ValidUtf8(pieces[2]);
    const SettingRecord loaded = Setting;
    SettingSave(first);

    Window second(-1, -2);
    FUZZ_CHECK(SettingLoad(second));
    FUZZ_CHECK(SameApartFromVersion(Setting, loaded));
    FUZZ_CHECK(Setting.Version == loaded.Version || Setting.Version == ProgramVersion);
    FUZZ_CHECK(second.WindowLeft() == first.WindowLeft() &&
               second.WindowTop() == first.WindowTop());
    return 0;
}
