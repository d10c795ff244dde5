/*
 * Shows a local help document beside a contents pane, with a search field above. HelpWindowViewer
 * finds or creates the viewer of an owner window and hands it the path and the context number.
 * DocumentOpen loads the page, and ContentsBuild then scans it into headings_ and anchors_, which
 * ContentsGo uses to move the page and ContentsFollow to mark the pane as the page scrolls. Both
 * search directions meet in Find. Problems with a document travel back as text for the caller, an
 * empty one meaning success.
 */
#include "ui/HelpWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/WidgetPlacement.h"

namespace tavlo {

namespace {

const QString kTitle = QStringLiteral("Tavlo ヘルプ");

// The half-width spellings of each full-width kana and sign (a voiced kana
// is a half-width kana and its mark), and the blank's full-width one: what
// a reader of Japanese takes for the same text.
const QHash<QString, QStringList>& WidthVariants() {
    // Built once, at the first search. The key is the text's compatibility normal form (NFKC), the
    // values are the other spellings that lead to it: "ガ" holds "ｶﾞ", and the plain blank holds
    // U+3000.
    static const QHash<QString, QStringList> variants = [] {
        QHash<QString, QStringList> v;
        const auto add = [&v](const QString& spelled) {
            const QString plain = spelled.normalized(QString::NormalizationForm_KC);
            if (plain != spelled) v[plain].append(spelled);
        };
        add(QString(QChar(0x3000)));
        for (char16_t c = 0xFF61; c <= 0xFF9F; ++c) {
            add(QString(QChar(c)));
            for (char16_t mark : {u'\uFF9E', u'\uFF9F'}) {
                const QString marked = QString(QChar(c)) + QChar(mark);
                // A mark joins just some kana: "ｶﾞ" normalizes to the single "ガ" and is added,
                // while "ｱﾞ" stays two characters and is left out.
                if (marked.normalized(QString::NormalizationForm_KC).size() == 1) add(marked);
            }
        }
        return v;
    }();
    return variants;
}

// A pattern that finds `text` whatever the width of its letters, digits,
// signs and kana: "ﾘｿｰｽﾌｫｰｸ" finds "リソースフォーク", "ＭａｃＢｉｎａｒｙ"
// "MacBinary". Letter case does not count either, as in a plain search.
QRegularExpression WidthBlindPattern(const QString& text) {
    // Each character typed becomes one group of alternatives, and the groups follow one another in
    // the pattern. Either "A" or "Ａ" gives a group that matches both.
    QString pattern;
    for (qsizetype i = 0; i < text.size();) {
        // A half-width kana with its voicing mark is one character.
        qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        // The mark is taken along when it forms one character with what stands before it. On its
        // own, "ｶ" would ask for "カ" followed by a mark, and the single "ガ" of the page would be
        // missed.
        if (i + n < text.size() && (text.at(i + n) == u'\uFF9E' || text.at(i + n) == u'\uFF9F') &&
            text.mid(i, n + 1).normalized(QString::NormalizationForm_KC).size() == 1) {
            ++n;
        }
        const QString typed = text.mid(i, n);
        i += n;
        const QString plain = typed.normalized(QString::NormalizationForm_KC);
        // A sign that normalizes to several characters is matched both as typed and in its long
        // form.
        QStringList spellings{typed, plain};
        spellings += WidthVariants().value(plain);
        // The visible ASCII characters lie at a fixed distance from their full-width forms: "A" is
        // 0x41, and 0x41 + 0xFEE0 = 0xFF21 is "Ａ". The blank does not follow this rule and gets
        // its wide form from WidthVariants.
        if (plain.size() == 1 && plain.at(0).unicode() > 0x20 && plain.at(0).unicode() < 0x7f) {
            spellings.append(QChar(plain.at(0).unicode() + 0xFEE0));  // its full-width form
        }
        spellings.removeDuplicates();
        QStringList escaped;
        // Escaped, so that a typed "." or "*" is searched for as itself.
        for (const QString& s : spellings) escaped.append(QRegularExpression::escape(s));
        pattern += QStringLiteral("(?:") + escaped.join(u'|') + u')';
    }
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
}

// Why the document cannot be shown; "" when it can.
QString DocumentCheck(const QString& nativePath) {
    const QFileInfo info(nativePath);
    const QString shown = QDir::toNativeSeparators(info.absoluteFilePath());
    if (!info.exists()) return QStringLiteral("ﾍﾙﾌﾟﾌｧｲﾙ [%1] が見つかりません。").arg(shown);
    QFile file(info.absoluteFilePath());
    // The order matters: a folder is turned away before the attempt to open it. Opening is the
    // test of whether the file can be read, and an empty file counts as unreadable too.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly) || file.size() == 0)
        return QStringLiteral("ﾍﾙﾌﾟﾌｧｲﾙ [%1] を読み込めません。").arg(shown);
    return {};
}

QToolButton* ToolButton(QWidget* parent, const char* name, const QString& text,
                        QStyle::StandardPixmap icon) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    // SP_CustomBase stands for "no icon" here and leaves a button with text alone.
    if (icon != QStyle::SP_CustomBase) {
        b->setIcon(parent->style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    b->setAutoRaise(true);
    return b;
}

}  // namespace

// The parent is the owner's top-level window, even when a widget inside it is passed; ViewerOf
// looks among that window's direct children. Qt::Window keeps the viewer a window of its own
// despite the parent.
HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner ? owner->window() : nullptr, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(kTitle);

