#pragma once
// The gaiji settings window "外字の変換設定", modal over the settings window.
// Its logic is GaiSetForm (gaiji/GaiSetForm.h); this binds the widgets to it.
// The settings window's "変換" button opens it with the program's one
// file-dialog object:
//
//     tavlo::fomGaiSetShow(this, dialogs);
//
// which returns when the window has closed ("戻る" has then stored the
// settings and reloaded the gaiji table).
#include <QDialog>

#include "gaiji/GaiSetForm.h"
#include "ui/SettingsDialog.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace tavlo {

class FileDropLineEdit;

class fomGaiSet : public SettingsDialog, private SettingsDialogView<GaiSetView> {
    Q_OBJECT
public:
    fomGaiSet(QWidget* owner, clsComDlg& dialogs);

    QCheckBox* chkGaijiConv;
    QLabel* Label1;
    FileDropLineEdit* txtGaijiTable;
    QPushButton* cmdGaijiTable;
    QPushButton* cmdExit;
    QPushButton* cmdCancel;

    // The logic; its Form_Load runs as the window is first shown.
    GaiSetForm& Form() { return form_; }

private:
    void Load() override { form_.Form_Load(); }
    void CloseRequested() override { form_.cmdCancel_Click(); }
    void Build();
    void Wire();

    // GaiSetView
    int64_t WindowHandle() const override;
    void CheckShow(bool ticked) override;
    void EnabledShow(GaiSetControl control, bool enabled) override;
    void PathTextShow(const std::string& shown) override;
    void PathCaretShow(int caret) override;

    GaiSetForm form_;
};

// Shows the window modally over `owner` (the settings window) and returns
// when it has closed. `dialogs` is the program's file-dialog object.
void fomGaiSetShow(QWidget* owner, clsComDlg& dialogs);

}  // namespace tavlo
