#pragma once
// A window logic's message box (platform/MsgBox.h) as the Qt box of
// MessageBox.h: its icon, buttons and default button mapped onto Qt's. A
// view's MsgBoxShow is one line:
//
//     MsgAnswer MsgBoxShow(const MsgBoxRequest& box) override {
//         return tavlo::MsgBoxRequestShow(this, box);
//     }
#include <QMessageBox>
#include <memory>

#include "platform/MsgBox.h"

class QWidget;

namespace tavlo {

// The box, not yet shown (screenshots).
std::unique_ptr<QMessageBox> MsgBoxRequestCreate(QWidget* owner, const MsgBoxRequest& box);
// Shows it modally over the owner; closing it without a button answers
// Cancel, or No for a Yes/No question.
MsgAnswer MsgBoxRequestShow(QWidget* owner, const MsgBoxRequest& box);

}  // namespace tavlo
