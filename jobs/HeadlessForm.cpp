/*
 * Keeps a form's state in plain members and answers its message boxes without a display. Getters
 * and setters reach the same field or check box through FieldRef and CheckRef, so a change shows
 * in the next read. Outside code steers a run through the OnInputChange and OnDoEvents callbacks
 * and the Answers queue, then reads the outcome from the public members.
 */
#include "jobs/HeadlessForm.h"

#include <unistd.h>

#include <algorithm>

namespace tavlo {

// Skips bytes of the form 10xxxxxx, which only continue a UTF-8 character: "aあ" is the four bytes
// 61 E3 81 82 and counts as 2.
int CharCount(const std::string& text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char ch) {
        return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    }));
}

HeadlessForm::HeadlessForm() = default;

std::string HeadlessForm::FieldText(FieldId f) const {
    return FieldRef(f).text;
}

void HeadlessForm::FieldTextSet(FieldId f, const std::string& text) {
    Field& field = FieldRef(f);
    field.text = text;
    // Only pulls the caret back: at 5, a new text of 3 characters puts it at 3, while a longer
    // text leaves it at 5.
    field.caret = std::min(field.caret, CharCount(text));
    // Runs last, so the handler sees the new text and caret, and runs even when the text is
    // unchanged.
    if (f == FieldId::InFile && OnInputChange) OnInputChange();
}

int HeadlessForm::FieldCaret(FieldId f) const {
    return FieldRef(f).caret;
}

void HeadlessForm::FieldCaretSet(FieldId f, int pos) {
    Field& field = FieldRef(f);
    field.caret = std::clamp(pos, 0, CharCount(field.text));
}

void HeadlessForm::FieldCaretToEnd(FieldId f) {
    Field& field = FieldRef(f);
    field.caret = CharCount(field.text);
}

bool HeadlessForm::FieldEnabled(FieldId f) const {
    return FieldRef(f).enabled;
}

void HeadlessForm::FieldFocus(FieldId f) {
    Focus = f == FieldId::InFile ? "txtInFile" : "txtOutFile";
}

bool HeadlessForm::CheckValue(CheckId c) const {
    return CheckRef(c).ticked;
}

void HeadlessForm::CheckValueSet(CheckId c, bool ticked) {
    CheckRef(c).ticked = ticked;
}

bool HeadlessForm::CheckEnabled(CheckId c) const {
    return CheckRef(c).enabled;
}

void HeadlessForm::CheckEnabledSet(CheckId c, bool enabled) {
    CheckRef(c).enabled = enabled;
}

void HeadlessForm::CheckFocus(CheckId c) {
    Focus = c == CheckId::TextCnv ? "chkTextCnv" : "chkMBCut";
}

void HeadlessForm::ExitEnabledSet(bool enabled) {
    ExitEnabled = enabled;
}

void HeadlessForm::ExitFocus() {
    Focus = "cmdExit";
}

// Overwrites states set one by one before; a caller that wants one of them back must save it
// first.
void HeadlessForm::AllEnabled(bool enabled) {
    in_.enabled = out_.enabled = enabled;
    textCnv_.enabled = mbCut_.enabled = enabled;
    ButtonsEnabled = ExitEnabled = enabled;
}

int64_t HeadlessForm::WindowHandle() const {
    return static_cast<int64_t>(getpid());
}

MsgAnswer HeadlessForm::MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon) {
    Messages.push_back({text, buttons, icon});
    if (!Answers.empty()) {
        const MsgAnswer answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    if (DefaultAnswer) return *DefaultAnswer;
    return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
}

void HeadlessForm::DoEvents() {
    ++DoEventsCount;
    if (OnDoEvents) OnDoEvents();
}

}  // namespace tavlo
