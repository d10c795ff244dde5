/*
 * Holds the shared set-up and first-show steps of the settings windows. A derived window builds
 * its controls, then calls SetUp; the first show event runs Load.
 */
#include "ui/SettingsDialog.h"

#include <QLayout>

namespace tavlo {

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
    // Without a layout at this point the size is not fixed, so the controls must be laid out
    // first.
    if (layout()) layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void SettingsDialog::showEvent(QShowEvent* e) {
    if (!loaded_) {
        // Set before Load, so a show event raised during loading does not load again.
        loaded_ = true;
        Load();
        WindowFrameKeep(*this);
    }
    QDialog::showEvent(e);
}

}  // namespace tavlo
