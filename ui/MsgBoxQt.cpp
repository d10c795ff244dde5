/*
 * Turns a toolkit-neutral message request into a Qt box and the button pressed back into a
 * MsgAnswer. Three mapping helpers translate icon, buttons and default button for MsgBoxQtCreate,
 * which passes them to MessageBoxCreate; MsgBoxQtShow runs that box and maps the result the other
 * way.
 */
#include "ui/MsgBoxQt.h"

#include "ui/MessageBox.h"

namespace tavlo {
namespace {

QMessageBox::Icon IconOf(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Exclamation:
            return QMessageBox::Warning;
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::Question:
            return QMessageBox::Question;
        case MsgIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MsgButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MsgButtons::Ok:
            break;
    }
    return QMessageBox::Ok;
}

// The result need not be a button of the box: Ok with YesNo names a missing button, and
// MessageBoxCreate then falls back to Yes.
QMessageBox::StandardButton ButtonOf(MsgAnswer answer) {
    switch (answer) {
        case MsgAnswer::Cancel:
            return QMessageBox::Cancel;
        case MsgAnswer::Yes:
            return QMessageBox::Yes;
        case MsgAnswer::No:
            return QMessageBox::No;
        case MsgAnswer::Ok:
            break;
    }
    return QMessageBox::Ok;
}

}  // namespace

std::unique_ptr<QMessageBox> MsgBoxQtCreate(QWidget* owner, const MsgBoxRequest& box) {
    QString text = QString::fromStdString(box.text);
    // Replaces only the pair, so "a\r\nb" becomes "a\nb" while a lone CR or LF stays.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return MessageBoxCreate(owner, text, IconOf(box.icon), ButtonsOf(box.buttons),
                            ButtonOf(box.defaultButton));
}

MsgAnswer MsgBoxQtShow(QWidget* owner, const MsgBoxRequest& box) {
    const auto qbox = MsgBoxQtCreate(owner, box);
    qbox->exec();
    // With no clicked button, standardButton yields NoButton, which takes the default branch to
    // the fallback below. The fallback depends on the requested buttons, so the caller gets an
    // answer that its box offered.
    switch (qbox->standardButton(qbox->clickedButton())) {
        case QMessageBox::Ok:
            return MsgAnswer::Ok;
        case QMessageBox::Yes:
            return MsgAnswer::Yes;
        case QMessageBox::No:
            return MsgAnswer::No;
        case QMessageBox::Cancel:
            return MsgAnswer::Cancel;
        default:
            break;
    }
    // Closed without a button.
    return box.buttons == MsgButtons::YesNo      ? MsgAnswer::No
           : box.buttons == MsgButtons::OkCancel ? MsgAnswer::Cancel
                                                 : MsgAnswer::Ok;
}

}  // namespace tavlo
