#pragma once
// Fields and labels that take files dragged from a file manager. A window
// puts these in place of QLineEdit / QLabel and connects filesDropped; what a
// drop does (and whether it counts while the field is disabled) is the
// window logic's decision:
//
//     auto* txt = new tavlo::FileDropLineEdit;
//     connect(txt, &tavlo::FileDropLineEdit::filesDropped, this, [](const QStringList& paths)
//     {...});
//
// Only drags that carry URLs (text/uri-list) are taken; dragged plain text is
// refused, and so is any drag over a disabled control. A drop emits the native paths of its local
// files, possibly none (for example only web addresses). The file manager is always told the files
// were copied, never moved, so it never removes them.
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

class QMimeData;

namespace tavlo {

// The native paths of the local files a drag carries, in their order.
QStringList DroppedPaths(const QMimeData& mime);

// A text field without QLineEdit's 32,767-character limit that emits
// filesDropped for files dropped on it.
class FileDropLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit FileDropLineEdit(QWidget* parent = nullptr);
signals:
    void filesDropped(const QStringList& nativePaths);

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
};

// A label that emits doubleClicked and, once setAcceptDrops(true) is called,
// filesDropped.
class FileDropLabel : public QLabel {
    Q_OBJECT
public:
    explicit FileDropLabel(const QString& text = {}, QWidget* parent = nullptr);
signals:
    void filesDropped(const QStringList& nativePaths);
    void doubleClicked();

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

}  // namespace tavlo
