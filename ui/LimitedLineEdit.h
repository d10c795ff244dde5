#pragma once
// A text field whose length limit binds what the user types and pastes, as
// the platform's fields do, but not a text the program puts in: a stored
// value longer than the field takes is shown whole, so a window that only
// shows it writes it back unchanged. The user can shorten such a text, not
// lengthen it, and typing stops at the limit once it is reached.
//
//     auto* txt = new tavlo::LimitedLineEdit(8);
//     txt->TextShow(QStringLiteral("123456789"));   // shown whole, no signals
#include <QLineEdit>

namespace tavlo {

class LimitedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit LimitedLineEdit(int limit, QWidget* parent = nullptr);
    int Limit() const { return limit_; }
    // Puts the text in without emitting any signal, the caret at its start.
    void TextShow(const QString& text);

private:
    friend class LengthValidator;
    int limit_;
    QString last_;  // the text before the change under way
};

}  // namespace tavlo