    cmdBack = ToolButton(this, "cmdBack", QStringLiteral("戻る"), QStyle::SP_ArrowBack);
    cmdBack->setToolTip(QStringLiteral("前に表示していた箇所に戻ります (Alt+←)"));
    cmdBack->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    cmdForward = ToolButton(this, "cmdForward", QStringLiteral("進む"), QStyle::SP_ArrowForward);
    cmdForward->setToolTip(QStringLiteral("戻る前の箇所に進みます (Alt+→)"));
    cmdForward->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    // There is no history yet; from here on the browser's backwardAvailable and forwardAvailable
    // signals switch the two buttons.
    cmdBack->setEnabled(false);
    cmdForward->setEnabled(false);

    auto* findLabel = new QLabel(QStringLiteral("検索(&F)："), this);
    txtFind = new QLineEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    txtFind->setPlaceholderText(QStringLiteral("ページ内を検索"));
    txtFind->setClearButtonEnabled(true);
    txtFind->setMinimumWidth(180);
    findLabel->setBuddy(txtFind);
    cmdFindPrevious =
        ToolButton(this, "cmdFindPrevious", QStringLiteral("前へ"), QStyle::SP_ArrowUp);
    cmdFindPrevious->setToolTip(QStringLiteral("前を検索 (Shift+F3)"));
    cmdFindNext = ToolButton(this, "cmdFindNext", QStringLiteral("次へ"), QStyle::SP_ArrowDown);
    cmdFindNext->setToolTip(QStringLiteral("次を検索 (F3)"));
    lblFindStatus = new QLabel(this);
    lblFindStatus->setObjectName(QStringLiteral("lblFindStatus"));

    auto* bar = new QHBoxLayout;
    bar->addWidget(cmdBack);
    bar->addWidget(cmdForward);
    bar->addSpacing(16);
    bar->addWidget(findLabel);
    bar->addWidget(txtFind);
    bar->addWidget(cmdFindPrevious);
    bar->addWidget(cmdFindNext);
    bar->addWidget(lblFindStatus, 1);

    tvwContents = new QTreeWidget(this);
    tvwContents->setObjectName(QStringLiteral("tvwContents"));
    tvwContents->setHeaderHidden(true);
    tvwContents->setColumnCount(1);
    txtHelp = new QTextBrowser(this);
    txtHelp->setObjectName(QStringLiteral("txtHelp"));
    // Web addresses open in the desktop's browser; the manual's own links
    // are followed here.
    txtHelp->setOpenExternalLinks(true);
    auto* split = new QSplitter(this);
    split->addWidget(tvwContents);
    split->addWidget(txtHelp);
    // Extra width goes to the page, not to the contents pane.
    split->setStretchFactor(1, 1);
    split->setSizes({300, 680});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(split, 1);

