#include "gaiji/GaiSetForm.h"

#include <algorithm>

#include "gaiji/GaijiLoad.h"
#include "platform/PathEdge.h"
#include "platform/PathText.h"
#include "platform/Utf8.h"
#include "settings/Setting.h"

namespace tavlo {
namespace {

int CharCount(const std::string& text) {
    return static_cast<int>(Utf8ToU32(text).size());
}

// The name the dialog starts from: a quoted path without its quotes.
std::string DialogNameGet(const std::string& text) {
    if (text.empty() || text[0] != '"') return text;
    const size_t close = text.find('"', 1);
    return text.substr(1, close == std::string::npos ? std::string::npos : close - 1);
}

// The first file of the dialog's choice. Several files come as their folder
// and names separated by NUL, a name in another folder as its full path.
std::string FirstChosen(const std::string& chosen) {
    const size_t nul = chosen.find('\0');
    if (nul == std::string::npos) return chosen;
    const size_t end = chosen.find('\0', nul + 1);
    const std::string name = chosen.substr(nul + 1, end == std::string::npos ? end : end - nul - 1);
    if (name.empty() || name.find('\\') != std::string::npos) return name;
    return BackslashAdd(chosen.substr(0, nul)) + name;
}

}  // namespace

void GaiSetForm::Form_Load() {
    SettingsWindowPlace(view_);
    state_.Ticked = Setting.ConvMode & ConvGaijiTable;
    view_.CheckShow(state_.Ticked);
    EnabledSet(state_.Ticked);
    PathSet(Setting.GaijiTable);
}

void GaiSetForm::chkGaijiConv_Click(bool ticked) {
    state_.Ticked = ticked;
    EnabledSet(ticked);
}

void GaiSetForm::txtGaijiTable_Change(const std::string& shown, int caret) {
    state_.PathShown = shown;
    state_.Path = PathTaken(shown);
    state_.Caret = std::clamp(caret, 0, CharCount(shown));
    PathChanged();
}

void GaiSetForm::txtGaijiTable_OLEDragDrop(const std::vector<std::string>& files) {
    if (files.empty() || !state_.PathEnabled) return;
    PathSet(PathTaken(files.front()));
}

void GaiSetForm::cmdGaijiTable_Click() {
    if (!state_.PathEnabled) return;
    dialogs_.OwnerhWnd = view_.WindowHandle();
    dialogs_.Flags = kGaijiDialogFlags;
    dialogs_.DialogTitle = kGaijiDialogTitle;
    // Filter and FilterIndex stay as the last dialog of the program left them.
    dialogs_.FileName = PathTaken(DialogNameGet(state_.PathShown));
    dialogs_.Action(1);
    const std::string chosen = FirstChosen(dialogs_.FileName);
    if (!chosen.empty()) PathSet(chosen);
}

void GaiSetForm::cmdExit_Click() {
    if (state_.Closed) return;
    FlagPut(Setting.ConvMode, ConvGaijiTable, state_.Ticked);
    Setting.GaijiTable = state_.Path;
    GaijiTableLoad();
    Unload(true);
}

void GaiSetForm::cmdCancel_Click() {
    if (!state_.Closed) Unload(false);
}

// Puts a path into the field with the caret after its last character.
void GaiSetForm::PathSet(const std::string& path) {
    state_.Path = path;
    state_.PathShown = PathShown(path);
    state_.Caret = CharCount(state_.PathShown);
    view_.PathTextShow(state_.PathShown);
    PathChanged();
}

// The caret goes to the start and the end of the text and back, so that the
// end of a long path is scrolled into view.
void GaiSetForm::PathChanged() {
    view_.PathCaretShow(0);
    view_.PathCaretShow(CharCount(state_.PathShown));
    view_.PathCaretShow(state_.Caret);
}

void GaiSetForm::EnabledSet(bool enabled) {
    state_.PathEnabled = enabled;
    view_.EnabledShow(GaiSetControl::txtGaijiTable, enabled);
    view_.EnabledShow(GaiSetControl::cmdGaijiTable, enabled);
}

void GaiSetForm::Unload(bool accepted) {
    state_.Closed = true;
    view_.Close(accepted);
}

}  // namespace tavlo
