#include "platform/Trash.h"

#include <sys/stat.h>

#include <QFile>
#include <QString>

#include "platform/DriveMap.h"
#include "platform/FileMove.h"
#include "platform/PathText.h"

namespace tavlo {

void TrashMove(int64_t /*owner*/, const std::string& path) {
    if (path.empty()) return;
    const std::string source = BackslashCut(path);
    auto host = HostPathGet(source);
    struct stat st {};
    if (!host || lstat(host->c_str(), &st) != 0) return;
    if (QFile::moveToTrash(QString::fromStdString(*host))) return;
    FileMoveAside(source);
}

}  // namespace tavlo