    connect(cmdBack, &QToolButton::clicked, txtHelp, &QTextBrowser::backward);
    connect(cmdForward, &QToolButton::clicked, txtHelp, &QTextBrowser::forward);
    connect(txtHelp, &QTextBrowser::backwardAvailable, cmdBack, &QWidget::setEnabled);
    connect(txtHelp, &QTextBrowser::forwardAvailable, cmdForward, &QWidget::setEnabled);
    // A followed link stays selected as the page's focus; the history would
    // take that selection along and bring it back into view on the way
    // forward, away from the topic the link led to.
    connect(txtHelp, &QTextBrowser::sourceChanged, this, [this] {
        QTextCursor cursor = txtHelp->textCursor();
        if (!cursor.hasSelection()) return;
        // setTextCursor scrolls to bring the cursor into view, so both scroll positions are noted
        // before it and put back after it.
        const int h = txtHelp->horizontalScrollBar()->value();
        const int v = txtHelp->verticalScrollBar()->value();
        cursor.clearSelection();
        txtHelp->setTextCursor(cursor);
        txtHelp->horizontalScrollBar()->setValue(h);
        txtHelp->verticalScrollBar()->setValue(v);
    });
    // Clicks and keyboard activation come as separate signals; both lead to the same topic.
    connect(tvwContents, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { ContentsGo(item); });
    connect(tvwContents, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { ContentsGo(item); });
    connect(txtHelp->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { ContentsFollow(); });
    connect(cmdFindNext, &QToolButton::clicked, this, [this] { FindNext(); });
    connect(cmdFindPrevious, &QToolButton::clicked, this, [this] { FindPrevious(); });
    connect(txtFind, &QLineEdit::returnPressed, this, [this] { FindNext(); });
    // textEdited reports the user's typing. The message and the colour of the last search no
    // longer fit the new text.
    connect(txtFind, &QLineEdit::textEdited, this, [this] {
        lblFindStatus->clear();
        txtFind->setPalette(QPalette());
    });
    // eventFilter needs this to see Shift+Enter and Esc before the field handles them.
    txtFind->installEventFilter(this);

    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        txtFind->setFocus(Qt::ShortcutFocusReason);
        txtFind->selectAll();
    });
    auto* next = new QShortcut(this);
    next->setKeys({QKeySequence(Qt::Key_F3), QKeySequence(Qt::CTRL | Qt::Key_G)});
    connect(next, &QShortcut::activated, this, [this] { FindNext(); });
    auto* previous = new QShortcut(this);
    previous->setKeys(
        {QKeySequence(Qt::SHIFT | Qt::Key_F3), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G)});
    connect(previous, &QShortcut::activated, this, [this] { FindPrevious(); });

    // The page takes the keys first, so they scroll it.
    txtHelp->setFocus(Qt::OtherFocusReason);
    // Roomy where the screen allows, and never larger than its free area.
    resize(WindowSizeFit(*this, QSize(980, 680)));
    if (parentWidget()) {
        // Watched for the Hide event on which eventFilter closes the viewer.
        parentWidget()->installEventFilter(this);
        ChildWindowMove(*this, *parentWidget());
    }
    WindowFrameKeep(*this);
}

