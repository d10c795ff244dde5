#include "settings/SettingStore.h"

#include <QSettings>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/ProgramDir.h"
#include "settings/Setting.h"
#include "settings/SettingKeys.h"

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
            for (const SettingKey& key : SettingKeys()) {
                key.Load(Setting,
                         store.Has(key.name) ? std::optional(store.Read(key.name)) : std::nullopt);
            }
            // The window's position, not the record's: 16-bit numbers as well.
            if (auto left = SettingStoredNumber(store.Read("Left"), INT16_MIN, INT16_MAX))
                window.WindowMove(static_cast<int32_t>(*left), window.WindowTop());
            if (auto top = SettingStoredNumber(store.Read("Top"), INT16_MIN, INT16_MAX))
                window.WindowMove(window.WindowLeft(), static_cast<int32_t>(*top));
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
    store.Write("Left", window.WindowLeft());
    store.Write("Top", window.WindowTop());
    for (const SettingKey& key : SettingKeys())
        if (key.kind != SettingKind::Version) store.Write(key.name, key.StoredText(Setting));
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
