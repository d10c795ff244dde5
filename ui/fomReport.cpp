/*
 * Builds the report dialog and acts as the view its controller drives. Button clicks go to
 * controller_, which answers through the ReportView overrides: they set the caption and text, fill
 * the clipboard, show message boxes and run or end the modal loop. fomReportView ties it together
 * by creating the window on the stack and handing the report to the controller's View. Text
 * crosses this border as UTF-8 std::string and is turned into QString here.
 */
#include "ui/fomReport.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/MsgBoxShow.h"
#include "ui/UiFonts.h"
#include "ui/WidgetPlacement.h"
#include "ui/WindowHandle.h"

namespace tavlo {

namespace {

// Room for the report's widest lines, the target list's marks and paths,
// in most folders; longer ones scroll.
constexpr int kColumns = 96;
constexpr int kRows = 26;

}  // namespace

// controller_ receives this window before the body has created a single widget. Its constructor
// must therefore not call back into the view: txtReport is still unset at that point.
fomReport::fomReport(QWidget* owner, clsComDlg& dialogs)
    : QDialog(owner), controller_(*this, dialogs) {
    setObjectName(QStringLiteral("fomReport"));
    setWindowTitle(QStringLiteral("レポート表示"));
    setSizeGripEnabled(true);

    txtReport = new QPlainTextEdit(this);
    txtReport->setObjectName(QStringLiteral("txtReport"));
    txtReport->setFont(FixedFontGet());
    // Columns of the report line up only without wrapping.
    txtReport->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtReport->setReadOnly(true);
    txtReport->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txtReport->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtReport->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const QFontMetrics m(txtReport->font());
    // The metrics come from the fixed font set above, so the minimum is 30 digits by 6 lines
    // whatever the font size.
    txtReport->setMinimumSize(m.horizontalAdvance(QLatin1Char('0')) * 30, m.lineSpacing() * 6);

    cmdCopy = new QPushButton(QStringLiteral("コピー"), this);
    cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
    cmdFileOut = new QPushButton(QStringLiteral("ファイルに保存"), this);
    cmdFileOut->setObjectName(QStringLiteral("cmdFileOut"));
    cmdOK = new QPushButton(QStringLiteral("確認"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    // Push buttons in a dialog are auto-default, so the one with the focus would take Enter.
    // Switched off here, Enter stays with cmdOK even after a click on cmdCopy.
    for (QPushButton* b : {cmdCopy, cmdFileOut}) b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdCopy);
    buttons->addWidget(cmdFileOut);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtReport, 1);
    layout->addLayout(buttons);

    connect(cmdCopy, &QPushButton::clicked, this, [this] { controller_.cmdCopy_Click(); });
    connect(cmdFileOut, &QPushButton::clicked, this, [this] { controller_.cmdFileOut_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { controller_.cmdOK_Click(); });

    const int frame =
        2 * txtReport->frameWidth() + 2 * static_cast<int>(txtReport->document()->documentMargin());
    // The vertical bar is always on, so its extent is part of the width. The same extent in the
    // height keeps the kRows lines visible when the horizontal bar appears.
    const int scroll = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Never larger than the screen's free area, frame included.
    resize(WindowSizeFit(
        *this, QSize(m.horizontalAdvance(QLatin1Char('0')) * kColumns + frame + scroll + 24,
                     m.lineSpacing() * kRows + frame + scroll + cmdOK->sizeHint().height() + 36)));
    txtReport->setFocus();
}

MsgAnswer fomReport::MsgBoxShow(const MsgBoxRequest& box) {
    // The limit message comes while loading, before the window is shown.
    return MsgBoxRequestShow(isVisible() ? this : parentWidget(), box);
}

void fomReport::CaptionShow(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
}

// Plain text, so characters such as < and & in a path appear literally. The call replaces the
// whole previous text.
void fomReport::ReportTextShow(const std::string& text) {
    txtReport->setPlainText(QString::fromStdString(text));
}

void fomReport::ClipboardTextPut(const std::string& text) {
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(QString::fromStdString(text));
}

int64_t fomReport::WindowHandle() const {
    return WindowHandleGet(*this);
}

// The window is placed before exec() shows it. The modality must also be set first: exec() keeps
// one that is already chosen, but would otherwise make the dialog modal to the whole application.
void fomReport::ModalShow() {
    if (QWidget* owner = parentWidget()) ChildWindowMove(*this, *owner);
    WindowFrameKeep(*this);
    setWindowModality(Qt::WindowModal);
    exec();
}

// Hides the window and ends the exec() in ModalShow. The object itself lives on until
// fomReportView returns.
void fomReport::Close() {
    accept();
}

void fomReportView(QWidget* owner, clsComDlg& dialogs, const std::string& text,
                   const std::string& name, const std::string& caption) {
    fomReport window(owner, dialogs);
    window.Controller().View(text, name, caption);
}

}  // namespace tavlo
