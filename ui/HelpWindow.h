#pragma once
// Our help engine: the manual (an HTML file in Qt's rich-text subset) in a
// window of its own, with back and forward, a contents pane built from the
// document's h2 and h3 headings, and search within the page (Ctrl+F, F3,
// Shift+F3). Topic N is the anchor "context-N"; links inside the manual are
// followed, links to web addresses go to the desktop's browser.
//
// The program creates one HelpWindowViewer and hands it to the windows that
// show help; HelpShow (platform/Help.h) calls its HelpOpen:
//
//     tavlo::HelpWindowViewer help([&](int64_t) -> QWidget* { return &mainWindow; });
//     tavlo::HelpShow(boxes, help, handle, "", 1);
//
// Each owner window has at most one viewer: opening help again raises it at
// the new topic. The viewer is not modal; it belongs to its owner and closes
// with it.
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/Help.h"

class QLabel;
class QLineEdit;
class QTextBrowser;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tavlo {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* owner);

    // Shows the document at the topic: loads it when another (or none) is
    // shown, then goes to the anchor "context-<context>", or to the top of
    // the document when it has no such anchor. "" when shown, otherwise what
    // went wrong (the document is then left as it was).
    QString DocumentOpen(const QString& nativePath, int context);

    // Searches the page for the find field's text from the cursor, wrapping
    // round at the end; tells in findStatus when there is no match.
    bool FindNext();
    bool FindPrevious();

    QToolButton* cmdBack;
    QToolButton* cmdForward;
    QTreeWidget* tvwContents;
    QTextBrowser* txtHelp;
    QLineEdit* txtFind;
    QToolButton* cmdFindPrevious;
    QToolButton* cmdFindNext;
    QLabel* lblFindStatus;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Heading {
        int position;  // of the heading's block in the document
        QString anchor;
        QTreeWidgetItem* item;
    };
    void ContentsBuild();
    void ContentsGo(QTreeWidgetItem* item);
    void ContentsFollow();
    bool Find(bool backward);

    std::vector<Heading> headings_;
    QSet<QString> anchors_;
};

class HelpWindowViewer : public HelpViewer {
public:
    // `ownerOf` gives the window a handle stands for; without it, or when it
    // knows none, the active window owns the viewer.
    explicit HelpWindowViewer(std::function<QWidget*(int64_t)> ownerOf = {})
        : ownerOf_(std::move(ownerOf)) {}

    // The document that belongs to `file` (HelpDocumentPath), in the
    // owner's viewer. "" when shown, else the description of the failure.
    std::string HelpOpen(int64_t owner, const std::string& file, int32_t context) override;
    std::string HelpOpenFor(QWidget* owner, const std::string& file, int32_t context);

    // The viewer open for an owner, null when it has none.
    static HelpWindow* ViewerOf(QWidget* owner);

private:
    std::function<QWidget*(int64_t)> ownerOf_;
};

}  // namespace tavlo
