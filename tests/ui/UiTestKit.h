#pragma once
// Helpers for window tests.
//   DropFiles(widget, {"/tmp/a.bin"})   a file manager's drop of local files
//   TypeText(widget, "議事録")           typing Japanese (QTest::keyClicks takes ASCII only)
//   WhenModal<QMessageBox>([](QMessageBox* b) { b->button(QMessageBox::Yes)->click(); });
//       runs the action on the next modal window of that type, once it is
//       shown; call it before the call that shows the window. When none comes
//       within kWaitMs the test fails and the modal window in the way, if any,
//       is rejected, so the test does not hang.
//   FileDialogAccept(d, "memo.txt", dir)
//       in a scripted file dialog: moves to the folder, waits until the
//       dialog is active and has read it, types the name as a user does and
//       accepts (FileDialogReady alone for a dialog that is only looked at)
//   WaitFor([&] { return done; }, "the run ended")
//       a bounded wait for a condition, failing with its description
//   ExpectControls(window, {{"cmdExit", w.cmdExit, "戻る"}, ...})
//       each control found by its object name, showing its caption
#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <initializer_list>

class QFileDialog;
class QMimeData;

namespace tavlo::test {

// The bound of every wait for a window's condition. Conditions come at once
// on an idle machine; the bound only decides how long a failing test takes,
// so it is generous for a machine with every core busy.
inline constexpr int kWaitMs = 30000;

// Waits until the condition holds; false, with a test failure naming `what`,
// when it does not within kWaitMs.
bool WaitFor(const std::function<bool()>& condition, const QString& what);

// The names the dialog's list shows in its folder, sorted.
QStringList FileDialogListed(QFileDialog* d);
// Waits until the dialog is the active window (its name field then has the
// focus, as when a user types) and lists every entry of `folder` its filters
// let through, after moving there; `folder` empty: the dialog's own. Qt reads
// a folder on a thread of its own, after the dialog appears.
bool FileDialogReady(QFileDialog* d, const QString& folder = {});
// FileDialogReady, then types `names` into the name field ("a.txt", or
// "\"a\" \"b\"" for several), waits until the field holds them and
// accepts. Qt's selectFile() is no way to do this: it leaves the name field
// alone while the field has the focus, which depends on when the window
// became active.
void FileDialogAccept(QFileDialog* d, const QString& names, const QString& folder = {});

// Sends drag-enter and drop events carrying the mime data to the widget's
// centre. Returns whether the widget took the drop.
bool DropMime(QWidget* target, const QMimeData& mime);
bool DropFiles(QWidget* target, const QStringList& nativePaths);

// One key event with text per character, as an input method commits them.
void TypeText(QWidget* target, const QString& text);

// `what` names the awaited window in the failure.
void WhenModalWidget(std::function<bool(QWidget*)> act, const char* what = "modal window");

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
    WhenModalWidget(
        [act](QWidget* w) {
            T* t = qobject_cast<T*>(w);
            if (t) act(t);
            return t != nullptr;
        },
        T::staticMetaObject.className());
}

}  // namespace tavlo::test
