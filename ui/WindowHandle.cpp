#include "ui/WindowHandle.h"

#include <unistd.h>

#include <QPointer>
#include <QWidget>
#include <map>

namespace tavlo {

namespace {

std::map<int64_t, QPointer<QWidget>>& Registry() {
    static std::map<int64_t, QPointer<QWidget>> windows;
    return windows;
}

int64_t ProcessId() {
    return static_cast<int64_t>(getpid());
}

}  // namespace

int64_t MainWindowHandleSet(QWidget& window) {
    Registry()[ProcessId()] = &window;
    return ProcessId();
}

int64_t WindowHandleGet(const QWidget& window) {
    auto& windows = Registry();
    for (const auto& [handle, w] : windows) {
        if (w == &window) return handle;
    }
    // The process id in the low half keeps the handle apart from every other
    // program's; the count in the high half from this program's other windows.
    static int64_t count = 0;
    const int64_t handle = (++count << 32) | ProcessId();
    // Naming the window leaves it as it is; WindowFromHandle hands it out to
    // be acted on.
    windows[handle] = const_cast<QWidget*>(&window);
    return handle;
}

QWidget* WindowFromHandle(int64_t handle) {
    auto& windows = Registry();
    const auto it = windows.find(handle);
    if (it == windows.end()) return nullptr;
    if (!it->second) {
        windows.erase(it);
        return nullptr;
    }
    return it->second.data();
}

}  // namespace tavlo
