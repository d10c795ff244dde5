#pragma once
// A window logic's message box (platform/MsgBox.h) shown as a Qt box over a
// window: the icon and buttons mapped onto Qt's, CR LF line breaks as Qt
// breaks lines. A view's MsgBoxShow is one call:
//
//     MsgAnswer MsgBoxShow(const MsgBoxRequest& box) override { return MsgBoxQtShow(this, box); }
#include <QMessageBox>
#include <QString>
#include <memory>

#include "platform/MsgBox.h"

class QWidget;

namespace tavlo {

// The box, not yet shown (screenshots).
std::unique_ptr<QMessageBox> MsgBoxQtCreate(QWidget* owner, const MsgBoxRequest& box);

// Shows the box modally; closing it without a button answers Cancel or No
// where the box has one.
MsgAnswer MsgBoxQtShow(QWidget* owner, const MsgBoxRequest& box);

}  // namespace tavlo
