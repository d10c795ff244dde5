#pragma once
// The open and save dialogs of every window, on Qt's own (non-native) file
// dialog, which looks the same on every desktop and can be driven by tests.
// A window's dialog object fills a plain request and runs it:
//
//     tavlo::FileDialogRequest r;
//     r.kind = tavlo::FileDialogKind::Open;
//     r.owner = this;
//     r.title = "入力ﾌｧｲﾙの選択";
//     r.filter = "全てのﾌｧｲﾙ(*.*)|*.*";
//     r.initialFolder = "/home/user";  r.initialName = "memo.bin";
//     r.multiSelect = r.mustExist = true;
//     tavlo::FileDialogResult chosen = tavlo::FileDialogRun(r);
//
// Paths are native; texts are UTF-8. The save dialog asks nothing about an
// existing file (the caller asks its own questions). "*.*" matches every
// name, also one without a dot, as it does on Windows.
#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace tavlo {

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    QWidget* owner = nullptr;
    std::string title;
    // Pairs of caption and patterns: "desc|pattern|desc|pattern"; several
    // patterns of one pair are separated by ";" ("*.txt;*.doc").
    std::string filter;
    int filterIndex = 1;        // 1-based; 0 or out of range selects the first
    std::string initialFolder;  // "" or a missing folder: the current folder
    std::string initialName;    // shown in the name field
    bool multiSelect = false;   // several files, chosen in the list or typed "a" "b"
    bool mustExist = false;     // open: every file exists; save: every folder exists
};

struct FileDialogResult {
    bool accepted = false;           // false when cancelled; paths is then empty
    std::vector<std::string> paths;  // absolute native paths, one or more
    int filterIndex = 1;             // 1-based index of the filter in use
};

// One filter of the dialog's list: the caption exactly as given and the
// patterns the dialog matches names with ("*.*" becomes "*").
struct FileDialogFilter {
    QString caption;
    QStringList patterns;
};
// A caption without a pattern at the end is dropped; an empty text gives none.
std::vector<FileDialogFilter> FileDialogFiltersParse(const std::string& filter);

// The dialog of the request, ready for exec() (screenshots and tests).
std::unique_ptr<QFileDialog> FileDialogCreate(const FileDialogRequest& request);
// The chosen paths and filter of a dialog made by FileDialogCreate after exec().
FileDialogResult FileDialogResultGet(QFileDialog& dialog, int execResult);

// Shows the dialog modally over the owner and returns the choice.
FileDialogResult FileDialogRun(const FileDialogRequest& request);

}  // namespace tavlo
