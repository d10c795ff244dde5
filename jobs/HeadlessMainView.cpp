/*
 * Stores what it is told to show and records requests for other windows. Enum values index the
 * arrays directly and unchecked, so FieldId and CheckId must stay below 2 and MainControl below
 * kMainControlCount.
 */
#include "jobs/HeadlessMainView.h"

#include <unistd.h>

namespace tavlo {

void HeadlessMainView::FieldTextShow(FieldId f, const std::string& text) {
    fields_[static_cast<size_t>(f)].text = text;
}

// The caret is kept as given, not limited to the text's length, and a later FieldTextShow leaves
// it alone.
void HeadlessMainView::FieldCaretShow(FieldId f, int caret) {
    fields_[static_cast<size_t>(f)].caret = caret;
}

void HeadlessMainView::CheckValueShow(CheckId c, bool ticked) {
    checks_[static_cast<size_t>(c)] = ticked;
}

void HeadlessMainView::EnabledShow(MainControl c, bool enabled) {
    enabled_[static_cast<size_t>(c)] = enabled;
}

int64_t HeadlessMainView::WindowHandle() const {
    return static_cast<int64_t>(getpid());
}

void HeadlessMainView::DoEvents() {
    // Counted before the hook runs, so the hook finds its own call included.
    ++DoEventsCount;
    if (OnDoEvents) OnDoEvents();
}

void HeadlessMainView::SettingsWindowShow() {
    ++SettingsShownCount;
    if (OnSettingsWindow) OnSettingsWindow();
}

void HeadlessMainView::ReportWindowShow(const std::string& text, const std::string& fileName,
                                        const std::string& caption) {
    Reports.push_back({text, fileName, caption});
}

std::string HeadlessMainView::HelpOpen(int64_t owner, const std::string& file, int32_t context) {
    HelpCalls.push_back({owner, file, context});
    return HelpError;
}

void HeadlessMainView::WindowMove(int32_t left, int32_t top) {
    left_ = left;
    top_ = top;
}

}  // namespace tavlo
