/*
 * Measures and moves top-level windows by their frame, converting between Qt's pixels and 1/1440
 * inch. FrameViewGet takes one snapshot of a window's inside, its frame and its owner's frame.
 * FrameRectGet turns that into the frame's rectangle and MovePointGet turns a wanted frame corner
 * back into an argument for QWidget::move, so the two must treat the unmade, unframed and framed
 * states alike. Positions chosen before the frame is known rest on the owner's margins, and a
 * FrameKeeper waiting on the window's events corrects them once.
 */
#include "ui/WidgetPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cmath>

#include "platform/WindowPlace.h"

namespace tavlo {

namespace {

constexpr double kTwipsPerInch = 1440.0;

QScreen* ScreenOf(const QWidget& w) {
    QScreen* s = w.screen();
    return s ? s : QGuiApplication::primaryScreen();
}

// The horizontal figure serves both axes. Without a screen, or with a figure of 0, 96 stands in,
// which keeps the divisor in ToTwips above zero.
double Dpi(const QWidget& w) {
    const QScreen* s = ScreenOf(w);
    const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
    return dpi > 0 ? dpi : 96.0;
}

}  // namespace

int32_t ToTwips(const QWidget& w, int pixels) {
    return static_cast<int32_t>(std::lround(pixels * kTwipsPerInch / Dpi(w)));
}

// Fractions of a pixel are lost: at 96 dots per inch 312 units are 20.8 pixels, rounded to 21,
// which ToTwips turns back into 315.
int ToPixels(const QWidget& w, int32_t twips) {
    return static_cast<int>(std::lround(twips * Dpi(w) / kTwipsPerInch));
}

QMargins FrameMarginsTaken(const QMargins& m) {
    constexpr int kMaxBorder = 48, kMaxTitle = 160;
    // All four margins are taken or none. Left 1, top 24, right 1, bottom 1 passes; left 0 with
    // right 231 fails because the sides differ, and the window then counts as unframed.
    const bool plausible = m.left() >= 0 && m.left() == m.right() && m.bottom() >= 0 &&
                           m.top() >= m.bottom() && m.left() <= kMaxBorder &&
                           m.bottom() <= kMaxBorder && m.top() <= kMaxTitle;
    return plausible ? m : QMargins();
}

namespace {

// The frame margins the platform knows now. QWidget keeps the ones it was
// told at the window's last move or resize, which for a window manager
// that sets them after mapping are often still none.
QMargins FrameMarginsGet(const QWidget& window) {
    if (const QWindow* handle = window.windowHandle())
        return FrameMarginsTaken(handle->frameMargins());
    const QRect f = window.frameGeometry();
    const QRect c = window.geometry();
    return FrameMarginsTaken(QMargins(c.left() - f.left(), c.top() - f.top(), f.right() - c.right(),
                                      f.bottom() - c.bottom()));
}

}  // namespace

FrameView FrameViewGet(const QWidget& window) {
    FrameView view;
    view.client = window.geometry();
    view.made = window.testAttribute(Qt::WA_WState_Created);
    // Before the window is made, Qt keeps the position given as the frame's.
    view.frame =
        view.made ? view.client.marginsAdded(FrameMarginsGet(window)) : window.frameGeometry();
    // The parent may be a control inside a window, so its top-level window is taken. Without a
    // made owner, ownerFrame stays zero and the estimate adds nothing.
    const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    if (owner && owner->testAttribute(Qt::WA_WState_Created)) {
        view.ownerFrame = FrameMarginsGet(*owner);
    }
    return view;
}

namespace {

bool Framed(const FrameView& view) {
    return view.made && view.frame.size() != view.client.size();
}

}  // namespace

// For a client of 400 x 300 at (101, 124), made but unframed, and an owner's frame of left 1, top
// 24, right 1, bottom 1, the result is 402 x 325 at (100, 100).
QRect FrameRectGet(const FrameView& view) {
    if (Framed(view)) return view.frame;
    const QMargins& m = view.ownerFrame;
    const QSize size = view.client.size().grownBy(m);
    // Before the window is made, Qt keeps the position given as the frame's.
    if (!view.made) return QRect(view.frame.topLeft(), size);
    return QRect(view.client.topLeft() - QPoint(m.left(), m.top()), size);
}

// Undoes the offset of FrameRectGet: in the same example the frame corner (100, 100) gives (101,
// 124).
QPoint MovePointGet(const FrameView& view, QPoint frameTopLeft) {
    if (!view.made || Framed(view)) return frameTopLeft;
    return frameTopLeft + QPoint(view.ownerFrame.left(), view.ownerFrame.top());
}

QRect FramedPlaceGet(const FrameView& view, QPoint frameTopLeft, const QRect& area) {
    const QMargins m(view.client.left() - view.frame.left(), view.client.top() - view.frame.top(),
                     view.frame.right() - view.client.right(),
                     view.frame.bottom() - view.client.bottom());
    // The size is cut to the area before the corner moves, so pulling in one edge cannot push the
    // opposite one out. With an area 1920 wide from 0, a frame 400 wide at 1700 would end at 2099
    // and is moved to 1520.
    QRect frame(frameTopLeft, view.frame.size().boundedTo(area.size()));
    if (frame.right() > area.right()) frame.moveRight(area.right());
    if (frame.bottom() > area.bottom()) frame.moveBottom(area.bottom());
    if (frame.left() < area.left()) frame.moveLeft(area.left());
    if (frame.top() < area.top()) frame.moveTop(area.top());
    return frame.marginsRemoved(m);
}

namespace {

QRect FreeAreaOf(const QWidget& window, const QRect& frame) {
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen) screen = ScreenOf(window);
    return screen ? screen->availableGeometry() : QRect();
}

// Waits for the window's frame to be known, on the events that follow its
// mapping (the window manager's move into its frame, the first paint), then
// places it once from that frame and goes.
class FrameKeeper : public QObject {
public:
    FrameKeeper(QWidget& window, QPoint frameTopLeft)
        : QObject(&window), window_(&window), target_(frameTopLeft) {
        window.installEventFilter(this);
    }
    // True once the frame was known and the window placed by it.
    bool Place() {
        // resize and move below can bring Resize and Move events back into eventFilter; placing_
        // stops them from starting a second placement within the first.
        if (!window_ || placing_) return false;
        const FrameView view = FrameViewGet(*window_);
        if (!Framed(view)) return false;
        const QRect area = FreeAreaOf(*window_, view.frame);
        if (area.isEmpty()) return false;
        placing_ = true;
        const QRect inside = FramedPlaceGet(view, target_, area);
        if (inside.size() != view.client.size()) window_->resize(inside.size());
        if (inside.topLeft() != view.client.topLeft()) {
            window_->move(
                MovePointGet(FrameViewGet(*window_),
                             inside.topLeft() - (view.client.topLeft() - view.frame.topLeft())));
        }
        placing_ = false;
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
            case QEvent::Show:
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Paint:
            case QEvent::WindowActivate:
                if (watched == window_ && Place()) {
                    // The filter goes at once so that no further event places the window again.
                    // The object is still running this function, so its deletion waits for the
                    // event loop.
                    window_->removeEventFilter(this);
                    deleteLater();
                }
                break;
            default:
                break;
        }
        return false;
    }

private:
    QPointer<QWidget> window_;
    QPoint target_;
    bool placing_ = false;
};

}  // namespace

