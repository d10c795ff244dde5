#pragma once
// The open and save dialogs of every window, on Qt's own (non-native) file
// dialog, which looks the same on every desktop and can be driven by tests.
// The request mirrors what the program's dialog object (clsComDlg) asks of
// its backend, with the owner as a widget; a window's backend copies the
// fields over and runs it:
//
//     tavlo::QtFileDialogRequest r;
//     r.owner = this;
//     r.title = "入力ﾌｧｲﾙの選択";
//     r.filters = {{"全てのﾌｧｲﾙ(*.*)", "*.*"}};
//     r.folder = "/home/user";  r.name = "memo.bin";
//     r.multiSelect = r.fileMustExist = true;
//     tavlo::QtFileDialogResult chosen = tavlo::QtFileDialogRun(r);
//
// Paths are native; texts are UTF-8. "*.*" matches every name, also one
// without a dot, as it does on Windows; the captions are shown as given.
#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace tavlo {

struct QtFileFilter {
    std::string description;  // the caption shown: "全てのﾌｧｲﾙ(*.*)"
    std::string pattern;      // Windows form, several joined by ";": "*.txt;*.doc"
};

struct QtFileDialogRequest {
    bool save = false;  // the save dialog, else the open dialog
    QWidget* owner = nullptr;
    std::string title;
    std::vector<QtFileFilter> filters;  // none: every file
    int32_t filterIndex = 0;            // 1-based; 0 or out of range: the first
    std::string folder;                 // native; "" or missing: the platform's default
    std::string name;                   // the file name filled in
    bool multiSelect = false;           // several files, chosen in the list or typed "a" "b"
    bool fileMustExist = false;
    bool pathMustExist = false;    // every chosen name's folder exists
    bool overwritePrompt = false;  // Qt's own question before an existing file
                                   // (one name only); without it, none
};

struct QtFileDialogResult {
    bool accepted = false;           // false when cancelled; paths is then empty
    std::vector<std::string> paths;  // absolute native paths, one or more
    int32_t filterIndex = 0;         // 1-based index of the filter in use
};

// One filter as the dialog matches it: the caption exactly as given and the
// patterns ("*.*" becomes "*").
struct QtNameFilter {
    QString caption;
    QStringList patterns;
};
std::vector<QtNameFilter> QtNameFiltersGet(const std::vector<QtFileFilter>& filters);

// The dialog of the request, ready for exec() (screenshots and tests).
std::unique_ptr<QFileDialog> QtFileDialogCreate(const QtFileDialogRequest& request);
// The choice of a dialog made by QtFileDialogCreate after exec().
QtFileDialogResult QtFileDialogResultGet(QFileDialog& dialog, int execResult);

// Shows the dialog modally over the owner and returns the choice.
QtFileDialogResult QtFileDialogRun(const QtFileDialogRequest& request);

}  // namespace tavlo
