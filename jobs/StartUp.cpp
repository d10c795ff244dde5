#include "jobs/StartUp.h"

#include "gaiji/GaijiLoad.h"
#include "platform/Help.h"
#include "platform/MsgBox.h"
#include "settings/Setting.h"
#include "settings/SettingStore.h"
#include "suffix/SuffixFile.h"
#include "suffix/SuffixTable.h"

namespace tavlo {

void StartUp(WindowPlacement& window) {
    // A first start stores the settings at once and has no old help index.
    const bool storedBefore = SettingLoad(window);
    if (storedBefore && SettingStoredVersion() != ProgramVersion) HelpIndexClear();
    SuffixTableChanged = false;
    SuffixTableLoad(SuffixTableCurrent);
    // Uses the GaijiTable path just read from the store.
    GaijiTableLoad();
}

void ExitSave(MsgBoxView& boxes, const WindowPlacement& window) {
    SettingSave(window);
    if (!SuffixTableChanged) return;
    SuffixTableBackup();
    const std::string message = SuffixTableSave();
    if (!message.empty()) boxes.MsgBox(message, MsgButtons::Ok, MsgIcon::None);
}

}  // namespace tavlo
