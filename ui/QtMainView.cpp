/*
 * Joins the main window to its controller in both directions. User actions leave fomMain as
 * signals, which Bind routes to the controller's handlers; the controller answers through the Show
 * methods, which write to the form's controls. Typing in the input field takes a detour through a
 * single-shot timer, and TypingFlush empties that detour before another forwarded action is
 * handled. Bind has to come before any activation that should count, because without a controller
 * ActivateOnce does nothing.
 */
#include "ui/QtMainView.h"

#include <QCheckBox>
#include <QPushButton>
#include <QStringList>
#include <vector>

#include "jobs/MainController.h"
#include "ui/FieldCaret.h"
#include "ui/FileDrop.h"
#include "ui/MsgBoxShow.h"
#include "ui/ReportTextDialog.h"
#include "ui/WindowHandle.h"
#include "ui/fomMain.h"

namespace tavlo {

namespace {

QString Qs(const std::string& s) {
    return QString::fromStdString(s);
}

std::vector<std::string> Paths(const QStringList& native) {
    std::vector<std::string> paths;
    for (const QString& p : native) paths.push_back(p.toStdString());
    return paths;
}

}  // namespace

QtMainView::QtMainView(fomMain& form)
    : form_(form), placement_(form), handle_(MainWindowHandleSet(form)) {}

// The signal connections need no undoing here: their receiver is this view or its timer, so Qt
// drops them when those are destroyed. The handler is a plain function holding this view's pointer
// and has to be cleared by hand.
QtMainView::~QtMainView() {
    // The window may outlive this view; it then closes without asking.
    form_.UnloadHandler = nullptr;
}

// The handlers keep a reference to the controller, so it must stay alive as long as the form can
// still send signals to this view. A second call returns at once; connecting twice would run every
// handler twice per action.
void QtMainView::Bind(MainController& controller) {
    if (controller_) return;
    controller_ = &controller;
    MainController& c = controller;
    fomMain& f = form_;
    typingPause_.setSingleShot(true);
    typingPause_.setInterval(kTypingPauseMs);
    connect(&typingPause_, &QTimer::timeout, this, &QtMainView::InputChangeForward);
    // Each change restarts the full wait. Keystrokes at 0, 300 and 600 ms therefore reach the
    // controller as one change, at about 1000 ms.
    connect(&f, &fomMain::txtInFile_Change, &typingPause_, qOverload<>(&QTimer::start));

    // Every other signal goes to its handler at once, after pending typing.
    const auto forward = [this](auto signal, auto handler) {
        connect(&form_, signal, this, [this, handler](auto&&... values) {
            TypingFlush();
            handler(values...);
        });
    };
    // The pending typing's set-up writes the output field and the ticks; an
    // edit or a click the user made there during the pause comes after it
    // and stands, on screen as in the controller.
    connect(&f, &fomMain::txtOutFile_Change, this, [this, &c, &f] {
        // Text and caret are read before the flush, which may replace both. They are written back
        // only if the text really changed, since setText moves the caret to the end and clears the
        // field's undo history. The controller is told last, so its final word on the output field
        // is the user's edit.
        const QString text = f.txtOutFile->text();
        const int caret = f.txtOutFile->cursorPosition();
        if (TypingFlush() && f.txtOutFile->text() != text) {
            f.txtOutFile->setText(text);
            f.txtOutFile->setCursorPosition(caret);
        }
        c.txtOutFile_Change(text.toStdString(), CaretCharactersGet(text, caret));
    });
    const auto forwardCheck = [this](auto signal, QCheckBox* box, auto handler) {
        connect(&form_, signal, this, [this, box, handler](bool ticked) {
            // A box the set-up disabled takes no click, as any disabled box.
            if (TypingFlush() && !box->isEnabled()) return;
            // The flush may have set the box the other way, so the tick the user chose is put back
            // before the controller hears of it.
            box->setChecked(ticked);
            handler(ticked);
        });
    };
    forwardCheck(&fomMain::chkTextCnv_Click, f.chkTextCnv, [&c](bool t) { c.chkTextCnv_Click(t); });
    forwardCheck(&fomMain::chkMBCut_Click, f.chkMBCut, [&c](bool t) { c.chkMBCut_Click(t); });
    forward(&fomMain::txtInFile_OLEDragDrop,
            [&c](const QStringList& p) { c.txtInFile_OLEDragDrop(Paths(p)); });
    forward(&fomMain::txtOutFile_OLEDragDrop,
            [&c](const QStringList& p) { c.txtOutFile_OLEDragDrop(Paths(p)); });
    forward(&fomMain::lblInFile_OLEDragDrop,
            [&c](const QStringList& p) { c.lblInFile_OLEDragDrop(Paths(p)); });
    forward(&fomMain::lblOutFile_OLEDragDrop,
            [&c](const QStringList& p) { c.lblOutFile_OLEDragDrop(Paths(p)); });
    forward(&fomMain::comInFile_Click, [&c] { c.comInFile_Click(); });
    forward(&fomMain::comOutFile_Click, [&c] { c.comOutFile_Click(); });
    forward(&fomMain::comTavlo_Click, [&c] { c.comTavlo_Click(); });
    forward(&fomMain::comVirsion_Click, [&c] { c.comVirsion_Click(); });
    forward(&fomMain::cmdInfo_Click, [&c] { c.cmdInfo_Click(); });
    forward(&fomMain::cmdHelp_Click, [&c] { c.cmdHelp_Click(); });
    forward(&fomMain::cmdExit_Click, [&c] { c.cmdExit_Click(); });
    forward(&fomMain::lblInfo_DblClick, [&c] { c.lblInfo_DblClick(); });
    forward(&fomMain::lblInfolbl_DblClick, [&c] { c.lblInfolbl_DblClick(); });
    connect(&f, &fomMain::Form_Activate, this, &QtMainView::ActivateOnce);
    // A window that goes drops the typing it has not handed over.
    f.UnloadHandler = [this, &c] {
        // When the controller refuses to close, the timer keeps running and the pending typing
        // still arrives.
        const bool closes = c.Form_Unload();
        if (closes) typingPause_.stop();
        return closes;
    };
}

// The timer is stopped before the hand-over, so an action handled while the controller is still
// working finds nothing pending and does not hand over the same typing again.
bool QtMainView::TypingFlush() {
    if (!typingPause_.isActive()) return false;
    typingPause_.stop();
    InputChangeForward();
    return true;
}

void QtMainView::InputChangeForward() {
    const QString text = form_.txtInFile->text();
    controller_->txtInFile_Change(text.toStdString(),
                                  CaretCharactersGet(text, form_.txtInFile->cursorPosition()));
}

// The flag is set before the call, so that an activation arriving while Form_Activate is still
// running, such as on return from a message box, does not start it a second time.
void QtMainView::ActivateOnce() {
    if (activated_ || !controller_) return;
    activated_ = true;
    controller_->Form_Activate();
}

// --- Controls -------------------------------------------------------------------

QWidget* QtMainView::WidgetOf(MainControl control) const {
    switch (control) {
        case MainControl::txtInFile:
            return form_.txtInFile;
        case MainControl::comInFile:
            return form_.comInFile;
        case MainControl::chkTextCnv:
            return form_.chkTextCnv;
        case MainControl::chkMBCut:
            return form_.chkMBCut;
        case MainControl::txtOutFile:
            return form_.txtOutFile;
        case MainControl::comOutFile:
            return form_.comOutFile;
        case MainControl::comVirsion:
            return form_.comVirsion;
        case MainControl::cmdHelp:
            return form_.cmdHelp;
        case MainControl::cmdInfo:
            return form_.cmdInfo;
        case MainControl::comTavlo:
            return form_.comTavlo;
        case MainControl::cmdExit:
            break;
    }
    // cmdExit leaves the switch to end up here, so the function returns a widget on every path and
    // callers need no null check.
    return form_.cmdExit;
}

void QtMainView::FieldTextShow(FieldId field, const std::string& text) {
    (field == FieldId::InFile ? form_.txtInFile : form_.txtOutFile)->setText(Qs(text));
}

void QtMainView::FieldCaretShow(FieldId field, int caret) {
    FileDropLineEdit* edit = field == FieldId::InFile ? form_.txtInFile : form_.txtOutFile;
    // The caret comes in characters, while Qt counts UTF-16 units, and a character outside the
    // basic plane takes two. With one such character in front, caret 1 becomes position 2. The
    // conversion reads the text now in the field, so a new text must be shown before its caret.
    edit->setCursorPosition(CaretUtf16Get(edit->text(), caret));
}

void QtMainView::CheckValueShow(CheckId check, bool ticked) {
    (check == CheckId::TextCnv ? form_.chkTextCnv : form_.chkMBCut)->setChecked(ticked);
}

void QtMainView::EnabledShow(MainControl control, bool enabled) {
    QWidget* w = WidgetOf(control);
    // Qt hands the focus of a disabled control on to the next one; the first
    // control that had it is the one to get it back.
    if (!enabled && !keptFocus_ && form_.focusWidget() == w) keptFocus_ = w;
    // The focus has to be looked up before this line, because disabling the control moves it away.
    // On enabling, the remembered control gets the focus back only if no enabled control holds it
    // by then; either way it is forgotten, ready for the next round of disabling.
    w->setEnabled(enabled);
    if (enabled && keptFocus_ == w) {
        keptFocus_ = nullptr;
        QWidget* now = form_.focusWidget();
        if (!now || !now->isEnabled()) w->setFocus(Qt::OtherFocusReason);
    }
}

void QtMainView::FocusShow(MainControl control) {
    // An explicit choice of focus outranks the remembered control, which would otherwise take the
    // focus back when enabled.
    keptFocus_ = nullptr;
    WidgetOf(control)->setFocus(Qt::OtherFocusReason);
}

void QtMainView::InfoLineShow(const std::string& text) {
    form_.lblInfo->setText(Qs(text));
}

void QtMainView::InfoLineVisibleShow(bool visible) {
    form_.lblInfo->setVisible(visible);
}

void QtMainView::InfoCaptionShow(const std::string& text) {
    form_.lblInfolbl->setText(Qs(text));
}

void QtMainView::ProgressVisibleShow(bool visible) {
    form_.ProgressVisibleSet(visible);
}

int QtMainView::ProgressFrameWidth() const {
    return form_.ProgressFrameWidth();
}

void QtMainView::ProgressBarShow(int width) {
    form_.ProgressBarWidthSet(width);
}

void QtMainView::ProgressTextShow(const std::string& text) {
    form_.ProgressTextSet(Qs(text));
}

void QtMainView::ProgressText2Show(const std::string& text) {
    form_.ProgressText2Set(Qs(text));
}

void QtMainView::BusyPointerShow(bool busy) {
    form_.BusyPointerSet(busy);
}

// --- The window -------------------------------------------------------------------

void QtMainView::DoEvents() {
    fomMain::DoEvents();
}

void QtMainView::Beep() {
    ++beeps_;
    fomMain::Beep();
}

void QtMainView::Close() {
    // Stopped first, so that no typing reaches the controller once it has decided to close.
    typingPause_.stop();
    form_.CloseForGood();
}

void QtMainView::SettingsWindowShow() {
    if (SettingsWindowHook) SettingsWindowHook(&form_);
}

void QtMainView::ReportWindowShow(const std::string& text, const std::string& fileName,
                                  const std::string& caption) {
    if (ReportWindowHook) {
        ReportWindowHook(&form_, text, fileName, caption);
        return;
    }
    // The plain dialog cannot save, so the proposed file name serves the hook only.
    ReportTextDialogShow(&form_, Qs(text), Qs(caption));
}

MsgAnswer QtMainView::MsgBoxShow(const MsgBoxRequest& box) {
    return MsgBoxRequestShow(&form_, box);
}

// Without a viewer the failure is reported as the returned text, which names the file; no box is
// opened here.
std::string QtMainView::HelpOpen(int64_t owner, const std::string& file, int32_t context) {
    if (HelpViewerHook) return HelpViewerHook->HelpOpen(owner, file, context);
    return "ﾍﾙﾌﾟ [" + file + "] を表示できません。ﾍﾙﾌﾟを表示するｳｨﾝﾄﾞｳがありません。";
}

}  // namespace tavlo
