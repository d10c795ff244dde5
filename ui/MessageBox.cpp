/*
 * Builds and runs Qt message boxes under the application's title. MessageBoxShow takes its box
 * from MessageBoxCreate, so a box built without being shown gets the same text format and default
 * button. No state is kept between calls.
 */
#include "ui/MessageBox.h"

#include "ui/UiApp.h"

namespace tavlo {

std::unique_ptr<QMessageBox> MessageBoxCreate(QWidget* owner, const QString& text,
                                              QMessageBox::Icon icon,
                                              QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton defaultButton) {
    auto box = std::make_unique<QMessageBox>(icon, kAppTitle, text, buttons, owner);
    box->setTextFormat(Qt::PlainText);
    // A default that is not among the buttons counts as none: Ok asked for on a Yes and No box
    // leaves NoButton here, and the scan meets Yes (0x4000) before No (0x10000).
    QMessageBox::StandardButton def =
        buttons.testFlag(defaultButton) ? defaultButton : QMessageBox::NoButton;
    // The platform's order (OK before Cancel, Yes before No) puts the first
    // standard button in the lowest bit.
    for (unsigned bit = 1; bit != 0 && def == QMessageBox::NoButton; bit <<= 1) {
        if (buttons.testFlag(static_cast<QMessageBox::StandardButton>(bit)))
            def = static_cast<QMessageBox::StandardButton>(bit);
    }
    // Still NoButton only when the box was given no buttons.
    if (def != QMessageBox::NoButton) box->setDefaultButton(def);
    return box;
}

QMessageBox::StandardButton MessageBoxShow(QWidget* owner, const QString& text,
                                           QMessageBox::Icon icon,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton) {
    const auto box = MessageBoxCreate(owner, text, icon, buttons, defaultButton);
    box->exec();
    return box->standardButton(box->clickedButton());
}

}  // namespace tavlo
