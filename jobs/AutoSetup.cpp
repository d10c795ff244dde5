/*
 * Surveys the name in the input field and sets the output field, the two check boxes and the
 * information line from the result. AutoSetup first proposes the input text itself as the output,
 * then takes one of three ways: nothing to work on, a negative survey kind that goes to EntryGet,
 * or a single file described from its survey flags. TargetList is emptied at the start, and
 * EntryGet refills it. The survey and the entry evaluation run with the controls disabled.
 */
#include "jobs/AutoSetup.h"

#include "engine/Survey.h"
#include "jobs/EntryList.h"
#include "jobs/FileNameRec.h"
#include "jobs/MacBinary.h"
#include "jobs/Utf8Text.h"
#include "platform/PathText.h"
#include "settings/Setting.h"

namespace tavlo {
namespace {

void ChecksEnabledSet(MainController& form, bool enabled) {
    form.CheckEnabledSet(CheckId::TextCnv, enabled);
    form.CheckEnabledSet(CheckId::MBCut, enabled);
}

// Disables every control for a long step, unless a run has disabled them
// already; a run's disabled window must stay disabled afterwards.
template <typename Step>
void WithControlsDisabled(MainController& form, Step step) {
    // The input field's state stands for the whole window. It is read once, before the step, so
    // that the same answer decides both the disabling and the enabling.
    const bool idle = form.FieldEnabled(FieldId::InFile);
    if (idle) form.AllEnabled(false);
    step();
    if (idle) form.AllEnabled(true);
}

void Propose(MainController& form, const std::string& out) {
    form.FieldTextSet(FieldId::OutFile, out);
    form.FieldCaretToEnd(FieldId::OutFile);
}

}  // namespace

std::string LineEndsText(uint16_t flags) {
    switch (flags & (DOS | Mac | Unix)) {
        case 0:
            return "";
        case DOS:
            return "DOS";
        case Mac:
            return "Mac";
        case Unix:
            return "Unix";
        default:
            return "不明";
    }
}

std::string SurveyKindText(uint16_t flags) {
    // Text without any line end has non-zero flags and gives just "ﾃｷｽﾄ  ".
    if (flags == 0) return "ﾊﾞｲﾅﾘｰ  ";
    return LineEndsText(flags) + "ﾃｷｽﾄ  ";
}

void AutoSetup(MainController& form) {
    form.TargetList.clear();
    form.BusyPointerSet(true);
    form.DoEvents();

    const std::string in = form.FieldText(FieldId::InFile);
    // A run of a single file has RunKind 0 too; its controls stay disabled.
    const bool idle = form.RunKind == RunSingle && !form.Running;
    Propose(form, in);
    form.InfoLineSet("");
    form.LastInput = in;

    MBInfo info;
    uint16_t flags = 0;
    SurveyKind kind = KindMissing;
    if (!in.empty()) WithControlsDisabled(form, [&] { kind = FileTypeChk(form, in, info, flags); });

    // With no file to examine, or a folder while FileSelDir is off, the output stays equal to the
    // input and the check boxes keep their values.
    if (in.empty() || kind == KindMissing ||
        (kind == KindFolder && !(Setting.FileMode & FileSelDir))) {
        if (idle) ChecksEnabledSet(form, true);
    } else if (kind < 0) {
        std::string out;
        WithControlsDisabled(form, [&] { EntryGet(form, out, in); });
        Propose(form, out);
        // EntryGet has stored in TargetList what each file needs, so the window's two boxes are
        // cleared and, outside a run, disabled.
        form.CheckValueSet(CheckId::TextCnv, false);
        form.CheckValueSet(CheckId::MBCut, false);
        if (idle) ChecksEnabledSet(form, false);
    } else {
        if (idle) form.CheckEnabledSet(CheckId::TextCnv, true);
        form.CheckValueSet(CheckId::TextCnv, TextConversionWanted(form, in, flags));
        std::string line = Utf8KindText(form, in);
        if (line.empty()) line = SurveyKindText(flags);
        const bool mac = kind == KindMacBinary;
        // A MacBinary file is told by its type and creator alone, the other
        // wrappers by name first.
        if (mac && info.Wrapper != MacWrapper::MacBinary) {
            line += std::string(MacWrapperName(info.Wrapper)) + "  ";
        }
        if (mac) line += "ﾀｲﾌﾟ：" + info.FileType + "  ｸﾘｴｰﾀｰ：" + info.Creator;
        form.InfoLineSet(line);
        form.CheckValueSet(CheckId::MBCut, mac);
        if (idle) form.CheckEnabledSet(CheckId::MBCut, mac);
        if (mac && (Setting.FileMode & FileMacName)) {
            const std::string name = FileNameRec(info.FileName, info.FileType, info.Creator);
            // When FileNameRec gives no name, the input path proposed above stays as the output.
            if (!name.empty()) Propose(form, BackslashAdd(FolderNameGet(in)) + name);
        }
    }
    form.BusyPointerSet(false);
}

}  // namespace tavlo
