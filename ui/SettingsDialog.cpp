#include "ui/SettingsDialog.h"

#include <QLayout>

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

QMessageBox::StandardButton ButtonOf(MsgAnswer answer) {
    switch (answer) {
        case MsgAnswer::Ok:
            return QMessageBox::Ok;
        case MsgAnswer::Cancel:
            return QMessageBox::Cancel;
        case MsgAnswer::Yes:
            return QMessageBox::Yes;
        case MsgAnswer::No:
            return QMessageBox::No;
    }
    return QMessageBox::NoButton;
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

}  // namespace

MsgAnswer SettingsMsgBoxShow(QWidget* owner, const MsgBoxRequest& box) {
    const QMessageBox::StandardButton pressed =
        MessageBoxShow(owner, QString::fromStdString(box.text), IconOf(box.icon),
                       ButtonsOf(box.buttons), ButtonOf(box.defaultButton));
    switch (pressed) {
        case QMessageBox::Ok:
            return MsgAnswer::Ok;
        case QMessageBox::Yes:
            return MsgAnswer::Yes;
        case QMessageBox::No:
            return MsgAnswer::No;
        default:
            break;
    }
    return box.buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Cancel;
}

TwipRect SettingsOwnerRect(QWidget* window) {
    if (!window) return {};
    const WidgetPlacement place(*window);
    return {place.WindowLeft(), place.WindowTop(), place.WindowWidth(), place.WindowHeight()};
}

void SettingsDialog::SetUp(const char* name, const QString& title) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(title);
    // A fixed window with a close box, no help button, no resizing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    if (layout()) layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void SettingsDialog::showEvent(QShowEvent* e) {
    if (!loaded_) {
        loaded_ = true;
        Load();
    }
    QDialog::showEvent(e);
}

}  // namespace tavlo