void WindowFrameKeep(QWidget& window) {
    // A keeper left from an earlier call holds an older target and would pull the window back to
    // it. It goes by deleteLater because a direct delete would change the child list this loop
    // walks.
    for (QObject* old : window.children()) {
        if (auto* keeper = dynamic_cast<FrameKeeper*>(old)) {
            window.removeEventFilter(keeper);
            keeper->deleteLater();
        }
    }
    auto* keeper = new FrameKeeper(window, FrameRectGet(FrameViewGet(window)).topLeft());
    if (keeper->Place()) {
        window.removeEventFilter(keeper);
        delete keeper;
    }
}

void WindowOnScreenKeep(QWidget& window) {
    const FrameView view = FrameViewGet(window);
    const QRect frame = FrameRectGet(view);
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    if (area.contains(frame)) return;
    // TwipRect carries pixels here, relative to the free area's corner; the corner is added back
    // for the move.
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
    // What the frame adds around the inside: with 2 x 25 on a free area of 1920 x 1040, the inside
    // can be at most 1918 x 1015.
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
// The whole screen, panels included, unlike the free area used for fitting; 0 without a screen.
int32_t WidgetPlacement::ScreenWidth() const {
    const QScreen* s = ScreenOf(window_);
    return s ? ToTwips(window_, s->geometry().width()) : 0;
}
int32_t WidgetPlacement::ScreenHeight() const {
    const QScreen* s = ScreenOf(window_);
    return s ? ToTwips(window_, s->geometry().height()) : 0;
}

}  // namespace tavlo
