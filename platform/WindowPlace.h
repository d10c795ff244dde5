#pragma once
// Where a window opened from another one goes: 312 units to the right of
// and below its parent's top left corner, then moved fully onto the screen.
// Positions and sizes are in units of 1/1440 inch.
#include <cstdint>

namespace tavlo {

struct TwipRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const TwipRect&) const = default;
};

constexpr int32_t kChildWindowOffset = 312;

// Moves the window up or left so that it ends at the screen's bottom or
// right edge, or down or right onto the screen when it starts above or left
// of it. A window larger than the screen keeps its top left corner on the
// screen, so its title bar can still be reached.
TwipRect OnScreenKeep(TwipRect window, int32_t screenWidth, int32_t screenHeight);

// A window of this size opened from `parent`.
TwipRect ChildWindowPlace(const TwipRect& parent, int32_t width, int32_t height,
                          int32_t screenWidth, int32_t screenHeight);

}  // namespace tavlo
