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
#include "ui/WidgetFrame.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace tavlo {

class FileDropLineEdit;

class fomGaiSet : public QDialog, public WidgetFrame<GaiSetView, fomGaiSet> {
    Q_OBJECT
public:
    fomGaiSet(QWidget* owner, clsComDlg& dialogs);

    QCheckBox* chkGaijiConv;
    QLabel* Label1;
    FileDropLineEdit* txtGaijiTable;
    QPushButton* cmdGaijiTable;
    QPushButton* cmdExit;
    QPushButton* cmdCancel;

    GaiSetForm& Form() { return form_; }

    // GaiSetView
    TwipRect OwnerRect() const override;
    int64_t WindowHandle() const override;
    void CheckShow(bool ticked) override;
    void EnabledShow(GaiSetControl control, bool enabled) override;
    void PathTextShow(const std::string& shown) override;
    void PathCaretShow(int caret) override;
    void Close() override;

protected:
    // Esc and the close box.
    void reject() override;

private:
    void Build();
    void Wire();

    QWidget* owner_;
    GaiSetForm form_;
};

// Shows the window modally over `owner` (the settings window) and returns
// when it has closed. `dialogs` is the program's file-dialog object.
void fomGaiSetShow(QWidget* owner, clsComDlg& dialogs);

}  // namespace tavlo
