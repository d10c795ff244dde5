#pragma once
// The main window as the jobs, the run and the automatic set-up see it. The
// Qt window implements it, and so does the headless form used by tavlo-cli
// and the tests. The state the window owns is kept in plain members here.
#include <cstdint>
#include <string>

#include "engine/file/EngineHost.h"
#include "jobs/MBInfo.h"

namespace tavlo {

enum class FieldId { InFile, OutFile };  // txtInFile, txtOutFile
enum class CheckId { TextCnv, MBCut };   // chkTextCnv, chkMBCut
enum class MsgIcon { None, Exclamation, Information, Question };
enum class MsgButtons { Ok, OkCancel, YesNo };  // YesNo has No as the default
enum class MsgAnswer { Ok, Cancel, Yes, No };

class MainForm : public EngineHost {
public:
    // Text fields. Setting the input field's text runs the automatic set-up
    // (its change event), exactly as typing into it does. Carets are 0-based
    // character positions.
    virtual std::string FieldText(FieldId f) const = 0;
    virtual void FieldTextSet(FieldId f, const std::string& text) = 0;
    virtual int FieldCaret(FieldId f) const = 0;
    virtual void FieldCaretSet(FieldId f, int pos) = 0;
    virtual void FieldCaretToEnd(FieldId f) = 0;
    virtual bool FieldEnabled(FieldId f) const = 0;
    virtual void FieldFocus(FieldId f) = 0;

    // Check boxes.
    virtual bool CheckValue(CheckId c) const = 0;
    virtual void CheckValueSet(CheckId c, bool ticked) = 0;
    virtual bool CheckEnabled(CheckId c) const = 0;
    virtual void CheckEnabledSet(CheckId c, bool enabled) = 0;
    virtual void CheckFocus(CheckId c) = 0;

    // The exit button cmdExit.
    virtual void ExitEnabledSet(bool enabled) = 0;
    virtual void ExitFocus() = 0;

    // Sets the enabled state of txtInFile, comInFile, chkTextCnv, chkMBCut,
    // txtOutFile, comOutFile, comVirsion, cmdHelp, cmdInfo, comTavlo, cmdExit.
    virtual void AllEnabled(bool enabled) = 0;

    // Information line lblInfo and its caption label lblInfolbl.
    virtual std::string InfoLine() const = 0;
    virtual void InfoLineSet(const std::string& text) = 0;
    virtual void InfoLineVisibleSet(bool visible) = 0;
    virtual std::string InfoCaption() const = 0;
    virtual void InfoCaptionSet(const std::string& text) = 0;

    // The progress frame picCnvMeta (the bar and labels are in EngineHost).
    virtual void ProgressVisibleSet(bool visible) = 0;

    virtual void BusyPointerSet(bool busy) = 0;  // hourglass or normal
    // The window handle as a number; unique among running programs.
    virtual int64_t WindowHandle() const = 0;

    virtual MsgAnswer MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon) = 0;
    virtual void Beep() = 0;
    virtual void Close() = 0;

    // EngineHost: DoEvents, IsRunning (reads Running), progress bar, labels.
    bool IsRunning() const override { return Running; }

    // Window state.
    bool Running = false;
    int16_t RunKind = 0;  // 0 single, 1 command line pending, 2 folder, 3 wildcard, 4 list
    SurveyCacheRecord SurveyCache;
    bool SurveyCacheValid = false;
    std::string TargetList;
    int32_t TargetCount = 0;  // 32-bit: a large tree must not wrap the count
    std::string LastInput;
    std::string InfoText;  // the survey report text
};

}  // namespace tavlo
