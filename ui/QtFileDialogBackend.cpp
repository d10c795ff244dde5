/*
 * Runs a file dialog request on Qt's own dialog. The request is copied into the Qt form field by
 * field, QtFileDialogRun does the asking, and its answer is copied back the same way; nothing is
 * kept between calls.
 */
#include "ui/QtFileDialogBackend.h"

#include <QApplication>
#include <QWidget>

#include "ui/FileDialog.h"
#include "ui/WindowHandle.h"

namespace tavlo {

FileDialogResult QtFileDialogBackend::FileDialogRun(const FileDialogRequest& request) {
    QtFileDialogRequest r;
    r.save = request.save;
    r.owner = WindowFromHandle(request.owner);
    // This can still be null when no window of the application is active.
    if (!r.owner) r.owner = QApplication::activeWindow();
    r.title = request.title;
    for (const FileFilter& f : request.filters) r.filters.push_back({f.description, f.pattern});
    r.filterIndex = request.filterIndex;
    r.folder = request.folder;
    r.name = request.name;
    r.multiSelect = request.multiSelect;
    r.fileMustExist = request.fileMustExist;
    r.pathMustExist = request.pathMustExist;
    r.overwritePrompt = request.overwritePrompt;
    // Qt's dialog has no read-only box to hide.
    const QtFileDialogResult chosen = QtFileDialogRun(r);
    FileDialogResult result;
    result.accepted = chosen.accepted;
    result.paths = chosen.paths;
    result.filterIndex = chosen.filterIndex;
    return result;
}

}  // namespace tavlo
