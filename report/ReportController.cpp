#include "report/ReportController.h"

#include "platform/ComDlg.h"
#include "platform/Cp932.h"
#include "platform/FileSys.h"
#include "platform/PathEdge.h"
#include "platform/PathText.h"
#include "report/ReportView.h"
#include "report/Under32.h"

namespace tavlo {

namespace {

// Long names, explorer style, path must exist, multiple selection, hide
// read-only.
constexpr int32_t kSaveFlags = 0x280A04;

// The first file of a dialog's selection: the path itself, or for several
// the folder joined with the first name (a name in another folder comes as
// a full path).
std::string FirstChosen(const std::string& selection) {
    const size_t nul = selection.find('\0');
    if (nul == std::string::npos) return selection;
    const std::string folder = selection.substr(0, nul);
    const size_t end = selection.find('\0', nul + 1);
    const std::string name =
        selection.substr(nul + 1, end == std::string::npos ? end : end - nul - 1);
    if (name.empty()) return folder;
    return DriveNameGet(name).empty() ? BackslashAdd(folder) + name : name;
}

}  // namespace

void ReportController::View(const std::string& str, const std::string& fnm,
                            const std::string& Title) {
    ReportText = str;
    ReportName = fnm;
    ReportCaption = Title;
    Form_Load();
    view_.ModalShow();
}

void ReportController::Form_Load() {
    if (!ReportCaption.empty()) view_.CaptionShow(ReportCaption);
    view_.ReportTextShow(Under32(ReportText, view_));
}

void ReportController::cmdCopy_Click() {
    view_.ClipboardTextPut(ReportText);
}

void ReportController::cmdFileOut_Click() {
    const std::string path = TextSelect(view_.WindowHandle(), ReportName);
    if (path.empty()) return;
    if (!FileWriteCheck(path)) return;
    if (TextFileOut(path, ReportText) < 0) {
        view_.MsgBox(PathShown(path) + " の書き込みに失敗しました。", MsgButtons::Ok,
                     MsgIcon::Exclamation);
    }
}

void ReportController::cmdOK_Click() {
    view_.Close();
}

std::string ReportController::TextSelect(int64_t hWnd, const std::string& fnm) {
    dialogs_.Flags = kSaveFlags;
    dialogs_.DialogTitle = "出力ﾌｧｲﾙの選択";
    dialogs_.OwnerhWnd = hWnd;
    dialogs_.Filter = "ﾃｷｽﾄﾌｧｲﾙ(*.txt)|*.txt|全てのﾌｧｲﾙ(*.*)|*.*";
    dialogs_.FilterIndex = 1;
    dialogs_.FileName = fnm;
    dialogs_.Action(2);
    if (dialogs_.FileName.empty()) return "";
    std::string path = FirstChosen(dialogs_.FileName);
    if (dialogs_.FilterIndex == 1 && FileNameComp(ExtNameGet(path), "txt") != 0) {
        if (path.back() != '.') path += '.';
        path += "txt";
    }
    return path;
}

bool ReportController::FileWriteCheck(const std::string& fnm) {
    const std::string shown = "[" + PathShown(fnm) + "]";
    auto refuse = [this](const std::string& text) {
        view_.MsgBox(text, MsgButtons::Ok, MsgIcon::None);
        return false;
    };
    // Any entry will do, a file too: writing under it then fails, and the
    // write says so.
    if (!PathExist(FolderNameGet(fnm))) return refuse("パスが見つかりません。");
    const int attr = AttrGet(fnm);
    if (attr < 0) return true;
    if (attr & kAttrFolder) return refuse(shown + "はディレクトリです。");
    if (attr & kAttrReadOnly) return refuse(shown + "は読取専用ファイルです。");
    if (attr & kAttrHidden) return refuse(shown + "は隠しファイルです。");
    return view_.MsgBox(shown + "は既に存在します。上書きしますか？", MsgButtons::YesNo,
                        MsgIcon::None, MsgAnswer::No) == MsgAnswer::Yes;
}

}  // namespace tavlo
