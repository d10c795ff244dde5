#pragma once
// The window geometry of a headless view: a view interface that includes the
// WindowPlacement calls gets them answered from a frame kept in memory, on a
// 1024 x 768 screen at 96 dpi (1/1440 inch units):
//
//     class HeadlessXxxView : public HeadlessFrame<XxxView> { ... };
#include <cstdint>

#include "platform/WindowPlace.h"

namespace tavlo {

template <class View>
class HeadlessFrame : public View {
public:
    int32_t WindowLeft() const override { return Frame.left; }
    int32_t WindowTop() const override { return Frame.top; }
    int32_t WindowWidth() const override { return Frame.width; }
    int32_t WindowHeight() const override { return Frame.height; }
    void WindowMove(int32_t left, int32_t top) override {
        Frame.left = left;
        Frame.top = top;
    }
    int32_t ScreenWidth() const override { return 15360; }
    int32_t ScreenHeight() const override { return 11520; }

    TwipRect Frame;
};

}  // namespace tavlo
