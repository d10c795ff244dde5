/*
 * Builds the main window, connects its controls to the form's handlers and offers the calls that
 * show progress, the busy pointer and the enabled state. Build creates and lays out the widgets;
 * Wire must follow it, since it puts the event filter on the children that exist by then. DoEvents
 * lets the window react in the middle of work, and AllEnabled(false) is the means to keep the
 * controls out of it. Closing goes through closeEvent, where UnloadHandler can refuse unless
 * CloseForGood started it.
 */
#include "ui/fomMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/FileDrop.h"
#include "ui/ProgressFrame.h"
#include "ui/UiApp.h"
#include "ui/UiFonts.h"
#include "ui/WidgetBuild.h"

namespace tavlo {

namespace {

// The information line and the progress frame share one place; only one of
// them is shown at a time, but the place keeps its size either way.
class InfoCell : public QWidget {
public:
    explicit InfoCell(QWidget* parent) : QWidget(parent) {}
    void resizeEvent(QResizeEvent*) override {
        // Hidden children are sized too, so the progress frame already fits when it is shown.
        // Direct children only: the bar and texts inside the progress frame would otherwise be
        // stretched over the whole cell.
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->setGeometry(rect());
    }
};

// The button has no text, so the tip doubles as the name that screen readers announce.
QPushButton* PictureButton(const char* name, const QString& picture, const QString& tip) {
    auto* b = ObjectNamed(new QPushButton, name);
    b->setIcon(QIcon(picture));
    b->setIconSize(QSize(16, 16));
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    return b;
}

}  // namespace

fomMain::fomMain(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("fomMain"));
    setWindowTitle(kAppTitle);
    // A fixed window: minimise and close, no maximise, no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    Build();
    Wire();
}

