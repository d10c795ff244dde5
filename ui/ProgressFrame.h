#pragma once
// The progress display of a conversion: a sunken frame (picCnvMeta) with a
// bar (picCnvSub) growing from the left, and the percentage twice at the same
// place: lblCnvSub on the frame and lblCnvSub2 on the bar, in the bar's text
// colour, so the figure stays readable where the bar covers it.
#include <QFrame>

class QLabel;

namespace tavlo {

class ProgressFrame : public QFrame {
    Q_OBJECT
public:
    explicit ProgressFrame(QWidget* parent = nullptr);

    QFrame* Bar() const { return bar_; }
    QLabel* Text() const { return text_; }
    QLabel* Text2() const { return text2_; }

    // Width inside the frame line, in pixels: the bar's full width.
    int InnerWidth() const { return contentsRect().width(); }
    // The bar's width in pixels, kept within 0 and InnerWidth().
    void BarWidthSet(int width);
    int BarWidth() const { return barWidth_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Place();

    QLabel* text_;
    QFrame* bar_;
    QLabel* text2_;
    int barWidth_ = 0;
};

}  // namespace tavlo
