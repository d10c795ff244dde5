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

FrameView FrameViewGet(const QWidget& window) {
    FrameView view;
    view.client = window.geometry();
    view.frame = window.frameGeometry();
    view.made = window.testAttribute(Qt::WA_WState_Created);
    const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    if (owner && owner->testAttribute(Qt::WA_WState_Created)) {
        const QRect f = owner->frameGeometry();
        const QRect c = owner->geometry();
        view.ownerFrame = QMargins(c.left() - f.left(), c.top() - f.top(), f.right() - c.right(),
                                   f.bottom() - c.bottom());
    }
    return view;
}

namespace {

bool Framed(const FrameView& view) {
    return view.made && view.frame.size() != view.client.size();
}

}  // namespace

QRect FrameRectGet(const FrameView& view) {
    if (Framed(view)) return view.frame;
    const QMargins& m = view.ownerFrame;
    const QSize size = view.client.size().grownBy(m);
    // Before the window is made, Qt keeps the position given as the frame's.
    if (!view.made) return QRect(view.frame.topLeft(), size);
    return QRect(view.client.topLeft() - QPoint(m.left(), m.top()), size);
}

QPoint MovePointGet(const FrameView& view, QPoint frameTopLeft) {
    if (!view.made || Framed(view)) return frameTopLeft;
    return frameTopLeft + QPoint(view.ownerFrame.left(), view.ownerFrame.top());
}

void WindowOnScreenKeep(QWidget& window) {
    const FrameView view = FrameViewGet(window);
    const QRect frame = FrameRectGet(view);
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    if (area.contains(frame)) return;
    const TwipRect kept = OnScreenKeep(
        {frame.left() - area.left(), frame.top() - area.top(), frame.width(), frame.height()},
        area.width(), area.height());
    window.move(MovePointGet(view, QPoint(kept.left + area.left(), kept.top + area.top())));
}

QSize WindowSizeFit(const QWidget& window, QSize wanted) {
    // A window not shown yet will open beside its owner, on the owner's screen.
    const QWidget& placed = window.parentWidget() ? *window.parentWidget()->window() : window;
    const QScreen* screen = ScreenOf(placed);
    if (!screen) return wanted;
    const FrameView view = FrameViewGet(window);
    const QSize frame = FrameRectGet(view).size() - view.client.size();
    return wanted.boundedTo(screen->availableGeometry().size() - frame);
}

void ChildWindowMove(QWidget& window, QWidget& owner) {
    WidgetPlacement parent(*owner.window());
    WidgetPlacement self(window);
    const TwipRect place = ChildWindowPlace(
        {parent.WindowLeft(), parent.WindowTop(), parent.WindowWidth(), parent.WindowHeight()},
        self.WindowWidth(), self.WindowHeight(), self.ScreenWidth(), self.ScreenHeight());
    self.WindowMove(place.left, place.top);
}

QRect WidgetPlacement::Frame() const {
    return FrameRectGet(FrameViewGet(window_));
}
int32_t WidgetPlacement::WindowLeft() const {
    return ToTwips(window_, Frame().x());
}
int32_t WidgetPlacement::WindowTop() const {
    return ToTwips(window_, Frame().y());
}
int32_t WidgetPlacement::WindowWidth() const {
    return ToTwips(window_, Frame().width());
}
int32_t WidgetPlacement::WindowHeight() const {
    return ToTwips(window_, Frame().height());
}
void WidgetPlacement::WindowMove(int32_t left, int32_t top) {
    const QPoint frame(ToPixels(window_, left), ToPixels(window_, top));
    window_.move(MovePointGet(FrameViewGet(window_), frame));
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
