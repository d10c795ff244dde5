#pragma once
// Window handles as the windows' logic names an owner (the file dialogs'
// OwnerhWnd, the help viewer's owner) and the widgets they stand for. The
// main window's handle is the process id: it also names the conversion's
// temporary file, so it must differ between programs running at once. Every
// other window gets its own handle, distinct from every other window's of
// this and of any other running program:
//
//     dialogs.OwnerhWnd = tavlo::WindowHandleGet(*this);    // a settings window
//     QWidget* owner = tavlo::WindowFromHandle(request.owner);   // a backend
#include <cstdint>

class QWidget;

namespace tavlo {

// Registers the main window under the process id and returns it.
int64_t MainWindowHandleSet(QWidget& window);
// The window's handle, given on first use.
int64_t WindowHandleGet(const QWidget& window);
// The open window of that handle; nullptr for none (or one since deleted).
QWidget* WindowFromHandle(int64_t handle);

}  // namespace tavlo
