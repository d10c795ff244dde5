#pragma once
// A plain dialog that shows a report text read-only, in the fixed-pitch
// font, with a close button: what the main window shows for its survey report
// while no report window of its own is plugged in.
#include <QString>
#include <memory>

class QDialog;
class QWidget;

namespace tavlo {

// The dialog, not yet shown (screenshots and tests); objectName
// "ReportTextDialog", its text field "txtReport".
std::unique_ptr<QDialog> ReportTextDialogCreate(QWidget* owner, const QString& text,
                                                const QString& caption);
// Shows it modally over the owner.
void ReportTextDialogShow(QWidget* owner, const QString& text, const QString& caption);

}  // namespace tavlo
