#include "settings/SettingStore.h"

#include <QSettings>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/ProgramDir.h"
#include "settings/Setting.h"

namespace tavlo {
namespace {

// Per-user INI file under XDG_CONFIG_HOME: application "Tavlo", group "Setting".
class Store {
public:
    Store() : settings_(QSettings::IniFormat, QSettings::UserScope, "Tavlo", "Tavlo") {
        settings_.beginGroup("Setting");
    }
    ~Store() {
        if (!committed_) Commit();
    }
    // Writes what was set to the file; false when it could not be written
    // (a full disk, a read-only file or folder).
    bool Commit() {
        committed_ = true;
        settings_.endGroup();
        settings_.sync();
        return settings_.status() == QSettings::NoError;
    }
    std::string FileName() const { return settings_.fileName().toStdString(); }
    std::string Read(const char* key) const {
        return settings_.value(key).toString().toStdString();
    }
    bool Has(const char* key) const { return settings_.contains(key); }
    void Write(const char* key, const std::string& text) {
        settings_.setValue(key, QString::fromStdString(text));
    }
    void Write(const char* key, long value) { Write(key, std::to_string(value)); }

private:
    QSettings settings_;
    bool committed_ = false;
};

// Decimal text into a field of type T; nullopt when it is not a whole
// number or does not fit, so the field keeps its default.
template <typename T>
std::optional<T> ParseNumber(const std::string& text) {
    size_t b = text.find_first_not_of(" \t");
    size_t e = text.find_last_not_of(" \t");
    if (b == std::string::npos) return std::nullopt;
    const char* first = text.data() + b;
    const char* last = text.data() + e + 1;
    if (*first == '+') ++first;
    long long value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last) return std::nullopt;
    if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
        return std::nullopt;
    return static_cast<T>(value);
}

template <typename T>
void ReadNumber(const Store& store, const char* key, T& field) {
    if (auto v = ParseNumber<T>(store.Read(key))) field = *v;
}

void ReadText(const Store& store, const char* key, std::string& field) {
    if (store.Has(key)) field = store.Read(key);
}

// A version text such as "2.9" as a number, read like a hand-edited value:
// leading blanks and a "+" are allowed, what follows the number is ignored.
// Texts that are not numbers (also "inf" and "nan") count as 0.
double VersionNumber(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    while (first < last && (*first == ' ' || *first == '\t')) ++first;
    if (first < last && *first == '+') ++first;
    double v = 0.0;
    auto [ptr, ec] = std::from_chars(first, last, v);
    return ec == std::errc() && std::isfinite(v) ? v : 0.0;
}

bool& StoreWritable() {
    static bool writable = true;
    return writable;
}

std::string& StoredVersion() {
    static std::string version;
    return version;
}

}  // namespace

bool SettingLoad(WindowPlacement& window) {
    std::string folder = ProgramDirGet();
    Setting = SettingRecord{};
    Setting.GaijiTable =
        folder + (!folder.empty() && folder.back() == '\\' ? "" : "\\") + "GaiTbl.txt";

    std::string chkSize;
    {
        Store store;
        chkSize = store.Read("ChkSize");
        if (!chkSize.empty()) {
            ReadNumber(store, "ChkSize", Setting.ChkSize);
            ReadNumber(store, "BinRate", Setting.BinRate);
            ReadNumber(store, "LineSize", Setting.LineSize);
            ReadNumber(store, "ConvMode", Setting.ConvMode);
            ReadNumber(store, "FileMode", Setting.FileMode);
            ReadNumber(store, "ExecMode", Setting.ExecMode);
            if (auto left = ParseNumber<int16_t>(store.Read("Left")))
                window.WindowMove(*left, window.WindowTop());
            if (auto top = ParseNumber<int16_t>(store.Read("Top")))
                window.WindowMove(window.WindowLeft(), *top);
            ReadText(store, "FNCChar", Setting.FNCChar);
            ReadText(store, "Version", Setting.Version);
            ReadText(store, "GaijiTable", Setting.GaijiTable);
            ReadNumber(store, "SfxSetWidth", Setting.SfxSetWidth);
            ReadNumber(store, "SfxSetHeight", Setting.SfxSetHeight);
        }
    }
    if (chkSize.empty()) {
        // First start: defaults, centred window, and everything stored at once.
        StoredVersion().clear();
        window.WindowMove((window.ScreenWidth() - window.WindowWidth()) / 2,
                          (window.ScreenHeight() - window.WindowHeight()) / 2);
        SettingSave(window);
        return false;
    }
    StoredVersion() = Setting.Version;
    // Byte-wise on purpose: settings written before 2.4 lack newer defaults.
    if (Setting.Version < std::string("2.4")) SettingUpgrade();
    return true;
}

void SettingUpgrade() {
    Setting.ConvMode |= ConvJisEuc | ConvGaijiChar;
    Setting.FileMode |= FileAutoSfx;
    if (Setting.ChkSize >= 1 && Setting.ChkSize <= 99) Setting.ChkSize = 100;
}

void SettingStoreWritableSet(bool writable) {
    StoreWritable() = writable;
}

std::string SettingSave(const WindowPlacement& window) {
    if (!StoreWritable()) return "";
    Store store;
    store.Write("ChkSize", Setting.ChkSize);
    store.Write("BinRate", Setting.BinRate);
    store.Write("Left", window.WindowLeft());
    store.Write("Top", window.WindowTop());
    store.Write("ExecMode", Setting.ExecMode);
    store.Write("FileMode", Setting.FileMode);
    store.Write("LineSize", Setting.LineSize);
    store.Write("ConvMode", Setting.ConvMode);
    store.Write("FNCChar", Setting.FNCChar);
    store.Write("GaijiTable", Setting.GaijiTable);
    store.Write("SfxSetWidth", Setting.SfxSetWidth);
    store.Write("SfxSetHeight", Setting.SfxSetHeight);
    // Never lower a version stored by a newer program.
    if (VersionNumber(ProgramVersion) > VersionNumber(Setting.Version))
        store.Write("Version", ProgramVersion);
    if (store.Commit()) return "";
    return "設定ﾌｧｲﾙ [" + store.FileName() + "] に設定を保存できませんでした";
}

const std::string& SettingStoredVersion() {
    return StoredVersion();
}

}  // namespace tavlo
