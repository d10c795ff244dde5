#include "settings/SettingStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSettings>
#include <QVariant>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/BinFile.h"
#include "platform/ProgramDir.h"
#include "settings/Setting.h"
#include "settings/SettingKeys.h"

namespace tavlo {
namespace {

// All keys of `current` with `written` set over them.
QMap<QString, QVariant> StoreContent(const QSettings& current,
                                     const QMap<QString, QVariant>& written) {
    QMap<QString, QVariant> all;
    for (const QString& key : current.allKeys()) all[key] = current.value(key);
    for (auto it = written.begin(); it != written.end(); ++it) all[it.key()] = it.value();
    return all;
}

// Writes the store's keys with `written` set over them to a new file in a
// private folder beside it, reads that file back under another name (so
// nothing cached stands in for it), flushes it and renames it over the old
// file. A write the store reports as done but the disk did not take (a full
// disk: QSettings loses the buffered write error) is caught by the reading
// back; on any failure the old file is left as it was.
bool StoreFileReplace(QSettings& store, const QMap<QString, QVariant>& written) {
    const QMap<QString, QVariant> content = StoreContent(store, written);
    const std::string file = store.fileName().toStdString();
    const std::string folder = file.substr(0, file.find_last_of('/'));
    if (!QDir().mkpath(QString::fromStdString(folder))) return false;
    std::string work = folder + "/.Tavlo-XXXXXX";
    if (!mkdtemp(work.data())) return false;
    const std::string first = work + "/new.ini", checked = work + "/Tavlo.ini";
    bool ok = false;
    {
        QSettings out(QString::fromStdString(first), QSettings::IniFormat);
        for (auto it = content.begin(); it != content.end(); ++it)
            out.setValue(it.key(), it.value());
        out.sync();
        ok = out.status() == QSettings::NoError;
    }
    ok = ok && rename(first.c_str(), checked.c_str()) == 0;
    // The store ends every file with a line end; one cut short lacks it.
    if (ok) {
        QFile written(QString::fromStdString(checked));
        ok = written.open(QIODevice::ReadOnly) && written.size() > 0 &&
             written.seek(written.size() - 1);
        char last = 0;
        ok = ok && written.getChar(&last) && last == '\n';
    }
    if (ok) {
        QSettings back(QString::fromStdString(checked), QSettings::IniFormat);
        // What this save wrote must read back as written; keys the old file
        // held in a form the store writes otherwise are carried along as
        // they come.
        ok = back.status() == QSettings::NoError;
        for (auto it = written.begin(); ok && it != written.end(); ++it) {
            ok = back.value(it.key()) == it.value();
        }
    }
    ok = ok && HostSync(checked);
    if (ok) {
        // The store notices a changed file by its size and time: a new file
        // of the same size is given a time of its own.
        struct stat before {
        }, now{};
        if (stat(file.c_str(), &before) == 0 && stat(checked.c_str(), &now) == 0 &&
            before.st_mtim.tv_sec == now.st_mtim.tv_sec &&
            before.st_mtim.tv_nsec / 1000000 == now.st_mtim.tv_nsec / 1000000) {
            timespec times[2] = {{0, UTIME_OMIT}, before.st_mtim};
            times[1].tv_nsec = (times[1].tv_nsec / 1000000 + 2) * 1000000;
            if (times[1].tv_nsec >= 1000000000) {
                times[1].tv_sec += 1;
                times[1].tv_nsec -= 1000000000;
            }
            utimensat(AT_FDCWD, checked.c_str(), times, 0);
        }
        ok = rename(checked.c_str(), file.c_str()) == 0;
    }
    unlink(first.c_str());
    unlink(checked.c_str());
    rmdir(work.c_str());
    if (ok) store.sync();
    return ok;
}

// Per-user INI file under XDG_CONFIG_HOME: application "Tavlo", group "Setting".
// What is set is kept apart and written by Commit as a whole new file that
// replaces the old one only once it reads back as meant.
class Store {
public:
    Store() : settings_(QSettings::IniFormat, QSettings::UserScope, "Tavlo", "Tavlo") {}
    ~Store() {
        if (!committed_) Commit();
    }
    // Writes what was set to the file; false when it could not be written
    // (a full disk, a read-only file or folder), and the old file is as it was.
    bool Commit() {
        committed_ = true;
        if (written_.empty()) return true;
        return StoreFileReplace(settings_, written_);
    }
    std::string FileName() const { return settings_.fileName().toStdString(); }
    std::string Read(const char* key) const {
        return settings_.value(Key(key)).toString().toStdString();
    }
    bool Has(const char* key) const { return settings_.contains(Key(key)); }
    void Write(const char* key, const std::string& text) {
        written_[Key(key)] = QString::fromStdString(text);
    }
    void Write(const char* key, long value) { Write(key, std::to_string(value)); }

private:
    static QString Key(const char* key) { return QStringLiteral("Setting/") + key; }

    QSettings settings_;
    QMap<QString, QVariant> written_;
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
    for (const SettingKey& key : SettingKeys()) {
        if (key.kind == SettingKind::Version) continue;
        const std::string text = key.StoredText(Setting);
        // A newer key is written only once it is used: a file saved without
        // ever setting it stays as it was.
        if (key.stored == SettingStored::Default && !store.Has(key.name) &&
            text == std::to_string(key.number)) {
            continue;
        }
        store.Write(key.name, text);
    }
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
