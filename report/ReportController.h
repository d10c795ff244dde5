#pragma once
// The report window (fomReport): shows a report text, cut for display only,
// and copies or saves the whole text. One handler per control event; the
// window stays open whatever a copy or a save runs into.
#include <cstdint>
#include <string>

namespace tavlo {

class ReportView;
class clsComDlg;

class ReportController {
public:
    // The save dialog is the program's shared one: its filter index carries
    // over to the next dialog of any window.
    ReportController(ReportView& view, clsComDlg& dialogs) : view_(view), dialogs_(dialogs) {}

    // Keeps the report, the name proposed for saving it and the window's
    // title ("" keeps the window's own), loads the window and shows it
    // modally; returns when it is closed.
    void View(const std::string& str, const std::string& fnm, const std::string& Title);

    void Form_Load();
    void cmdCopy_Click();
    void cmdFileOut_Click();
    void cmdOK_Click();

    // The file to save to, chosen in the save dialog with the text-file
    // filter first and `fnm` filled in; ".txt" is added under the text-file
    // filter. "" when cancelled.
    std::string TextSelect(int64_t hWnd, const std::string& fnm);
    // Whether the file may be written: its folder exists and it is either
    // new or an ordinary file the user agrees to overwrite. Every refusal is
    // told in a message box.
    bool FileWriteCheck(const std::string& fnm);

    std::string ReportText;
    std::string ReportName;
    std::string ReportCaption;

private:
    ReportView& view_;
    clsComDlg& dialogs_;
};

}  // namespace tavlo
