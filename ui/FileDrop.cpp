/*
 * Gives a line edit and a label the same file drop handling. Enter, move and drop events all ask
 * TakeDrag, and a drop it accepts is emitted as filesDropped with the list from DroppedPaths.
 */
#include "ui/FileDrop.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <limits>

namespace tavlo {

namespace {

// Accepts a drag of URLs as a copy; anything else, or any drag over a
// disabled control, is refused.
bool TakeDrag(const QWidget* target, QDropEvent* e) {
    if (!target->isEnabled() || !e->mimeData() || !e->mimeData()->hasUrls()) {
        e->ignore();
        return false;
    }
    // Where the source offers copying, it is chosen even if the proposed action is a move.
    if (e->possibleActions() & Qt::CopyAction) {
        e->setDropAction(Qt::CopyAction);
        e->accept();
    } else {
        e->acceptProposedAction();
    }
    return true;
}

}  // namespace

QStringList DroppedPaths(const QMimeData& mime) {
    QStringList paths;
    for (const QUrl& url : mime.urls()) {
        // Web addresses are skipped, so the list can be empty; filesDropped is emitted all the
        // same.
        if (url.isLocalFile()) paths << QDir::toNativeSeparators(url.toLocalFile());
    }
    return paths;
}

FileDropLineEdit::FileDropLineEdit(QWidget* parent) : QLineEdit(parent) {
    // Long quoted lists of files must not be cut silently.
    setMaxLength(std::numeric_limits<int>::max());
    setAcceptDrops(true);
}

// QLineEdit's own drag handlers deal with dragged text, so the three overrides replace them
// without calling them.
void FileDropLineEdit::dragEnterEvent(QDragEnterEvent* e) {
    TakeDrag(this, e);
}
void FileDropLineEdit::dragMoveEvent(QDragMoveEvent* e) {
    TakeDrag(this, e);
}
void FileDropLineEdit::dropEvent(QDropEvent* e) {
    if (TakeDrag(this, e)) emit filesDropped(DroppedPaths(*e->mimeData()));
}

FileDropLabel::FileDropLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void FileDropLabel::dragEnterEvent(QDragEnterEvent* e) {
    TakeDrag(this, e);
}
void FileDropLabel::dragMoveEvent(QDragMoveEvent* e) {
    TakeDrag(this, e);
}
void FileDropLabel::dropEvent(QDropEvent* e) {
    if (TakeDrag(this, e)) emit filesDropped(DroppedPaths(*e->mimeData()));
}
void FileDropLabel::mouseDoubleClickEvent(QMouseEvent* e) {
    // Other buttons emit nothing, but QLabel still gets the event.
    if (e->button() == Qt::LeftButton) emit doubleClicked();
    QLabel::mouseDoubleClickEvent(e);
}

}  // namespace tavlo
