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
#include <cstdint>

#include "settings/SettingStore.h"

class QWidget;

namespace tavlo {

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
    QWidget& window_;
};

// Lengths on the widget's screen: pixels in 1/1440 inch and back.
int32_t ToTwips(const QWidget& w, int pixels);
int ToPixels(const QWidget& w, int32_t twips);

}  // namespace tavlo
