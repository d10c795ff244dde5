/*
 * Places a child window by offsetting it from its parent, then corrects each axis on its own.
 */
#include "platform/WindowPlace.h"

namespace tavlo {
namespace {

// One direction of OnScreenKeep.
int32_t Kept(int32_t start, int32_t size, int32_t screen) {
    if (start + size > screen) {
        start = screen - size;
    } else if (start < 0) {
        start = 0;
    }
    // A window larger than the screen gets a negative start above: size 1200 on a screen of 1000
    // gives -200, so 0 here.
    return start < 0 ? 0 : start;
}

}  // namespace

TwipRect OnScreenKeep(TwipRect window, int32_t screenWidth, int32_t screenHeight) {
    window.top = Kept(window.top, window.height, screenHeight);
    window.left = Kept(window.left, window.width, screenWidth);
    return window;
}

TwipRect ChildWindowPlace(const TwipRect& parent, int32_t width, int32_t height,
                          int32_t screenWidth, int32_t screenHeight) {
    const TwipRect placed{parent.left + kChildWindowOffset, parent.top + kChildWindowOffset, width,
                          height};
    return OnScreenKeep(placed, screenWidth, screenHeight);
}

}  // namespace tavlo
