#include "ui/LimitedLineEdit.h"

#include <QSignalBlocker>
#include <QValidator>
#include <algorithm>

namespace tavlo {

// Cuts what an edit brought in beyond the limit (or beyond the text's length
// before the edit, when that was longer), keeping the first part of what was
// typed or pasted, as QLineEdit's own maximum length does.
class LengthValidator : public QValidator {
public:
    explicit LengthValidator(LimitedLineEdit& edit) : QValidator(&edit), edit_(edit) {}
    State validate(QString& input, int& pos) const override {
        const qsizetype allowed = std::max<qsizetype>(edit_.limit_, edit_.last_.size());
        const qsizetype excess = input.size() - allowed;
        if (excess > 0) {
            // What the edit inserted ends at the caret.
            const qsizetype at = std::max<qsizetype>(0, pos - excess);
            input.remove(at, excess);
            pos = static_cast<int>(at);
        }
        return Acceptable;
    }

private:
    LimitedLineEdit& edit_;
};

LimitedLineEdit::LimitedLineEdit(int limit, QWidget* parent) : QLineEdit(parent), limit_(limit) {
    setValidator(new LengthValidator(*this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { last_ = text; });
}

void LimitedLineEdit::TextShow(const QString& text) {
    const QSignalBlocker quiet(this);
    last_ = text;
    setText(text);
    setCursorPosition(0);
}

}  // namespace tavlo