// Opens the document, or just moves within it if it is already shown. Context 12 looks for the
// anchor "context-12"; if the page has none, the document is still shown and the result is still a
// success.
QString HelpWindow::DocumentOpen(const QString& nativePath, int context) {
    const QString problem = DocumentCheck(nativePath);
    if (!problem.isEmpty()) return problem;
    const QUrl url = QUrl::fromLocalFile(QFileInfo(nativePath).absoluteFilePath());
    const QString anchor = QStringLiteral("context-%1").arg(context);
    // Compared without the fragment, so another topic of the same file causes no new load and
    // keeps the history.
    if (txtHelp->source().adjusted(QUrl::RemoveFragment) != url) {
        txtHelp->setSource(url);
        // Cleared after the load, so that going back cannot lead to the document shown before.
        // ContentsBuild has to follow setSource as well, since it reads the loaded page.
        txtHelp->clearHistory();
        ContentsBuild();
        const QString title = txtHelp->documentTitle();
        setWindowTitle(title.isEmpty() ? kTitle : title);
        // Going to the topic of the first opening adds no step to go back.
        if (anchors_.contains(anchor)) txtHelp->scrollToAnchor(anchor);
        return {};
    }
    QUrl topic = url;
    if (anchors_.contains(anchor)) topic.setFragment(anchor);
    // Going through setSource makes the move a step in the history, unlike the scrolling of a
    // first opening.
    txtHelp->setSource(topic);
    return {};
}

// Walks the page's blocks once, in order, collecting the anchors and the headings of level 2 and
// 3. A level 3 heading goes under the last level 2 one, or to the top level if there is none:
// levels 2, 3, 2 give two top items, the first with one child.
void HelpWindow::ContentsBuild() {
    tvwContents->clear();
    // The entries point to tree items that have just been deleted, so they must go with them.
    headings_.clear();
    anchors_.clear();
    QTreeWidgetItem* section = nullptr;
    for (QTextBlock b = txtHelp->document()->begin(); b.isValid(); b = b.next()) {
        QString anchor;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            for (const QString& name : it.fragment().charFormat().anchorNames()) {
                // Names are taken from ordinary paragraphs too, since a topic's anchor need not
                // stand in a heading. The first name in a block serves as the link of its heading.
                anchors_.insert(name);
                if (anchor.isEmpty()) anchor = name;
            }
        }
        const int level = b.blockFormat().headingLevel();
        if (level != 2 && level != 3) continue;
        // The document's own table of contents is what this pane shows.
        if (anchor == QLatin1String("toc")) {
            // Without this, a level 3 heading after the table of contents would land under the
            // section before it.
            section = nullptr;
            continue;
        }
        auto* item =
            level == 3 && section ? new QTreeWidgetItem(section) : new QTreeWidgetItem(tvwContents);
        if (level == 2) section = item;
        item->setText(0, b.text().simplified());
        item->setToolTip(0, item->text(0));
        // Appended in document order, which the early break in ContentsFollow relies on.
        headings_.push_back({b.position(), anchor, item});
    }
    tvwContents->expandAll();
}

void HelpWindow::ContentsGo(QTreeWidgetItem* item) {
    for (const Heading& h : headings_) {
        if (h.item != item) continue;
        // A heading with an anchor is reached as a link, which adds a step to the history. One
        // without is scrolled to by the top of its block, and adds none.
        if (!h.anchor.isEmpty()) {
            QUrl topic = txtHelp->source();
            topic.setFragment(h.anchor);
            txtHelp->setSource(topic);
        } else {
            const QTextBlock block = txtHelp->document()->findBlock(h.position);
            const QRectF box = txtHelp->document()->documentLayout()->blockBoundingRect(block);
            txtHelp->verticalScrollBar()->setValue(static_cast<int>(box.top()));
        }
        return;
    }
}

// Marks the section at the top of the page in the contents pane.
void HelpWindow::ContentsFollow() {
    // Four pixels of tolerance: with the page scrolled to 100, a heading at 103 is already the
    // current one, a heading at 105 is not.
    const int top = txtHelp->verticalScrollBar()->value() + 4;
    QTreeWidgetItem* current = nullptr;
    for (const Heading& h : headings_) {
        const QTextBlock block = txtHelp->document()->findBlock(h.position);
        if (txtHelp->document()->documentLayout()->blockBoundingRect(block).top() > top) break;
        current = h.item;
    }
    // Marking follows the reader, so the pane's signals are held back and listeners do not take it
    // for a choice.
    const QSignalBlocker quiet(tvwContents);
    if (current) {
        tvwContents->setCurrentItem(current);
    } else {
        // Above the first heading no section applies, and the previous mark is taken away.
        tvwContents->setCurrentItem(nullptr);
        tvwContents->clearSelection();
    }
}

