/*
 * Draws a radio button whose caption is split around a child widget. Gap finds the split in the
 * current text at each use, so no copy of it has to be kept up to date. GapRect turns it into
 * pixels for both paintEvent and GapPlace, which keeps the text and the widget aligned. Until
 * GapWidgetSet is called, painting and size hint are those of a plain radio button.
 */
#include "ui/GapRadioButton.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace tavlo {

namespace {

// The caption's first run of two or more blanks: start and length.
std::pair<qsizetype, qsizetype> Gap(const QString& caption) {
    static const QRegularExpression blanks(QStringLiteral("  +"));
    const QRegularExpressionMatch m = blanks.match(caption);
    // No run is reported as an empty one at the end, so Before gives the whole caption and After
    // nothing. "ab   cd" gives {2, 3}: "ab" and "cd".
    if (!m.hasMatch()) return {caption.size(), 0};
    return {m.capturedStart(), m.capturedLength()};
}

}  // namespace

GapRadioButton::GapRadioButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {}

void GapRadioButton::GapWidgetSet(QWidget* widget, int width) {
    gapWidget_ = widget;
    gapWidth_ = width;
    widget->setParent(this);
    updateGeometry();
    // Placed here as well, since a new width need not bring a resize event.
    GapPlace();
}

QString GapRadioButton::Before() const {
    return text().left(Gap(text()).first);
}

QString GapRadioButton::After() const {
    const auto [start, length] = Gap(text());
    return text().mid(start + length);
}

int GapRadioButton::NaturalGapWidth() const {
    return fontMetrics().horizontalAdvance(QString(Gap(text()).second, QLatin1Char(' ')));
}

QRect GapRadioButton::GapRect() const {
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QRect contents = style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, this);
    const int left = contents.x() + fontMetrics().horizontalAdvance(Before());
    const int width = gapWidget_ ? gapWidth_ : NaturalGapWidth();
    return {left, 0, width, height()};
}

QSize GapRadioButton::sizeHint() const {
    QSize size = QRadioButton::sizeHint();
    if (!gapWidget_) return size;
    // The base hint already counts the blanks at their natural width, so just the difference is
    // added: blanks of 28 pixels and a field of 60 add 32.
    size.rwidth() += gapWidth_ - NaturalGapWidth();
    size.setHeight(std::max(size.height(), gapWidget_->sizeHint().height()));
    return size;
}

void GapRadioButton::paintEvent(QPaintEvent* e) {
    if (!gapWidget_) {
        QRadioButton::paintEvent(e);
        return;
    }
    // The indicator and focus as the style draws them, then the caption's
    // two parts on either side of the field.
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    // With its text the style would draw the whole caption, blanks included, under the two parts
    // below.
    opt.text.clear();
    p.drawControl(QStyle::CE_RadioButton, opt);
    const QRect contents = style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, this);
    const QRect gap = GapRect();
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
    p.drawItemText(QRect(contents.x(), 0, gap.x() - contents.x(), height()), flags, palette(),
                   isEnabled(), Before(), QPalette::WindowText);
    // QRect::right() is the last pixel inside: a gap at 50, 60 wide, ends at 109 and the text goes
    // on at 110.
    p.drawItemText(QRect(gap.right() + 1, 0, width() - gap.right() - 1, height()), flags, palette(),
                   isEnabled(), After(), QPalette::WindowText);
}

void GapRadioButton::resizeEvent(QResizeEvent* e) {
    QRadioButton::resizeEvent(e);
    GapPlace();
}

void GapRadioButton::GapPlace() {
    if (!gapWidget_) return;
    const QRect gap = GapRect();
    const int h = std::min(height(), gapWidget_->sizeHint().height());
    // Three pixels stay free on each side, so a gap of 60 holds a field of 54.
    gapWidget_->setGeometry(gap.x() + 3, (height() - h) / 2, std::max(0, gap.width() - 6), h);
}

}  // namespace tavlo
