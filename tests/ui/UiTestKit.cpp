/*
 * Drives widgets in tests by sending the events a user's actions would cause, and bounds its waits
 * so that a hang becomes a test failure. A call that shows a modal window does not return until
 * the window closes, so a timer started beforehand looks for that window from inside its event
 * loop and runs the test's action there. The file dialog helpers build on each other: accepting a
 * name first waits for readiness, and readiness compares the listing on screen with the folder on
 * disk. Failures here are mostly non-fatal, so callers go by the returned bool or by the dialog
 * being rejected.
 */
#include "tests/ui/UiTestKit.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QTest>
#include <QUrl>

namespace tavlo::test {

// Both events are sent synchronously, so the caller's mime data only has to outlive this call.
bool DropMime(QWidget* target, const QMimeData& mime) {
    const QPoint pos = target->rect().center();
    QDragEnterEvent enter(pos, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    // A widget that refuses the drag-enter is never offered the drop, as in a real drag.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(pos), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

bool DropFiles(QWidget* target, const QStringList& nativePaths) {
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& p : nativePaths) urls << QUrl::fromLocalFile(p);
    mime.setUrls(urls);
    return DropMime(target, mime);
}

void TypeText(QWidget* target, const QString& text) {
    // Goes by UTF-16 units: a character outside the BMP arrives as two key events, one per
    // surrogate.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

bool WaitFor(const std::function<bool()>& condition, const QString& what) {
    if (QTest::qWaitFor(condition, kWaitMs)) return true;
    ADD_FAILURE() << "waited " << kWaitMs / 1000 << " s in vain for " << what.toStdString();
    return false;
}

// The clock starts at this call, not when a window appears. An `act` that returns false leaves the
// timer polling, so a modal window of another type is passed over until the right one comes or the
// time is up.
void WhenModalWidget(std::function<bool(QWidget*)> act, const char* what) {
    auto* timer = new QTimer;
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    // Copied because the lambda runs after this function has returned, when the caller's pointer
    // may no longer be valid.
    const std::string name = what;
    QObject::connect(timer, &QTimer::timeout, [timer, waited, act, name] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && act(modal)) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        if (waited->hasExpired(kWaitMs)) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no " << name << " was shown within " << kWaitMs / 1000 << " s"
                          << (modal ? std::string(", a ") + modal->metaObject()->className() +
                                          " is in the way (closed now)"
                                    : std::string());
            // The cast yields null both for no modal window and for one that is not a QDialog;
            // nothing is closed then.
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        }
    });
    timer->start(10);
}

// An empty result means either an empty folder or no list view by that name. Rows are counted
// under the view's root index because the model is a tree and the folder shown is one node of it.
QStringList FileDialogListed(QFileDialog* d) {
    auto* view = d->findChild<QListView*>(QStringLiteral("listView"));
    QStringList names;
    if (!view || !view->model()) return names;
    const QAbstractItemModel* m = view->model();
    for (int row = 0; row < m->rowCount(view->rootIndex()); ++row)
        names << m->index(row, 0, view->rootIndex()).data().toString();
    names.sort();
    return names;
}

bool FileDialogReady(QFileDialog* d, const QString& folder) {
    if (!WaitFor([d] { return d->isVisible() && d->isActiveWindow(); },
                 QStringLiteral("the file dialog to become the active window")))
        return false;
    if (!folder.isEmpty()) d->setDirectory(folder);
    const QString shown = d->directory().absolutePath();
    // What the folder holds that the dialog's filters let through, as its
    // model filters it.
    const auto* model = d->findChild<QFileSystemModel*>();
    if (!model) {
        ADD_FAILURE() << "the file dialog has no file model (a native dialog?)";
        return false;
    }
    // When the model only greys out names that do not match, they still appear in the list, so no
    // name filter is applied here. The folder is read once: a file created during the wait below
    // would not be expected.
    QStringList expected =
        QDir(shown).entryList(model->nameFilterDisables() ? QStringList() : model->nameFilters(),
                              model->filter() | QDir::AllDirs | QDir::NoDotAndDotDot);
    // Sorted the same way as FileDialogListed, so the view's own order does not matter.
    expected.sort();
    if (QTest::qWaitFor([&] { return FileDialogListed(d) == expected; }, kWaitMs)) return true;
    ADD_FAILURE() << "waited " << kWaitMs / 1000 << " s in vain for the file dialog to list "
                  << shown.toStdString() << " (" << expected.join(u',').toStdString()
                  << "); it lists " << FileDialogListed(d).join(u',').toStdString();
    return false;
}

void FileDialogAccept(QFileDialog* d, const QString& names, const QString& folder) {
    if (!FileDialogReady(d, folder)) {
        // Rejecting lets the call that opened the dialog return after the failure.
        d->reject();
        return;
    }
    auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->setText(names);
    if (!QTest::qWaitFor([&] { return edit->hasFocus() && edit->text() == names; }, kWaitMs)) {
        ADD_FAILURE() << "the name field holds " << edit->text().toStdString() << " (focus "
                      << edit->hasFocus() << "), not " << names.toStdString();
        d->reject();
        return;
    }
    // QFileDialog makes accept() protected; through the base class it is public, and the virtual
    // call still runs QFileDialog's version.
    static_cast<QDialog*>(d)->accept();
}

void ExpectControls(const QWidget& window, std::initializer_list<ControlRow> rows) {
    for (const ControlRow& r : rows) {
        SCOPED_TRACE(r.name);
        // Comparing pointers also catches a second widget of the same name found first.
        EXPECT_EQ(window.findChild<QWidget*>(QString::fromLatin1(r.name)), r.widget);
        // Stays empty for a widget of none of the types below, so such a row needs an empty
        // caption.
        QString text;
        if (auto* label = qobject_cast<QLabel*>(r.widget)) text = label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(r.widget)) text = button->text();
        if (auto* group = qobject_cast<QGroupBox*>(r.widget)) text = group->title();
        if (auto* edit = qobject_cast<QLineEdit*>(r.widget)) text = edit->text();
        EXPECT_EQ(text, r.caption);
    }
}

}  // namespace tavlo::test
