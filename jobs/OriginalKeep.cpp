/*
 * Moves an older backup off its name, can reverse that move, and tells when a source must stay.
 * OlderBakAside fills the place that OlderBakBack later reads. A notice is added only for a
 * numbered name, and is withdrawn on return.
 */
#include "jobs/OriginalKeep.h"

#include <string>

#include "jobs/RunRecord.h"
#include "platform/FileMove.h"
#include "platform/FileSys.h"
#include "platform/PathEdge.h"
#include "platform/Trash.h"
#include "settings/Setting.h"

namespace tavlo {

namespace {

constexpr const char* kAsideHeading =
    "ゴミ箱に移動できないため、次の古いﾊﾞｯｸｱｯﾌﾟは別の名前で残しました";

std::string AsideLine(const HostPath& bak, const HostPath& aside) {
    return PathShown(bak.win) + " -> " + PathShown(aside.win);
}

}  // namespace

bool NothingKept() {
    return !(Setting.FileMode & (FileBackupBak | FileBackupTrash));
}

bool OlderBakAside(const HostPath& bak, RunRecord* record, OlderBakPlace* place) {
    std::string trashed;
    if (TrashTake(bak, &trashed)) {
        // Recorded before the name is checked, so even a false return can leave a place to undo.
        if (place) place->trashedHost = trashed;
        return !FileExist(bak);
    }
    const std::string name = FreeNameGet(bak.win);
    if (name.empty()) return false;
    const auto aside = HostPathResolve(name, NameMatch::Exact);
    // A file that takes the free name meanwhile makes the move fail instead of being overwritten.
    if (!aside || !HostPathFits(aside->host) || !FileMoveNoReplace(bak, *aside)) return false;
    if (place) place->aside = aside;
    if (record) record->Notices().Add(kAsideHeading, AsideLine(bak, *aside));
    return true;
}

bool OlderBakBack(const OlderBakPlace& place, const HostPath& bak, RunRecord* record) {
    // The trash route added no notice, so none is removed.
    if (!place.trashedHost.empty()) return TrashPutBack(place.trashedHost, bak);
    if (!place.aside || !FileMoveNoReplace(*place.aside, bak)) return false;
    if (record) record->Notices().Remove(kAsideHeading, AsideLine(bak, *place.aside));
    return true;
}

bool SourceKeptForFork(uint32_t rsrcForkLen, const HostPath& source, RunRecord* record) {
    if (rsrcForkLen == 0) return false;
    // Without a record the source still stays, just untold.
    if (record) {
        record->Notices().Add(
            "次の変換元はﾘｿｰｽﾌｫｰｸを含み、出力には入らないため、削除せずに残しました",
            PathShown(source.win));
    }
    return true;
}

}  // namespace tavlo
