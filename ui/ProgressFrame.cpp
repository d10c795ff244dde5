#include "ui/ProgressFrame.h"

#include <QLabel>
#include <algorithm>

namespace tavlo {

ProgressFrame::ProgressFrame(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    // Made in this order so the bar lies above lblCnvSub and below lblCnvSub2.
    text_ = new QLabel(QStringLiteral("0 %"), this);
    text_->setAlignment(Qt::AlignCenter);
    bar_ = new QFrame(this);
    bar_->setBackgroundRole(QPalette::Highlight);
    bar_->setAutoFillBackground(true);
    text2_ = new QLabel(QStringLiteral("0 %"), bar_);
    text2_->setAlignment(Qt::AlignCenter);
    text2_->setForegroundRole(QPalette::HighlightedText);
    Place();
}

void ProgressFrame::BarWidthSet(int width) {
    barWidth_ = std::clamp(width, 0, std::max(0, InnerWidth()));
    Place();
}

void ProgressFrame::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    barWidth_ = std::min(barWidth_, std::max(0, InnerWidth()));
    Place();
}

void ProgressFrame::Place() {
    const QRect inner = contentsRect();
    text_->setGeometry(inner);
    bar_->setGeometry(inner.left(), inner.top(), barWidth_, inner.height());
    // The same place as lblCnvSub, seen through the bar.
    text2_->setGeometry(0, 0, inner.width(), inner.height());
}

}  // namespace tavlo