bool HelpWindow::FindNext() {
    return Find(false);
}

bool HelpWindow::FindPrevious() {
    return Find(true);
}

// Searches from the page's cursor and selects the match, so repeating the call moves from match to
// match. If nothing is left in that direction it tries once more from the other end. The result
// tells whether a match was found; an empty field counts as none and shows no message.
bool HelpWindow::Find(bool backward) {
    const QString text = txtFind->text();
    lblFindStatus->clear();
    txtFind->setPalette(QPalette());
    if (text.isEmpty()) return false;
    const QTextDocument::FindFlags flags =
        backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    const QRegularExpression pattern = WidthBlindPattern(text);
    if (txtHelp->find(pattern, flags)) return true;
    // Round from the other end of the page.
    const QTextCursor before = txtHelp->textCursor();
    QTextCursor from = before;
    from.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
    // find starts at the page's own cursor, so that cursor has to move before the second try.
    txtHelp->setTextCursor(from);
    if (txtHelp->find(pattern, flags)) {
        lblFindStatus->setText(backward ? QStringLiteral("末尾に戻って検索しました。")
                                        : QStringLiteral("先頭に戻って検索しました。"));
        return true;
    }
    // A failed search gives the reader's cursor and selection back.
    txtHelp->setTextCursor(before);
    lblFindStatus->setText(QStringLiteral("「%1」は見つかりません。").arg(text));
    QPalette missing = txtFind->palette();
    missing.setColor(QPalette::Base, QColor(0xff, 0xe0, 0xe0));
    // The tint stays until the user edits the text or the next search starts.
    txtFind->setPalette(missing);
    return false;
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    // The owner closing (not merely minimised) takes the viewer with it.
    if (watched == parentWidget() && event->type() == QEvent::Hide && !event->spontaneous()) {
        // The event is still passed on below, so the owner hides as usual.
        close();
    } else if (watched == txtFind && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() & Qt::ShiftModifier) {
            FindPrevious();
            // Handled here for good: passed on, the key would also raise returnPressed and search
            // forward again.
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            // Esc in the field goes back to reading the page and leaves the viewer open.
            txtHelp->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

namespace {

// The viewer of help opened without an owner window.
QPointer<HelpWindow>& Unowned() {
    // A QPointer turns null when its window is deleted, so the next request creates a new viewer.
    static QPointer<HelpWindow> viewer;
    return viewer;
}

}  // namespace

// One viewer per top-level window: a second request from the same window gets the existing one,
// and null means one has yet to be made.
HelpWindow* HelpWindowViewer::ViewerOf(QWidget* owner) {
    if (!owner) return Unowned();
    return owner->window()->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
}

std::string HelpWindowViewer::HelpOpen(int64_t owner, const std::string& file, int32_t context) {
    QWidget* window = ownerOf_ ? ownerOf_(owner) : nullptr;
    // With no window known for the number, the active window becomes the owner. That can be null
    // too, which leads to the unowned viewer.
    return HelpOpenFor(window ? window : QApplication::activeWindow(), file, context);
}

std::string HelpWindowViewer::HelpOpenFor(QWidget* owner, const std::string& file,
                                          int32_t context) {
    const QString path = QString::fromStdString(HelpDocumentPath(file));
    // A document that cannot be shown opens no window.
    const QString problem = DocumentCheck(path);
    // Checked here before a window exists; DocumentOpen checks again for its other callers.
    if (!problem.isEmpty()) return problem.toStdString();
    HelpWindow* viewer = ViewerOf(owner);
    if (!viewer) viewer = new HelpWindow(owner);
    if (!owner) Unowned() = viewer;
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    // Opened after show(), when the page has its size, on which the place of a topic depends.
    return viewer->DocumentOpen(path, context).toStdString();
}

}  // namespace tavlo
