#pragma once
// Message boxes of every window: titled "Tavlo", plain text (a path with "<"
// is never read as markup), the given icon, buttons and default button, with
// Qt's Japanese button texts. A view's message-box call maps its own icon and
// button kinds onto Qt's and shows the box modally over its window:
//
//     auto answer = tavlo::MessageBoxShow(this, text, QMessageBox::Question,
//                                         QMessageBox::Yes | QMessageBox::No,
//                                         QMessageBox::No);
//
// MessageBoxCreate builds the same box without showing it (screenshots).
#include <QMessageBox>
#include <QString>
#include <memory>

class QWidget;

namespace tavlo {

// The box, not yet shown. Without a default button the first button is the
// default, as the platform's boxes do. Closing the box or Esc answers with
// Cancel or No when the box has one, else with its only button.
std::unique_ptr<QMessageBox> MessageBoxCreate(QWidget* owner, const QString& text,
                                              QMessageBox::Icon icon,
                                              QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton defaultButton);

// Shows the box modally and returns the button chosen.
QMessageBox::StandardButton MessageBoxShow(QWidget* owner, const QString& text,
                                           QMessageBox::Icon icon,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton);

}  // namespace tavlo
