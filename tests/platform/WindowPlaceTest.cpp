// Where a window opened from another goes, kept on the screen.
#include <gtest/gtest.h>

#include "platform/WindowPlace.h"

namespace tavlo {
namespace {

// The window goes 312 right of and below its parent, then is moved back onto the screen. With the
// parent's top at 9000, 9312 + 3000 passes 11520, so the top becomes 8520. At the exact edge,
// 10048 + 312 + 5000 = 15360 still fits and nothing moves.
TEST(WindowPlace, OffsetFromTheParentAndKeptOnTheScreen) {
    constexpr int32_t kScreenW = 15360, kScreenH = 11520;
    const struct {
        const char* what;
        TwipRect parent;
        int32_t width, height;
        int32_t left, top;
    } rows[] = {
        {"312 right and down", {1000, 2000, 7200, 4320}, 5000, 3000, 1312, 2312},
        {"past the bottom edge", {1000, 9000, 7200, 4320}, 5000, 3000, 1312, kScreenH - 3000},
        {"past the right edge", {12000, 100, 7200, 4320}, 5000, 3000, kScreenW - 5000, 412},
        {"parent above and left of the screen", {-2000, -1000, 7200, 4320}, 5000, 3000, 0, 0},
        {"exactly at the edges", {10048, 8208, 7200, 4320}, 5000, 3000, 10360, 8520},
        // Larger than the screen: the top left corner stays on it.
        {"taller and wider than the screen", {0, 0, 7200, 4320}, 20000, 15000, 0, 0},
    };
    for (const auto& r : rows) {
        const TwipRect placed = ChildWindowPlace(r.parent, r.width, r.height, kScreenW, kScreenH);
        EXPECT_EQ(placed, (TwipRect{r.left, r.top, r.width, r.height})) << r.what;
    }
}

// Only the position changes, never the size: 900 + 300 passes 1000, so left becomes 700, and 900 +
// 400 makes top 600. Negative positions become 0.
TEST(WindowPlace, OnScreenKeepMovesOnlyWhatIsOutside) {
    EXPECT_EQ(OnScreenKeep({100, 200, 300, 400}, 1000, 1000), (TwipRect{100, 200, 300, 400}));
    EXPECT_EQ(OnScreenKeep({900, 900, 300, 400}, 1000, 1000), (TwipRect{700, 600, 300, 400}));
    EXPECT_EQ(OnScreenKeep({-5, -7, 300, 400}, 1000, 1000), (TwipRect{0, 0, 300, 400}));
}

}  // namespace
}  // namespace tavlo
