#pragma once
// A window's position and size and its screen's size in 1/1440 inch, the
// units the settings store keeps them in. The main window hands one to the
// start-up and shut-down routines; a window that opens beside another reads
// and moves it the same way:
//
//     tavlo::WidgetPlacement place(*this);
//     SettingLoad(place);
//
// Left and top are those of the window frame, as the platform counts them.
// A window manager tells a window's frame only once it has framed the
// window; until then a window takes the frame of the window it was opened
// from, so that one placed before it appears lands where it is put, and
// WindowFrameKeep puts it right once its own frame is known.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>

#include "settings/SettingStore.h"

class QWidget;

namespace tavlo {

// What is known of a window's frame when it is measured or moved.
struct FrameView {
    QRect client;         // the window's inside, as Qt has it
    QRect frame;          // its frame, as Qt has it (the inside while unframed)
    bool made = false;    // the platform window exists
    QMargins ownerFrame;  // the frame of the window it belongs to, if that one is framed
};
FrameView FrameViewGet(const QWidget& window);
// Frame margins as read from the platform, or none when they cannot be a
// frame's yet: while a window manager reparents a window, the platform can
// read them off a frame window not yet sized or moved into place (seen with
// openbox: left 0, top 0, right 231, bottom 261, and 0, 0, 2, 21). A frame
// has borders alike left and right and its title bar at the top.
QMargins FrameMarginsTaken(const QMargins& read);
// Where the window's frame is, or will be once the window appears.
QRect FrameRectGet(const FrameView& view);
// The position to hand QWidget::move for the frame to land at `frameTopLeft`:
// Qt places the frame of a window it has not made yet, otherwise the inside
// shifted by the frame it knows (none before the window manager framed it).
QPoint MovePointGet(const FrameView& view, QPoint frameTopLeft);

// Where a framed window's inside goes for its frame to be at `frameTopLeft`,
// no larger than `area` and inside it (`view` knows the frame).
QRect FramedPlaceGet(const FrameView& view, QPoint frameTopLeft, const QRect& area);
// Keeps the frame of a window the program has placed where it was put, and
// whole on the screen's free area, once the frame is known: a window
// manager frames a window only after it is mapped, and until then every
// placement goes by an estimate (the owner's frame, or none). Call it once
// the window is placed; a window already framed is fitted at once.
void WindowFrameKeep(QWidget& window);

// Moves a top-level window that would not be fully on a screen onto the one
// that holds its centre (or the primary screen), as far as it fits.
void WindowOnScreenKeep(QWidget& window);
// The largest inside up to `wanted` whose frame fits the free area of the
// screen the window is on.
QSize WindowSizeFit(const QWidget& window, QSize wanted);

// Moves a window opened from `owner` to where the program puts such
// windows: 312 units right of and below the owner's window, on the screen.
void ChildWindowMove(QWidget& window, QWidget& owner);

class WidgetPlacement : public WindowPlacement {
public:
    explicit WidgetPlacement(QWidget& window) : window_(window) {}
    int32_t WindowLeft() const override;
    int32_t WindowTop() const override;
    int32_t WindowWidth() const override;
    int32_t WindowHeight() const override;
    void WindowMove(int32_t left, int32_t top) override;
    int32_t ScreenWidth() const override;
    int32_t ScreenHeight() const override;

private:
    QRect Frame() const;
    QWidget& window_;
};

// Lengths on the widget's screen: pixels in 1/1440 inch and back.
int32_t ToTwips(const QWidget& w, int pixels);
int ToPixels(const QWidget& w, int32_t twips);

}  // namespace tavlo
