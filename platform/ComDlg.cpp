/*
 * Carries one dialog run from the fields of clsComDlg to a backend and back. Action has
 * RequestBuild turn the fields into a request, and SelectionText turns the native paths of the
 * answer into the new FileName. FileName is both input and output, so what one run leaves there
 * seeds the next unless it is set again.
 */
#include "platform/ComDlg.h"

#include <algorithm>

#include "platform/DriveMap.h"
#include "platform/PathEdge.h"
#include "platform/PathText.h"

namespace tavlo {
namespace {

FileDialogRequest RequestBuild(const clsComDlg& dlg, bool save) {
    FileDialogRequest r;
    r.save = save;
    r.owner = dlg.OwnerhWnd;
    r.title = dlg.DialogTitle;
    r.filters = FilterPairs(dlg.Filter);
    r.filterIndex = dlg.FilterIndex;
    // A folder the host cannot name opens the default folder.
    r.folder = NativePathGet(FolderNameGet(dlg.FileName)).value_or("");
    r.name = FileNameGet(dlg.FileName);
    r.multiSelect = dlg.Flags & OfnAllowMultiSelect;
    r.fileMustExist = dlg.Flags & OfnFileMustExist;
    r.pathMustExist = dlg.Flags & OfnPathMustExist;
    r.overwritePrompt = dlg.Flags & OfnOverwritePrompt;
    r.hideReadOnly = dlg.Flags & OfnHideReadOnly;
    return r;
}

// One path as it is; several as the folder of the first, then each name,
// separated by NUL, as the dialog reports a multiple selection.
std::string SelectionText(const std::vector<std::string>& native) {
    std::vector<std::string> paths;
    for (const std::string& p : native) paths.push_back(PathTaken(p));
    if (paths.size() == 1) return paths.front();
    // Needs at least one path; Action returns earlier on an empty list.
    const std::string folder = FolderNameGet(paths.front());
    std::string text = folder;
    for (const std::string& p : paths) {
        text += '\0';
        // Folders are compared as exact text, so one that differs even in letter case gives the
        // full path.
        text += FolderNameGet(p) == folder ? FileNameGet(p) : p;
    }
    return text;
}

}  // namespace

std::vector<FileFilter> FilterPairs(const std::string& filter) {
    std::vector<std::string> parts;
    // The "<=" gives the empty text after a final "|" its own part: "a|b|" yields "a", "b" and "".
    for (size_t pos = 0; pos <= filter.size();) {
        const size_t bar = std::min(filter.find('|', pos), filter.size());
        parts.push_back(filter.substr(pos, bar - pos));
        pos = bar + 1;
    }
    std::vector<FileFilter> pairs;
    // A last part without a partner is dropped, so "a|b|" makes one pair and an empty filter none.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) pairs.push_back({parts[i], parts[i + 1]});
    return pairs;
}

void clsComDlg::Action(int16_t new_Action) {
    if (new_Action != 1 && new_Action != 2) return;
    const FileDialogRequest request = RequestBuild(*this, new_Action == 2);
    const FileDialogResult result =
        backend_ ? backend_->FileDialogRun(request) : FileDialogResult{};
    // A missing backend ends here too, since a default result is not accepted; FilterIndex keeps
    // its value.
    if (!result.accepted || result.paths.empty()) {
        FileName.clear();
        return;
    }
    FileName = SelectionText(result.paths);
    FilterIndex = result.filterIndex;
}

FileDialogResult FileDialogScript::FileDialogRun(const FileDialogRequest& request) {
    Requests.push_back(request);
    if (Results.empty()) return {};
    // Copied before the pop, which destroys the queued element.
    FileDialogResult result = Results.front();
    Results.pop_front();
    return result;
}

}  // namespace tavlo
