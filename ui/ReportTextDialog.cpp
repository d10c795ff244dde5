/*
 * Builds a read-only text window and, on request, runs it until the user closes it. Creation and
 * showing are separate, so the finished dialog can also be used without a modal loop.
 */
#include "ui/ReportTextDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "ui/UiFonts.h"
#include "ui/WidgetPlacement.h"

namespace tavlo {

std::unique_ptr<QDialog> ReportTextDialogCreate(QWidget* owner, const QString& text,
                                                const QString& caption) {
    auto dialog = std::make_unique<QDialog>(owner);
    dialog->setObjectName(QStringLiteral("ReportTextDialog"));
    dialog->setWindowTitle(caption);
    auto* edit = new QPlainTextEdit(dialog.get());
    edit->setObjectName(QStringLiteral("txtReport"));
    edit->setReadOnly(true);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setFont(FixedFontGet());
    edit->setPlainText(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog.get());
    // Close has the reject role in Qt's button box, so it raises rejected, not accepted.
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.get(), &QDialog::reject);
    auto* layout = new QVBoxLayout(dialog.get());
    layout->addWidget(edit);
    layout->addWidget(buttons);
    // Room for a report line of 72 half-width columns and about 20 lines.
    const QFontMetrics m(edit->font());
    // The 4 extra columns, 2 extra lines and the pixels leave room for margins, scroll bars and
    // the button. With a digit 8 pixels wide and lines of 16, this asks for 648 by 412.
    dialog->resize(WindowSizeFit(*dialog, QSize(m.horizontalAdvance(QLatin1Char('0')) * 76 + 40,
                                                m.lineSpacing() * 22 + 60)));
    WindowFrameKeep(*dialog);
    return dialog;
}

void ReportTextDialogShow(QWidget* owner, const QString& text, const QString& caption) {
    ReportTextDialogCreate(owner, text, caption)->exec();
}

}  // namespace tavlo
