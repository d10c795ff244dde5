#include "jobs/OriginalKeep.h"

#include <string>

#include "jobs/RunRecord.h"
#include "platform/FileMove.h"
#include "platform/FileSys.h"
#include "platform/PathEdge.h"
#include "platform/Trash.h"

namespace tavlo {

bool OlderBakAside(const HostPath& bak, RunRecord* record) {
    if (TrashTake(bak)) return !FileExist(bak);
    const std::string name = FreeNameGet(bak.win);
    if (name.empty()) return false;
    const auto aside = HostPathResolve(name, NameMatch::Exact);
    if (!aside || !HostPathFits(aside->host) || !FileMoveNoReplace(bak, *aside)) return false;
    if (record) {
        record->Notices().Add("ゴミ箱に移動できないため、次の古いﾊﾞｯｸｱｯﾌﾟは別の名前で残しました",
                              PathShown(bak.win) + " -> " + PathShown(aside->win));
    }
    return true;
}

bool SourceKeptForFork(uint32_t rsrcForkLen, const HostPath& source, RunRecord* record) {
    if (rsrcForkLen == 0) return false;
    if (record) {
        record->Notices().Add(
            "次の変換元はﾘｿｰｽﾌｫｰｸを含み、出力には入らないため、削除せずに残しました",
            PathShown(source.win));
    }
    return true;
}

}  // namespace tavlo
