#include "jobs/StartUp.h"

#include "gaiji/GaijiLoad.h"
#include "jobs/MainForm.h"
#include "platform/DriveMap.h"
#include "platform/Help.h"
#include "platform/TempFile.h"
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
    // Each temporary name carries its process's id, so no later run replaces
    // what a killed one left in TMP: such leftovers of this user go now.
    if (auto tmp = HostPathGet(TempFolderGet())) TempStaleRemove(*tmp);
}

std::string ExitSave(MainForm& form, const WindowPlacement& window) {
    const std::string unsaved = SettingSave(window);
    if (!SuffixTableChanged) return unsaved;
    SuffixTableBackup();
    const std::string message = SuffixTableSave();
    if (!message.empty()) form.MsgBox(message, MsgButtons::Ok, MsgIcon::None);
    return unsaved;
}

}  // namespace tavlo
