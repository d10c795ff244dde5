/*
 * Checks the typed fields of one entry and closes with either the cleaned values or a cancelled
 * result. A press of "戻る" runs through SfxEditCheck, then SfxEditAccepted, then Unload; a refusal
 * stops it before values_ changes. result_ stays -1 until acceptance, and closed_ turns later
 * events into no-ops.
 */
#include "suffix/SfxEditForm.h"

#include <algorithm>

#include "platform/PathText.h"
#include "suffix/SuffixEntryCheck.h"
#include "suffix/WildCard.h"

namespace tavlo {
namespace {

// Strips blanks only, not tabs. For "  ab " first is 2 and the last non-blank is 3, so 3 + 1 - 2 =
// 2 characters are kept.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

std::string RightTrimmed(const std::string& text) {
    const size_t last = text.find_last_not_of(' ');
    return last == std::string::npos ? "" : text.substr(0, last + 1);
}

// Tabs and line breaks cannot be part of a file name, and the definition
// file would split the entry at them.
bool HasControl(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// An empty extension is allowed, but one made of blanks is not. Trailing blanks are ignored in the
// comparison, so "bak " is refused like "bak".
bool SuffixRefused(const std::string& suffix) {
    if (suffix.empty()) return false;
    return !IsSuffixName(suffix) || HasControl(suffix) ||
           suffix.find_first_not_of(' ') == std::string::npos ||
           FileNameComp(RightTrimmed(suffix), "bak") == 0;
}

// A type or creator pattern stands for at most four characters.
bool PatternRefused(const std::string& pattern) {
    // The length is taken without the outer blanks because SfxEditAccepted drops them before the
    // pattern is kept.
    return !IsAlpha(pattern) || WildCardLen(Trimmed(pattern)) >= 5;
}

}  // namespace

std::optional<SfxEditRefusal> SfxEditCheck(const SuffixEntry& typed) {
    if (SuffixRefused(typed.Suffix))
        return SfxEditRefusal{SfxEditField::txtSuffix, "拡張子が不正です。"};
    if (PatternRefused(typed.Type))
        return SfxEditRefusal{SfxEditField::txtType, "タイプが不正です。"};
    if (PatternRefused(typed.Creator))
        return SfxEditRefusal{SfxEditField::txtCreater, "クリエーターが不正です。"};
    // Trimmed first, since a field of blanks would be kept as an empty one.
    if (Trimmed(typed.Type).empty() && Trimmed(typed.Creator).empty())
        return SfxEditRefusal{SfxEditField::txtType,
                              "タイプかクリエーター何れかの設定が必要です。"};
    return std::nullopt;
}

SuffixEntry SfxEditAccepted(const SuffixEntry& typed) {
    std::string description = typed.Description;
    std::replace_if(
        description.begin(), description.end(),
        [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    // Trimming after the replacement also removes line breaks at the ends: "Text\r\n" becomes
    // "Text" and two blanks, then "Text".
    return {typed.Suffix, Trimmed(typed.Type), Trimmed(typed.Creator), Trimmed(description)};
}

SfxEditForm::SfxEditForm(SfxEditView& view, int16_t mode, const SuffixEntry& values)
    : view_(view), mode_(mode), values_(values) {}

void SfxEditForm::Form_Load() {
    SettingsWindowPlace(view_);
    if (mode_ == kEditSfxAppend) {
        // Whatever entry the caller passed is dropped when adding.
        values_ = {};
        view_.CaptionShow("拡張子の追加");
    } else {
        view_.FieldsShow(values_);
        view_.CaptionShow("拡張子の変更");
    }
    view_.FocusShow(SfxEditField::txtSuffix);
}

void SfxEditForm::cmdExit_Click(const SuffixEntry& typed) {
    if (closed_) return;
    // Compared untrimmed, so a single blank in one field is not the cancelled case and goes on to
    // the checks.
    if (typed == SuffixEntry{}) {
        Unload();
        return;
    }
    if (const auto refusal = SfxEditCheck(typed)) {
        view_.MsgBox(refusal->message, MsgButtons::Ok, MsgIcon::Exclamation);
        view_.FocusShow(refusal->field);
        return;
    }
    values_ = SfxEditAccepted(typed);
    // Must be set before Unload, which derives the accepted flag for the view from it.
    result_ = 0;
    Unload();
}

void SfxEditForm::cmdCancel_Click() {
    if (!closed_) Unload();
}

void SfxEditForm::Unload() {
    closed_ = true;
    view_.Close(result_ == 0);
}

}  // namespace tavlo