void fomMain::Build() {
    lblInFile = ObjectNamed(new FileDropLabel(QStringLiteral("入力ﾌｧｲﾙ(&I)：")), "lblInFile");
    txtInFile = ObjectNamed(new FileDropLineEdit, "txtInFile");
    comInFile = ObjectNamed(new QPushButton(QStringLiteral("...")), "comInFile");
    lblOutFile = ObjectNamed(new FileDropLabel(QStringLiteral("出力ﾌｧｲﾙ(&O)：")), "lblOutFile");
    txtOutFile = ObjectNamed(new FileDropLineEdit, "txtOutFile");
    comOutFile = ObjectNamed(new QPushButton(QStringLiteral("...")), "comOutFile");
    Label3 = ObjectNamed(new QLabel(QStringLiteral("変換設定：")), "Label3");
    chkTextCnv = ObjectNamed(new QCheckBox(QStringLiteral("ﾃｷｽﾄ変換(&T)")), "chkTextCnv");
    chkMBCut = ObjectNamed(new QCheckBox(QStringLiteral("MacBinary除去(&B)")), "chkMBCut");
    lblInfolbl = ObjectNamed(new FileDropLabel(QStringLiteral("内部情報：")), "lblInfolbl");
    comTavlo = ObjectNamed(new QPushButton(QStringLiteral("実行(&E)")), "comTavlo");
    comVirsion = ObjectNamed(new QPushButton(QStringLiteral("設定(&S)")), "comVirsion");
    cmdInfo = PictureButton("cmdInfo", QStringLiteral(":/tavlo/pictures/info.svg"),
                            QStringLiteral("調査結果"));
    cmdHelp = PictureButton("cmdHelp", QStringLiteral(":/tavlo/pictures/help.svg"),
                            QStringLiteral("ﾍﾙﾌﾟ"));
    cmdExit = ObjectNamed(new QPushButton(QStringLiteral("終了(&X)")), "cmdExit");

    // The labels' access keys move the focus to their fields.
    lblInFile->setBuddy(txtInFile);
    lblOutFile->setBuddy(txtOutFile);
    lblInFile->setAcceptDrops(true);
    lblOutFile->setAcceptDrops(true);

    auto* info = new InfoCell(this);
    lblInfo = ObjectNamed(new FileDropLabel(QString(), info), "lblInfo");
    lblInfo->setFont(FixedFontGet());
    lblInfo->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    lblInfo->setIndent(4);
    lblInfo->setTextFormat(Qt::PlainText);
    // Created after lblInfo in the same cell, so it is stacked above it. ProgressVisibleSet
    // therefore switches this frame alone and leaves lblInfo as it is.
    picCnvMeta = ObjectNamed(new ProgressFrame(info), "picCnvMeta");
    picCnvSub = ObjectNamed(picCnvMeta->Bar(), "picCnvSub");
    lblCnvSub = ObjectNamed(picCnvMeta->Text(), "lblCnvSub");
    lblCnvSub2 = ObjectNamed(picCnvMeta->Text2(), "lblCnvSub2");
    picCnvMeta->hide();

    // Sizes follow the font, so nothing is cut off at any font size.
    const int fieldWidth = fontMetrics().horizontalAdvance(QLatin1Char('0')) * 52;
    txtInFile->setMinimumWidth(fieldWidth);
    txtOutFile->setMinimumWidth(fieldWidth);
    // The text field's own height sets the row: the browse buttons match it and the information
    // cell is fixed to it, so switching to the progress frame does not change the window's height.
    const int rowHeight = txtInFile->sizeHint().height();
    for (QPushButton* b : {comInFile, comOutFile}) b->setFixedSize(rowHeight + 4, rowHeight);
    info->setFixedHeight(rowHeight);
    // A shared minimum width, so that the three text buttons line up in size although their
    // captions differ; a longer caption can still widen its button.
    const int buttonWidth = fontMetrics().horizontalAdvance(QStringLiteral("MacBinary")) + 24;
    for (QPushButton* b : {comTavlo, comVirsion, cmdExit}) b->setMinimumWidth(buttonWidth);
    const int pictureWidth = rowHeight + 8;
    for (QPushButton* b : {cmdInfo, cmdHelp}) b->setFixedWidth(pictureWidth);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(8);
    grid->addWidget(lblInFile, 0, 0);
    grid->addWidget(txtInFile, 0, 1);
    grid->addWidget(comInFile, 0, 2);
    grid->addWidget(lblOutFile, 1, 0);
    grid->addWidget(txtOutFile, 1, 1);
    grid->addWidget(comOutFile, 1, 2);
    auto* checks = new QHBoxLayout;
    checks->setSpacing(18);
    checks->addWidget(chkTextCnv);
    checks->addWidget(chkMBCut);
    checks->addStretch();
    grid->addWidget(Label3, 2, 0);
    grid->addLayout(checks, 2, 1, 1, 2);
    grid->addWidget(lblInfolbl, 3, 0);
    grid->addWidget(info, 3, 1, 1, 2);

    auto* line = new QFrame;
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addWidget(comTavlo);
    buttons->addWidget(comVirsion);
    buttons->addSpacing(6);
    buttons->addWidget(cmdInfo);
    buttons->addWidget(cmdHelp);
    buttons->addStretch();
    buttons->addWidget(cmdExit);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 12, 12, 10);
    outer->setSpacing(10);
    outer->addLayout(grid);
    outer->addWidget(line);
    outer->addLayout(buttons);
    // The layout holds the window at its size hint, which is what rules out resizing; the window
    // flags merely leave out the maximise button.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    // Comes after the layouts have made the widgets children of this window, since Qt links the
    // tab order only between widgets of one window.
    TabOrderSet({txtInFile, comInFile, txtOutFile, comOutFile, chkTextCnv, chkMBCut, comTavlo,
                 comVirsion, cmdInfo, cmdHelp, cmdExit});
}

void fomMain::Wire() {
    // The search is recursive and takes in labels and the progress frame's parts as well. A
    // control created after this point would not pass through eventFilter unless the filter is
    // installed on it separately.
    for (QWidget* control : findChildren<QWidget*>()) control->installEventFilter(this);
    // textEdited reports the user's typing but not setText, so filling a field from code does not
    // call its Change handler.
    connect(txtInFile, &QLineEdit::textEdited, this, &fomMain::txtInFile_Change);
    connect(txtOutFile, &QLineEdit::textEdited, this, &fomMain::txtOutFile_Change);
    connect(txtInFile, &FileDropLineEdit::filesDropped, this, &fomMain::txtInFile_OLEDragDrop);
    connect(txtOutFile, &FileDropLineEdit::filesDropped, this, &fomMain::txtOutFile_OLEDragDrop);
    connect(lblInFile, &FileDropLabel::filesDropped, this, &fomMain::lblInFile_OLEDragDrop);
    connect(lblOutFile, &FileDropLabel::filesDropped, this, &fomMain::lblOutFile_OLEDragDrop);
    // clicked, unlike toggled, stays silent on setChecked, so setting the boxes from code does not
    // run these handlers.
    connect(chkTextCnv, &QCheckBox::clicked, this, &fomMain::chkTextCnv_Click);
    connect(chkMBCut, &QCheckBox::clicked, this, &fomMain::chkMBCut_Click);
    connect(lblInfo, &FileDropLabel::doubleClicked, this, &fomMain::lblInfo_DblClick);
    connect(lblInfolbl, &FileDropLabel::doubleClicked, this, &fomMain::lblInfolbl_DblClick);
    connect(comInFile, &QPushButton::clicked, this, &fomMain::comInFile_Click);
    connect(comOutFile, &QPushButton::clicked, this, &fomMain::comOutFile_Click);
    connect(comTavlo, &QPushButton::clicked, this, &fomMain::comTavlo_Click);
    connect(comVirsion, &QPushButton::clicked, this, &fomMain::comVirsion_Click);
    connect(cmdInfo, &QPushButton::clicked, this, &fomMain::cmdInfo_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &fomMain::cmdHelp_Click);
    connect(cmdExit, &QPushButton::clicked, this, &fomMain::cmdExit_Click);
}

