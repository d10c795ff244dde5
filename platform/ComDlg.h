#pragma once
// The open and save dialogs behind one object, clsComDlg, shared by every
// window of the program: a window sets the fields it needs and runs Action,
// and whatever it leaves in Filter and FilterIndex is what the next dialog,
// in any window, starts with. The dialog itself is a backend's: the object
// hands it the request decoded into plain values with native paths, and
// takes back the chosen native paths.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace tavlo {

// The open-file-name flag bits the dialogs act on.
constexpr int32_t OfnOverwritePrompt = 0x00000002;
constexpr int32_t OfnHideReadOnly = 0x00000004;
constexpr int32_t OfnAllowMultiSelect = 0x00000200;
constexpr int32_t OfnPathMustExist = 0x00000800;
constexpr int32_t OfnFileMustExist = 0x00001000;
constexpr int32_t OfnExplorer = 0x00080000;
constexpr int32_t OfnLongNames = 0x00200000;

struct FileFilter {
    std::string description;  // "全てのﾌｧｲﾙ(*.*)"
    std::string pattern;      // Windows form: "*.*" stands for every name, with a dot or not
    bool operator==(const FileFilter&) const = default;
};

struct FileDialogRequest {
    bool save = false;  // the save dialog, else the open dialog
    int64_t owner = 0;  // the owner window's handle
    std::string title;
    std::vector<FileFilter> filters;
    int32_t filterIndex = 0;  // 1-based; 0 or out of range: the first filter
    std::string folder;       // native; "" for the platform's default folder
    std::string name;         // the file name filled in
    bool multiSelect = false;
    bool fileMustExist = false;
    bool pathMustExist = false;
    bool overwritePrompt = false;  // ask before choosing an existing file
    bool hideReadOnly = false;
    bool operator==(const FileDialogRequest&) const = default;
};

struct FileDialogResult {
    bool accepted = false;           // false: cancelled or failed
    std::vector<std::string> paths;  // native full paths, as many as were chosen
    int32_t filterIndex = 0;         // 1-based, the filter in force at the end
};

class FileDialogBackend {
public:
    virtual ~FileDialogBackend() = default;
    virtual FileDialogResult FileDialogRun(const FileDialogRequest& request) = 0;
};

class clsComDlg {
public:
    explicit clsComDlg(FileDialogBackend* backend = nullptr) : backend_(backend) {}

    std::string DefaultExt;  // kept, not passed to the dialog
    std::string DialogTitle;
    std::string Filter;  // description|pattern|description|pattern...
    int32_t Flags = 0;
    int64_t OwnerhWnd = 0;
    std::string FileName;  // before: the initial path; after: the selection
    int32_t FilterIndex = 0;

    // 1 runs the open dialog, 2 the save dialog. FileName becomes the chosen
    // path, or for several files the folder and the names separated by NUL
    // (a name in another folder as its full path), or "" when cancelled or
    // failed; FilterIndex takes the dialog's filter on success. However
    // many files are chosen, the selection is never cut.
    void Action(int16_t new_Action);

    void BackendSet(FileDialogBackend* backend) { backend_ = backend; }

private:
    FileDialogBackend* backend_;
};

// The filter pairs of a Filter text.
std::vector<FileFilter> FilterPairs(const std::string& filter);

// A dialog without a screen: records each request and answers with the next
// queued result; with none left, the dialog is cancelled.
class FileDialogScript : public FileDialogBackend {
public:
    FileDialogResult FileDialogRun(const FileDialogRequest& request) override;

    std::vector<FileDialogRequest> Requests;
    std::deque<FileDialogResult> Results;
};

}  // namespace tavlo
