#pragma once
// The window geometry a window logic's view reports (its WindowPlacement
// calls), answered from the window's own frame. A window that implements its
// view puts this between the two:
//
//     class fomXxx : public QDialog, public WidgetFrame<XxxView, fomXxx> { ... };
//
// and inherits WindowLeft ... ScreenHeight in 1/1440 inch.
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cstdint>

#include "ui/WidgetPlacement.h"

namespace tavlo {

template <class View, class Window>
class WidgetFrame : public View {
public:
    int32_t WindowLeft() const override { return FrameTwips(Self()).left; }
    int32_t WindowTop() const override { return FrameTwips(Self()).top; }
    int32_t WindowWidth() const override { return FrameTwips(Self()).width; }
    int32_t WindowHeight() const override { return FrameTwips(Self()).height; }
    void WindowMove(int32_t left, int32_t top) override {
        QWidget* w = static_cast<Window*>(this);
        w->move(ToPixels(*w, left), ToPixels(*w, top));
    }
    int32_t ScreenWidth() const override { return ToTwips(*Self(), Screen().width()); }
    int32_t ScreenHeight() const override { return ToTwips(*Self(), Screen().height()); }

private:
    const QWidget* Self() const { return static_cast<const Window*>(this); }
    QRect Screen() const {
        const QScreen* s = Self()->screen();
        if (!s) s = QGuiApplication::primaryScreen();
        return s ? s->geometry() : QRect();
    }
};

}  // namespace tavlo
