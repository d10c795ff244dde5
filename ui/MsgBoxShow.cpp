/*
 * Carries a message request through Qt and back: MsgBoxRequestCreate maps its icon, buttons and
 * default button and has MessageBoxCreate build the box, and MsgBoxRequestShow runs it and returns
 * the choice as a MsgAnswer. Nothing is stored between calls.
 */
#include "ui/MsgBoxShow.h"

#include "ui/MessageBox.h"

namespace tavlo {

namespace {

QMessageBox::Icon QtIcon(MsgIcon icon) {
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

// Ok leaves the switch and shares the final return, so a value outside the enumerators also gets a
// box with a button to close it.
QMessageBox::StandardButtons QtButtons(MsgButtons buttons) {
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

// Maps the answer without looking at the box's buttons; MessageBoxCreate replaces one the box
// lacks with its first button, so Yes on an OkCancel box ends up as Ok.
QMessageBox::StandardButton QtButton(MsgAnswer answer) {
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

std::unique_ptr<QMessageBox> MsgBoxRequestCreate(QWidget* owner, const MsgBoxRequest& box) {
    // The text goes on with its line breaks unchanged; std::string is read as UTF-8.
    return MessageBoxCreate(owner, QString::fromStdString(box.text), QtIcon(box.icon),
                            QtButtons(box.buttons), QtButton(box.defaultButton));
}

MsgAnswer MsgBoxRequestShow(QWidget* owner, const MsgBoxRequest& box) {
    const auto qbox = MsgBoxRequestCreate(owner, box);
    qbox->exec();
    switch (qbox->standardButton(qbox->clickedButton())) {
        case QMessageBox::Yes:
            return MsgAnswer::Yes;
        case QMessageBox::No:
            return MsgAnswer::No;
        case QMessageBox::Cancel:
            return MsgAnswer::Cancel;
        case QMessageBox::Ok:
            return MsgAnswer::Ok;
        default:
            break;
    }
    // Reached when no known button was clicked: the declining answer where the box has one,
    // otherwise Ok.
    if (box.buttons == MsgButtons::YesNo) return MsgAnswer::No;
    return box.buttons == MsgButtons::OkCancel ? MsgAnswer::Cancel : MsgAnswer::Ok;
}

}  // namespace tavlo
