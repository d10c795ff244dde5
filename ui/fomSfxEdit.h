#pragma once
// The extension edit window "拡張子の追加" / "拡張子の変更", modal over the
// list window. Its logic is SfxEditForm (suffix/SfxEditForm.h); this binds
// the widgets to it. The list window asks for an entry with
//
//     SuffixEntry values = ...;                       // the entry to change
//     if (tavlo::fomSfxEditShow(this, kEditSfxUpdate, values) == 0) ...
//
// which is EditSfx: 0 once the user accepted, and then `values` holds the
// accepted values; -1 when the window was closed any other way.
#include <QDialog>
#include <cstdint>

#include "suffix/SfxEditForm.h"
#include "ui/LimitedLineEdit.h"
#include "ui/SettingsDialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavlo {

class fomSfxEdit : public SettingsDialog, private SettingsDialogView<SfxEditView> {
    Q_OBJECT
public:
    fomSfxEdit(QWidget* owner, int16_t mode, const SuffixEntry& values);

    QGroupBox* Frame1;  // "Windowsの設定"
    QLabel* lblSuffix;
    LimitedLineEdit* txtSuffix;
    QLabel* lblNote1;
    QLabel* lblNote2;
    QGroupBox* Frame2;  // "Macintoshの設定"
    QLabel* lblType;
    LimitedLineEdit* txtType;
    QLabel* lblCreater;
    LimitedLineEdit* txtCreater;
    QLabel* lblDescription;
    LimitedLineEdit* txtDescription;
    QPushButton* cmdExit;
    QPushButton* cmdCancel;

    // The logic; its Form_Load runs as the window is first shown.
    SfxEditForm& Form() { return form_; }
    // The four texts as the fields hold them.
    SuffixEntry Typed() const;

private:
    void Load() override { form_.Form_Load(); }
    void CloseRequested() override { form_.cmdCancel_Click(); }
    void Build();
    LimitedLineEdit* FieldOf(SfxEditField field) const;

    // SfxEditView
    void CaptionShow(const std::string& caption) override;
    void FieldsShow(const SuffixEntry& values) override;
    void FocusShow(SfxEditField field) override;

    SfxEditForm form_;
};

// EditSfx: shows the window modally over `owner` and returns its result.
int16_t fomSfxEditShow(QWidget* owner, int16_t mode, SuffixEntry& values);

}  // namespace tavlo
