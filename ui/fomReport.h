#pragma once
// The report window (fomReport): the survey report in the fixed font, with
// "コピー", "ファイルに保存" and "確認". Its logic is the ReportController it
// holds; the main window opens it through fomReportView:
//
//     tavlo::fomReportView(this, dialogs, text, "調査結果", "調査結果");
//
// The window's handle, which the save dialog gets as its owner, is the one
// WindowHandleGet gives it (ui/WindowHandle.h).
#include <QDialog>
#include <string>

#include "report/ReportController.h"
#include "report/ReportView.h"

class QPlainTextEdit;
class QPushButton;

namespace tavlo {

class clsComDlg;

class fomReport : public QDialog, public ReportView {
    Q_OBJECT
public:
    fomReport(QWidget* owner, clsComDlg& dialogs);

    QPlainTextEdit* txtReport;
    QPushButton* cmdCopy;
    QPushButton* cmdFileOut;
    QPushButton* cmdOK;

    ReportController& Controller() { return controller_; }

    // ReportView
    MsgAnswer MsgBoxShow(const MsgBoxRequest& box) override;
    void CaptionShow(const std::string& caption) override;
    void ReportTextShow(const std::string& text) override;
    void ClipboardTextPut(const std::string& text) override;
    int64_t WindowHandle() const override;
    // Placed 312 twips right of and below its owner, on the screen; modal to
    // the owner's window (the help viewer stays usable).
    void ModalShow() override;
    void Close() override;

private:
    ReportController controller_;
};

// fomReport's View: shows the report modally over `owner` and returns when
// the window is closed.
void fomReportView(QWidget* owner, clsComDlg& dialogs, const std::string& text,
                   const std::string& name, const std::string& caption);

}  // namespace tavlo
