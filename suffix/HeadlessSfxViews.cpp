/*
 * Keeps what the list form shows in plain fields and imitates the window's states with Frame,
 * normal_ and two flags. EditSfx runs a real SfxEditForm over a headless edit view, fed from the
 * queued scripts.
 */
#include "suffix/HeadlessSfxViews.h"

#include <algorithm>

namespace tavlo {

void HeadlessSfxSetView::ListClearShow() {
    Lines.clear();
    itemData_.clear();
    Selected = -1;
}

void HeadlessSfxSetView::ListAddShow(const std::string& line, int itemData) {
    Lines.push_back(line);
    itemData_.push_back(itemData);
}

void HeadlessSfxSetView::ListLineShow(int index, const std::string& line, int itemData) {
    Lines.at(size_t(index)) = line;
    itemData_.at(size_t(index)) = itemData;
}

void HeadlessSfxSetView::EnabledShow(SfxSetButton b, bool enabled) {
    enabled_[static_cast<size_t>(b)] = enabled;
}

// The current frame is not resized; the minimum takes effect at the next ClientSizeShow, so it has
// to be set first.
void HeadlessSfxSetView::MinimumSizeShow(int32_t width, int32_t height) {
    Minimum.width = width;
    Minimum.height = height;
}

// A window never gets smaller than its minimum, as a window manager keeps it.
void HeadlessSfxSetView::ClientSizeShow(int32_t width, int32_t height) {
    Frame.width = std::max(width, Minimum.width);
    Frame.height = std::max(height, Minimum.height);
}

void HeadlessSfxSetView::Maximise() {
    // Saved only from the normal state, so minimising and then maximising does not replace the
    // normal frame with the small button's.
    if (!Maximised && !Minimised) normal_ = Frame;
    Frame = {0, 0, ScreenWidth(), ScreenHeight()};
    Maximised = true;
    Minimised = false;
}

void HeadlessSfxSetView::Minimise() {
    if (!Maximised && !Minimised) normal_ = Frame;
    Frame = {0, ScreenHeight() - 400, 2400, 400};
    Minimised = true;
    Maximised = false;
}

void HeadlessSfxSetView::NormalShow() {
    if (Maximised || Minimised) Frame = normal_;
    Maximised = Minimised = false;
}

int16_t HeadlessSfxSetView::EditSfx(int16_t mode, SuffixEntry& values) {
    HeadlessSfxEditView edit(Boxes);
    edit.Owner = Frame;
    SfxEditForm form(edit, mode, values);
    form.Form_Load();
    SfxEditScript script;
    // An empty queue leaves the script without presses, which cancels the window.
    if (!Edits.empty()) {
        script = Edits.front();
        Edits.pop_front();
    }
    // In append mode Form_Load shows no fields, so this stays empty.
    const SuffixEntry shown = edit.Fields;
    for (const SuffixEntry& typed : script.presses) {
        if (form.Closed()) break;
        form.cmdExit_Click(typed);
    }
    if (!form.Closed()) form.cmdCancel_Click();
    // Recorded before values is overwritten below, so the call keeps the entry as it was given. A
    // cancelled edit leaves the caller's entry unchanged.
    EditCalls.push_back({mode,
                         values,
                         edit.Caption,
                         shown,
                         {edit.Frame.left, edit.Frame.top, edit.Frame.width, edit.Frame.height},
                         form.Result()});
    if (form.Result() == 0) values = form.Values();
    return form.Result();
}

}  // namespace tavlo