// The labels and the information line are not in the list and keep their state, so drops and
// double clicks on them are not held back by this call.
void fomMain::AllEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{txtInFile, comInFile, chkTextCnv, chkMBCut,
                                                      txtOutFile, comOutFile, comVirsion, cmdHelp,
                                                      cmdInfo, comTavlo, cmdExit})
        w->setEnabled(enabled);
}

void fomMain::ProgressVisibleSet(bool visible) {
    picCnvMeta->setVisible(visible);
}
int fomMain::ProgressFrameWidth() const {
    return picCnvMeta->InnerWidth();
}
void fomMain::ProgressBarWidthSet(int width) {
    picCnvMeta->BarWidthSet(width);
}
void fomMain::ProgressTextSet(const QString& text) {
    lblCnvSub->setText(text);
}
void fomMain::ProgressText2Set(const QString& text) {
    lblCnvSub2->setText(text);
    // Paints at once. A caller that is busy and not returning to the event loop would otherwise
    // leave the old text on the screen; ProgressTextSet leaves its painting to the event loop.
    lblCnvSub2->repaint();
}

void fomMain::BusyPointerSet(bool busy) {
    busy_ = busy;
    if (busy) {
        setCursor(Qt::WaitCursor);
        // The fields have a pointer of their own, which would show through.
        txtInFile->setCursor(Qt::WaitCursor);
        txtOutFile->setCursor(Qt::WaitCursor);
    } else {
        unsetCursor();
        // Set outright rather than unset: a field without a pointer of its own would take the
        // window's arrow instead of the text beam.
        txtInFile->setCursor(Qt::IBeamCursor);
        txtOutFile->setCursor(Qt::IBeamCursor);
    }
}

void fomMain::DoEvents() {
    // Handlers of this window can run inside this call, before it returns. Work that calls it must
    // be ready for its state to change, or disable the controls first.
    QCoreApplication::processEvents();
}
void fomMain::Beep() {
    QApplication::beep();
}

void fomMain::CloseForGood() {
    // close() delivers the close event before it returns, so the flag covers exactly this one
    // close. Clearing it makes a later close ask UnloadHandler again.
    closingForGood_ = true;
    close();
    closingForGood_ = false;
}

void fomMain::closeEvent(QCloseEvent* e) {
    // An unset handler is not called and the window closes; a handler that returns false keeps it
    // open.
    if (!closingForGood_ && UnloadHandler && !UnloadHandler()) {
        e->ignore();
        return;
    }
    e->accept();
}

bool fomMain::eventFilter(QObject* watched, QEvent* e) {
    switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            // While a different window is modal, the listed input events end here and do not reach
            // the control. With no modal window, or one that is this window, they go on as usual;
            // painting and other events are never held back.
            const QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->window() != this) return true;
            break;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, e);
}

bool fomMain::event(QEvent* e) {
    // Queued, so Form_Activate runs from the event loop after the activation has been handled, not
    // in the middle of it. This happens at each activation, not just the first, and a call still
    // waiting is dropped if the window is destroyed.
    if (e->type() == QEvent::WindowActivate)
        QMetaObject::invokeMethod(this, &fomMain::Form_Activate, Qt::QueuedConnection);
    return QWidget::event(e);
}

}  // namespace tavlo
