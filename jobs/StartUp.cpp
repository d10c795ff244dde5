#include "jobs/StartUp.h"

#include <vector>

#include "gaiji/GaijiLoad.h"
#include "platform/DriveMap.h"
#include "platform/Help.h"
#include "platform/MsgBox.h"
#include "platform/PathEdge.h"
#include "platform/ProgramDir.h"
#include "platform/TempFile.h"
#include "settings/Setting.h"
#include "settings/SettingStore.h"
#include "suffix/SuffixFile.h"
#include "suffix/SuffixTable.h"

namespace tavlo {

namespace {

// What the sweep of TMP found of a run stopped while it put an output in
// place; "" when nothing.
std::string RecoveredText(const std::vector<TempRecovered>& recovered) {
    std::string text;
    for (const TempRecovered& r : recovered) {
        if (!text.empty()) text += "\r\n";
        text += r.restored ? "前回中断した変換の出力ﾌｧｲﾙ [" + r.output + "] を元の場所に戻しました"
                           : "前回中断した変換の出力ﾌｧｲﾙ [" + r.output + "] は [" + r.temp +
                                 "] に残してあります";
    }
    return text;
}

}  // namespace

std::string StartUp(WindowPlacement& window) {
    // A first start stores the settings at once and has no old help index.
    const bool storedBefore = SettingLoad(window);
    if (storedBefore && SettingStoredVersion() != ProgramVersion) HelpIndexClear();
    SuffixTableChanged = false;
    std::vector<std::string> notices;
    notices.push_back(SuffixTableLoad(SuffixTableCurrent));
    // Uses the GaijiTable path just read from the store.
    notices.push_back(GaijiTableLoad());
    // Each temporary name carries its process's id, so no later run replaces
    // what a killed one left in TMP: such leftovers of this user go now.
    // One whose output had not yet taken its name is kept or put back.
    // The program folder holds the working files of the extension table's
    // saves.
    std::vector<TempRecovered> recovered;
    for (const std::string& folder : {TempFolderGet(), ProgramDirGet()}) {
        if (auto host = HostPathGet(folder)) TempStaleRemove(*host, &recovered);
    }
    notices.push_back(RecoveredText(recovered));
    std::string text;
    for (const std::string& notice : notices) {
        if (!notice.empty()) text += (text.empty() ? "" : "\r\n") + notice;
    }
    return text;
}

std::string ExitSave(MsgBoxView& boxes, const WindowPlacement& window) {
    const std::string unsaved = SettingSave(window);
    if (!SuffixTableChanged) return unsaved;
    // The table in the file is replaced only once its copy is complete.
    std::string message = SuffixTableBackup();
    if (!message.empty()) {
        message += "\r\n" + PathShown(SuffixFilePath()) + " の書込みに失敗しました。";
    } else {
        message = SuffixTableSave();
    }
    if (!message.empty()) boxes.MsgBox(message, MsgButtons::Ok, MsgIcon::None);
    return unsaved;
}

}  // namespace tavlo
