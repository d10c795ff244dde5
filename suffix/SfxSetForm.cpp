/*
 * Lets the user edit a working copy of the extension table and puts it back, with the AutoSfx
 * flag, only in cmdExit_Click. Form_Load has to run first, as it fills that copy. Handlers change
 * state_.Work, then either rebuild the list with SuffixListSet or rewrite single lines, and finish
 * with ButtonSet so that buttons and counter match the selection. The window size goes into
 * Setting on either way of closing.
 */
#include "suffix/SfxSetForm.h"

#include <algorithm>
#include <utility>

#include "settings/Setting.h"
#include "suffix/LeftFormat.h"
#include "suffix/SfxEditForm.h"
#include "suffix/SuffixSort.h"

namespace tavlo {
namespace {

constexpr int kColumnBytes = 8;

std::string Quoted(const std::string& value) {
    return value.empty() ? "無し" : "\"" + value + "\"";
}

}  // namespace

// The fixed columns take 1+8+1+8+1+8+1 = 28 bytes, so descriptions line up; an eleven-letter
// extension is cut to seven letters and "~".
std::string SuffixListLine(const SuffixEntry& e) {
    return " " + LeftFormat(e.Suffix, kColumnBytes) + " " + LeftFormat(e.Type, kColumnBytes) + " " +
           LeftFormat(e.Creator, kColumnBytes) + " " + e.Description;
}

std::string SuffixDeleteQuestion(const SuffixEntry& e) {
    std::string text = "拡張子=" + Quoted(e.Suffix) + " ﾀｲﾌﾟ=" + Quoted(e.Type) +
                       " ｸﾘｴｰﾀ=" + Quoted(e.Creator) + "\r\n";
    if (!e.Description.empty()) text += "説明「" + e.Description + "」\r\n";
    return text + "\r\n上の設定を削除します";
}

// --- Event handlers ------------------------------------------------------------

void SfxSetForm::Form_Load() {
    const TwipRect owner = view_.OwnerRect();
    view_.WindowMove(owner.left + kChildWindowOffset, owner.top + kChildWindowOffset);
    // The stored size, never below the size the window was designed at.
    const int32_t minWidth = view_.DesignWidth();
    const int32_t minHeight = view_.DesignHeight();
    view_.MinimumSizeShow(minWidth, minHeight);
    // The raised value is written back too: a stored 6000 against a design width of 7500 becomes
    // 7500 in Setting.
    Setting.SfxSetWidth = std::max(Setting.SfxSetWidth, minWidth);
    Setting.SfxSetHeight = std::max(Setting.SfxSetHeight, minHeight);
    view_.ClientSizeShow(Setting.SfxSetWidth, Setting.SfxSetHeight);
    // The outer size is read after ClientSizeShow has applied the stored one, so the position can
    // only be corrected here, at the end.
    const TwipRect kept = OnScreenKeep(
        {view_.WindowLeft(), view_.WindowTop(), view_.WindowWidth(), view_.WindowHeight()},
        view_.ScreenWidth(), view_.ScreenHeight());
    view_.WindowMove(kept.left, kept.top);

    state_.AutoSfx = Setting.FileMode & FileAutoSfx;
    view_.AutoSfxShow(state_.AutoSfx);
    state_.Work = SuffixTableCurrent;
    SuffixListSet(-1);
}

void SfxSetForm::lstSuffix_Click(int index) {
    // Any index outside the table becomes -1. The other handlers rely on this: a Selected of 0 or
    // more can index Work directly.
    state_.Selected = index >= 0 && size_t(index) < state_.Work.size() ? index : -1;
    ButtonSet();
}

void SfxSetForm::lstSuffix_DblClick() {
    cmdUpdate_Click();
}

// Without a selection both keys do nothing, because the handlers they call return early.
void SfxSetForm::lstSuffix_KeyDown(int keyCode) {
    if (keyCode == kKeyReturn) cmdUpdate_Click();
    if (keyCode == kKeyDelete) cmdDelete_Click();
}

void SfxSetForm::optAutoSfx_Click(bool chosen) {
    state_.AutoSfx = chosen;
}

void SfxSetForm::cmdAppend_Click() {
    SuffixEntry entry;
    if (view_.EditSfx(kEditSfxAppend, entry) != 0) return;
    // Right after the selected entry; at the top when none is selected.
    const int position = state_.Selected + 1;
    // Selected 2 gives position 3, and -1 gives 0. Selected is below the size, so the position is
    // at most the end, where insert is still valid.
    state_.Work.insert(state_.Work.begin() + position, entry);
    SuffixListSet(position);
}

void SfxSetForm::cmdUpdate_Click() {
    const int s = state_.Selected;
    if (s < 0) return;
    // Edited as a copy, so a cancelled edit leaves the table as it was.
    SuffixEntry entry = state_.Work[size_t(s)];
    if (view_.EditSfx(kEditSfxUpdate, entry) != 0) return;
    state_.Work[size_t(s)] = entry;
    // The number and order of entries stay the same, so rewriting one line is enough and the
    // selection holds.
    SuffixListRefresh(s);
    ButtonSet();
}

void SfxSetForm::cmdDelete_Click() {
    int s = state_.Selected;
    if (s < 0) return;
    if (view_.MsgBox(SuffixDeleteQuestion(state_.Work[size_t(s)]), MsgButtons::OkCancel,
                     MsgIcon::None, MsgAnswer::Ok) != MsgAnswer::Ok)
        return;
    state_.Work.erase(state_.Work.begin() + s);
    // The same position, the new last entry, or none in an empty list.
    s = std::min(s, int(state_.Work.size()) - 1);
    // Deleting the last of three entries gives min(2, 1) = 1; deleting the only one gives -1. The
    // rebuild also renumbers the item data of the lines that moved up.
    SuffixListSet(s);
}

void SfxSetForm::cmdUp_Click() {
    const int s = state_.Selected;
    if (s < 1) return;
    // The entry moves from s to s - 1 and the selection follows it, so repeated presses carry the
    // same entry upwards.
    Swap(s - 1);
    Select(s - 1);
    ButtonSet();
}

void SfxSetForm::cmdDown_Click() {
    const int s = state_.Selected;
    if (s < 0 || size_t(s) + 1 >= state_.Work.size()) return;
    Swap(s);
    Select(s + 1);
    ButtonSet();
}

void SfxSetForm::cmdSort_Click() {
    if (state_.Work.size() < 2) return;
    if (view_.MsgBox(kSuffixSortQuestion, MsgButtons::OkCancel, MsgIcon::None, MsgAnswer::Ok) !=
        MsgAnswer::Ok)
        return;
    // Work is sorted in place, and the returned position is the one to select again.
    SuffixListSet(SuffixTableSort(state_.Work, int16_t(state_.Selected)));
}

void SfxSetForm::cmdInit_Click() {
    if (view_.MsgBox(kSuffixInitQuestion, MsgButtons::OkCancel, MsgIcon::None, MsgAnswer::Cancel) !=
        MsgAnswer::Ok)
        return;
    // Replaces the whole working table, yet cmdCancel_Click can still discard this, since
    // SuffixTableCurrent is not touched.
    SuffixTableDefault(state_.Work);
    SuffixListSet(-1);
}

void SfxSetForm::cmdExit_Click() {
    if (state_.Closed) return;
    FlagPut(Setting.FileMode, FileAutoSfx, state_.AutoSfx);
    SuffixTableCurrent = state_.Work;
    // Set on each accepted close, without comparing the tables.
    SuffixTableChanged = true;
    Unload(true);
}

void SfxSetForm::cmdCancel_Click() {
    if (!state_.Closed) Unload(false);
}

// --- The list ----------------------------------------------------------------

void SfxSetForm::SuffixListSet(int position) {
    const SuffixTable& work = state_.Work;
    const bool reselect = position >= 0 && size_t(position) < work.size();
    SuffixEntry remembered;
    if (reselect) remembered = work[size_t(position)];
    view_.ListClearShow();
    // The cleared list has no selection, so the state drops its own as well; a position of -1 or
    // past the end leaves it that way.
    state_.Selected = -1;
    for (size_t i = 0; i < work.size(); ++i) view_.ListAddShow(SuffixListLine(work[i]), int(i));
    if (reselect) {
        // The last line with the same type and creator: with duplicates that
        // may be another entry than the one at `position`.
        for (size_t i = work.size(); i-- > 0;) {
            // With the same pair at 0 and 2, asking for 0 selects 2.
            if (work[i].Type == remembered.Type && work[i].Creator == remembered.Creator) {
                Select(int(i));
                break;
            }
        }
    }
    ButtonSet();
}

void SfxSetForm::SuffixListRefresh(int position) {
    if (position < 0 || size_t(position) >= state_.Work.size()) return;
    view_.ListLineShow(position, SuffixListLine(state_.Work[size_t(position)]), position);
}

// Reads Selected and the table size, so it must run after both are up to date. With three entries
// and Selected 2, up is enabled, down is not because 2 < 2 fails, and the counter reads "(3/3)";
// with none selected it reads "(3)".
void SfxSetForm::ButtonSet() {
    const int s = state_.Selected;
    const int n = int(state_.Work.size());
    EnabledSet(SfxSetButton::cmdUp, s >= 1);
    EnabledSet(SfxSetButton::cmdDown, s >= 0 && s < n - 1);
    EnabledSet(SfxSetButton::cmdUpdate, s >= 0);
    EnabledSet(SfxSetButton::cmdDelete, s >= 0);
    EnabledSet(SfxSetButton::cmdSort, n >= 2);
    EnabledSet(SfxSetButton::cmdAppend, true);
    state_.Num = s < 0 ? "(" + std::to_string(n) + ")"
                       : "(" + std::to_string(s + 1) + "/" + std::to_string(n) + ")";
    view_.NumShow(state_.Num);
}

// --- Helpers -----------------------------------------------------------------

void SfxSetForm::Select(int index) {
    state_.Selected = index;
    view_.ListSelectShow(index);
}

// Keeps the form's record of a button and the view in step, so changes should go through here.
void SfxSetForm::EnabledSet(SfxSetButton b, bool enabled) {
    state_.Enabled[static_cast<size_t>(b)] = enabled;
    view_.EnabledShow(b, enabled);
}

// Swaps the entry at `upper` with the one after it and rewrites both lines.
void SfxSetForm::Swap(int upper) {
    // There is no range check here: callers make sure that upper and upper + 1 both exist.
    std::swap(state_.Work[size_t(upper)], state_.Work[size_t(upper) + 1]);
    SuffixListRefresh(upper);
    SuffixListRefresh(upper + 1);
}

void SfxSetForm::Unload(bool accepted) {
    // Restored first, so that the size stored is the normal one and not that of a maximised or
    // minimised window.
    view_.NormalShow();
    Setting.SfxSetWidth = view_.ClientWidth();
    Setting.SfxSetHeight = view_.ClientHeight();
    // Set before the view closes, so a cancel arriving during Close does not unload a second time.
    state_.Closed = true;
    view_.Close(accepted);
}

}  // namespace tavlo
