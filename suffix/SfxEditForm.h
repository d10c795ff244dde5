#pragma once
// The extension edit window fomSfxEdit without its widgets: one entry of the
// extension table entered ("拡張子の追加") or changed ("拡張子の変更"). The
// window never touches the table: it checks the four fields when "戻る" is
// pressed and hands the accepted values back to the list window.
//
// A view shows what the form decides and forwards each user action to one
// handler; "戻る" carries the four texts as the fields hold them.
#include <cstdint>
#include <optional>
#include <string>

#include "settings/SettingsWindow.h"
#include "suffix/SuffixTable.h"

namespace tavlo {

// The four text fields, in their focus order.
enum class SfxEditField { txtSuffix, txtType, txtCreater, txtDescription };

// Mode 1 adds an entry; any other value changes one.
constexpr int16_t kEditSfxAppend = 1;
constexpr int16_t kEditSfxUpdate = 2;

// Longest texts the fields take, in characters.
constexpr int kSfxTypeMaxLength = 8;           // txtType, txtCreater
constexpr int kSfxSuffixMaxLength = 254;       // txtSuffix
constexpr int kSfxDescriptionMaxLength = 254;  // txtDescription

// What the form asks of its window, which opens beside the list window as
// a settings window does.
class SfxEditView : public SettingsWindowView {
public:
    virtual void CaptionShow(const std::string& caption) = 0;
    virtual void FieldsShow(const SuffixEntry& values) = 0;
    virtual void FocusShow(SfxEditField field) = 0;
};

// The first check that typed values fail: the field at fault and the message.
struct SfxEditRefusal {
    SfxEditField field;
    std::string message;
    bool operator==(const SfxEditRefusal&) const = default;
};

// The checks of "戻る", in order; none when the values may be accepted.
// Values that are all empty are the caller's case (the window closes as
// cancelled) and are not checked here.
std::optional<SfxEditRefusal> SfxEditCheck(const SuffixEntry& typed);

// The values an accepted entry keeps: the extension as typed, the other
// three without blanks at either end; tabs and line breaks in the
// description become blanks, since the definition file keeps an entry on
// one line with tab-separated fields.
SuffixEntry SfxEditAccepted(const SuffixEntry& typed);

class SfxEditForm {
public:
    SfxEditForm(SfxEditView& view, int16_t mode, const SuffixEntry& values);

    // Places the window beside the list window, sets the caption and, when
    // changing, shows the entry's values.
    void Form_Load();
    // "戻る": all four empty closes as cancelled; a refused value shows its
    // message and keeps the window open; otherwise the values are accepted.
    void cmdExit_Click(const SuffixEntry& typed);
    // "キャンセル", Esc and the close box.
    void cmdCancel_Click();

    // 0 once accepted, -1 otherwise; the values are the accepted ones.
    int16_t Result() const { return result_; }
    const SuffixEntry& Values() const { return values_; }
    bool Closed() const { return closed_; }

private:
    void Unload();

    SfxEditView& view_;
    int16_t mode_;
    SuffixEntry values_;
    int16_t result_ = -1;
    bool closed_ = false;
};

}  // namespace tavlo
