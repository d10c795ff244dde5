#pragma once
// Helpers for window tests.
//   DropFiles(widget, {"/tmp/a.bin"})   a file manager's drop of local files
//   TypeText(widget, "議事録")           typing Japanese (QTest::keyClicks takes ASCII only)
//   WhenModal<QMessageBox>([](QMessageBox* b) { b->button(QMessageBox::Yes)->click(); });
//       runs the action on the next modal window of that type, once it is
//       shown; call it before the call that shows the window. When none comes
//       within 5 s the test fails and the modal window in the way, if any, is
//       rejected, so the test does not hang.
//   ExpectControls(window, {{"cmdExit", w.cmdExit, "戻る"}, ...})
//       each control found by its object name, showing its caption
#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <initializer_list>

class QMimeData;

namespace tavlo::test {

// Sends drag-enter and drop events carrying the mime data to the widget's
// centre. Returns whether the widget took the drop.
bool DropMime(QWidget* target, const QMimeData& mime);
bool DropFiles(QWidget* target, const QStringList& nativePaths);

// One key event with text per character, as an input method commits them.
void TypeText(QWidget* target, const QString& text);

void WhenModalWidget(std::function<bool(QWidget*)> act);

// One control of a window: its object name, the widget, its caption (the
// text shown, an access key marked with "&"; a field's text).
struct ControlRow {
    const char* name;
    QWidget* widget;
    QString caption;
};

// Each control is found by its object name and shows its caption exactly.
void ExpectControls(const QWidget& window, std::initializer_list<ControlRow> rows);

template <class T>
void WhenModal(std::function<void(T*)> act) {
    WhenModalWidget([act](QWidget* w) {
        T* t = qobject_cast<T*>(w);
        if (t) act(t);
        return t != nullptr;
    });
}

}  // namespace tavlo::test
