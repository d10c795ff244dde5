#pragma once
// The main window without a window: it keeps the fields, check boxes,
// information line and progress display in memory, records message boxes
// and answers them from a queue. The command-line converter and the tests
// run the jobs under it.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "jobs/MainForm.h"

namespace tavlo {

class HeadlessForm : public MainForm {
public:
    struct Message {
        std::string text;
        MsgButtons buttons;
        MsgIcon icon;
        bool operator==(const Message&) const = default;
    };

    HeadlessForm();

    std::string FieldText(FieldId f) const override;
    // Setting the input field's text calls OnInputChange (the change event).
    void FieldTextSet(FieldId f, const std::string& text) override;
    int FieldCaret(FieldId f) const override;
    void FieldCaretSet(FieldId f, int pos) override;
    void FieldCaretToEnd(FieldId f) override;
    bool FieldEnabled(FieldId f) const override;
    void FieldFocus(FieldId f) override;

    bool CheckValue(CheckId c) const override;
    void CheckValueSet(CheckId c, bool ticked) override;
    bool CheckEnabled(CheckId c) const override;
    void CheckEnabledSet(CheckId c, bool enabled) override;
    void CheckFocus(CheckId c) override;

    void ExitEnabledSet(bool enabled) override;
    void ExitFocus() override;
    void AllEnabled(bool enabled) override;

    std::string InfoLine() const override { return infoLine_; }
    void InfoLineSet(const std::string& text) override { infoLine_ = text; }
    void InfoLineVisibleSet(bool visible) override { InfoLineVisible = visible; }
    std::string InfoCaption() const override { return infoCaption_; }
    void InfoCaptionSet(const std::string& text) override { infoCaption_ = text; }

    void ProgressVisibleSet(bool visible) override { ProgressVisible = visible; }
    void BusyPointerSet(bool busy) override { BusyPointer = busy; }
    // The process id: unique among running programs.
    int64_t WindowHandle() const override;

    // Records the box; the answer is the next queued one, else DefaultAnswer,
    // else the box's default button (OK, or No for a Yes/No question).
    MsgAnswer MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon) override;
    void Beep() override { ++BeepCount; }
    void Close() override { ++CloseCount; }

    // EngineHost
    void DoEvents() override;
    int ProgressFrameWidth() const override { return ProgressFrameInnerWidth; }
    void ProgressBarWidthSet(int width) override { ProgressBarWidth = width; }
    void ProgressTextSet(const std::string& text) override { ProgressText = text; }
    void ProgressText2Set(const std::string& text) override { ProgressText2 = text; }

    // Wiring and recorded state, open to the converter and the tests.
    std::function<void()> OnInputChange;  // txtInFile's change event
    std::function<void()> OnDoEvents;     // runs inside every DoEvents
    std::vector<Message> Messages;
    std::deque<MsgAnswer> Answers;
    std::optional<MsgAnswer> DefaultAnswer;
    int BeepCount = 0;
    int CloseCount = 0;
    int DoEventsCount = 0;
    bool InfoLineVisible = true;
    bool ProgressVisible = false;
    bool BusyPointer = false;
    bool ButtonsEnabled = true;  // comInFile, comOutFile, comVirsion, cmdHelp, cmdInfo, comTavlo
    bool ExitEnabled = true;
    int ProgressFrameInnerWidth = 300;
    int ProgressBarWidth = 0;
    std::string ProgressText = "0 %";
    std::string ProgressText2 = "0 %";
    std::string Focus;  // name of the control that last took the focus

private:
    struct Field {
        std::string text;
        int caret = 0;
        bool enabled = true;
    };
    struct Check {
        bool ticked = false;
        bool enabled = true;
    };
    Field& FieldRef(FieldId f) { return f == FieldId::InFile ? in_ : out_; }
    const Field& FieldRef(FieldId f) const { return f == FieldId::InFile ? in_ : out_; }
    Check& CheckRef(CheckId c) { return c == CheckId::TextCnv ? textCnv_ : mbCut_; }
    const Check& CheckRef(CheckId c) const { return c == CheckId::TextCnv ? textCnv_ : mbCut_; }

    Field in_;
    Field out_;
    Check textCnv_;
    Check mbCut_;
    std::string infoLine_;
    std::string infoCaption_ = "内部情報：";
};

// Number of characters of a UTF-8 text (caret positions count characters).
int CharCount(const std::string& text);

}  // namespace tavlo
