#pragma once
// An option button whose caption holds a field: the caption's run of blanks
// ("文字       に変換する") is drawn as wide as the field, and the field stands
// in it, so the caption reads as a sentence around the field while the
// button's text stays exactly the caption.
//
//     auto* opt = new tavlo::GapRadioButton(QStringLiteral("文字       に変換する"));
//     opt->GapWidgetSet(field, 60);   // the field becomes the button's child
#include <QRadioButton>

namespace tavlo {

class GapRadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit GapRadioButton(const QString& caption, QWidget* parent = nullptr);
    // Makes `widget` a child standing in the caption's blanks, which are
    // drawn `width` pixels wide.
    void GapWidgetSet(QWidget* widget, int width);
    // Where the blanks are drawn, in the button's coordinates.
    QRect GapRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // The caption before and after the blanks.
    QString Before() const;
    QString After() const;
    int NaturalGapWidth() const;
    void GapPlace();

    QWidget* gapWidget_ = nullptr;
    int gapWidth_ = 0;
};

}  // namespace tavlo
