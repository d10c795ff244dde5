#pragma once
// Helpers for window tests.
//   DropFiles(widget, {"/tmp/a.bin"})   a file manager's drop of local files
//   TypeText(widget, "議事録")           typing Japanese (QTest::keyClicks takes ASCII only)
//   WhenModal<QMessageBox>([](QMessageBox* b) { b->button(QMessageBox::Yes)->click(); });
//       runs the action on the next modal window of that type, once it is
//       shown; call it before the call that shows the window. When none comes
//       within 5 s the test fails and the modal window in the way, if any, is
//       rejected, so the test does not hang.
#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>

class QMimeData;

namespace tavlo::test {

// Sends drag-enter and drop events carrying the mime data to the widget's
// centre. Returns whether the widget took the drop.
bool DropMime(QWidget* target, const QMimeData& mime);
bool DropFiles(QWidget* target, const QStringList& nativePaths);

// One key event with text per character, as an input method commits them.
void TypeText(QWidget* target, const QString& text);

void WhenModalWidget(std::function<bool(QWidget*)> act);

template <class T>
void WhenModal(std::function<void(T*)> act) {
    WhenModalWidget([act](QWidget* w) {
        T* t = qobject_cast<T*>(w);
        if (t) act(t);
        return t != nullptr;
    });
}

}  // namespace tavlo::test
