/*
 * Hands a file or folder to Qt's trash once the home trash is known to exist, and otherwise moves
 * it aside. TrashMove tries TrashTake first and falls back only when that fails. The trashed path
 * that TrashTake gives out is what TrashPutBack needs to undo the move.
 */
#include "platform/Trash.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

#include "platform/DriveMap.h"
#include "platform/FileMove.h"
#include "platform/PathText.h"

namespace tavlo {
namespace {

// The home trash folder must exist before Qt is asked: when Qt cannot create
// it, it takes the current folder as the trash and moves the file there.
bool HomeTrashReady() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty()) return false;
    const QString trash = data + QStringLiteral("/Trash");
    constexpr auto kOwnerOnly =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // mkpath supplies the parents, and the trash folder itself is made by mkdir so that it gets
    // owner-only permissions.
    if (!QFileInfo(trash).isDir() && !(QDir().mkpath(data) && QDir().mkdir(trash, kOwnerOnly))) {
        return false;
    }
    for (const QString& sub : {QStringLiteral("/files"), QStringLiteral("/info")}) {
        if (!QDir().mkpath(trash + sub)) return false;
    }
    return true;
}

}  // namespace

void TrashMove(int64_t owner, const std::string& path) {
    if (path.empty()) return;
    if (auto host = HostPathResolve(BackslashCut(path), NameMatch::Exact)) TrashMove(owner, *host);
}

void TrashMove(int64_t /*owner*/, const HostPath& path) {
    struct stat st {};
    // lstat looks at a link itself, so a link whose target is gone still counts as present.
    if (lstat(path.host.c_str(), &st) != 0) return;
    if (TrashTake(path)) return;
    FileMoveAside(path.win);
}

bool TrashTake(const HostPath& path, std::string* trashedHost) {
    QString inTrash;
    if (!HomeTrashReady() || !QFile::moveToTrash(QString::fromStdString(path.host), &inTrash)) {
        return false;
    }
    if (trashedHost) *trashedHost = inTrash.toStdString();
    return true;
}

bool TrashPutBack(const std::string& trashedHost, const HostPath& path) {
    // The rename comes first, so when it fails the record stays with the file in the trash.
    if (trashedHost.empty() || HostRenameNoReplace(trashedHost, path.host) != 0) return false;
    // ".../Trash/files/NAME" is described by ".../Trash/info/NAME.trashinfo".
    const QFileInfo moved(QString::fromStdString(trashedHost));
    const QString info = moved.dir().absolutePath() + QStringLiteral("/../info/") +
                         moved.fileName() + QStringLiteral(".trashinfo");
    // cleanPath shortens "files/../info/a.trashinfo" to "info/a.trashinfo".
    QFile::remove(QDir::cleanPath(info));
    return true;
}

}  // namespace tavlo
