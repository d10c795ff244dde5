#include "ui/WidgetPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "platform/WindowPlace.h"

namespace tavlo {

namespace {

constexpr double kTwipsPerInch = 1440.0;

QScreen* ScreenOf(const QWidget& w) {
    QScreen* s = w.screen();
    return s ? s : QGuiApplication::primaryScreen();
}

double Dpi(const QWidget& w) {
    const QScreen* s = ScreenOf(w);
    const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
    return dpi > 0 ? dpi : 96.0;
}

}  // namespace

int32_t ToTwips(const QWidget& w, int pixels) {
    return static_cast<int32_t>(std::lround(pixels * kTwipsPerInch / Dpi(w)));
}

int ToPixels(const QWidget& w, int32_t twips) {
    return static_cast<int>(std::lround(twips * Dpi(w) / kTwipsPerInch));
}

void ChildWindowMove(QWidget& window, QWidget& owner) {
    WidgetPlacement parent(*owner.window());
    WidgetPlacement self(window);
    const TwipRect place = ChildWindowPlace(
        {parent.WindowLeft(), parent.WindowTop(), parent.WindowWidth(), parent.WindowHeight()},
        self.WindowWidth(), self.WindowHeight(), self.ScreenWidth(), self.ScreenHeight());
    self.WindowMove(place.left, place.top);
}

int32_t WidgetPlacement::WindowLeft() const {
    return ToTwips(window_, window_.frameGeometry().x());
}
int32_t WidgetPlacement::WindowTop() const {
    return ToTwips(window_, window_.frameGeometry().y());
}
int32_t WidgetPlacement::WindowWidth() const {
    return ToTwips(window_, window_.frameGeometry().width());
}
int32_t WidgetPlacement::WindowHeight() const {
    return ToTwips(window_, window_.frameGeometry().height());
}
void WidgetPlacement::WindowMove(int32_t left, int32_t top) {
    window_.move(ToPixels(window_, left), ToPixels(window_, top));
}
int32_t WidgetPlacement::ScreenWidth() const {
    const QScreen* s = ScreenOf(window_);
    return s ? ToTwips(window_, s->geometry().width()) : 0;
}
int32_t WidgetPlacement::ScreenHeight() const {
    const QScreen* s = ScreenOf(window_);
    return s ? ToTwips(window_, s->geometry().height()) : 0;
}

}  // namespace tavlo
