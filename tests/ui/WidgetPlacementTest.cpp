// Window positions in 1/1440 inch, as the settings store keeps them.
#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cmath>

#include "tests/ui/UiTestKit.h"
#include "ui/WidgetPlacement.h"

namespace tavlo {
namespace {

TEST(WidgetPlacement, MovesAndMeasuresInTwipsOfTheScreensDpi) {
    QWidget w;
    w.resize(300, 200);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, test::kWaitMs));
    const double twipsPerPixel = 1440.0 / w.screen()->logicalDotsPerInchX();
    WidgetPlacement place(w);
    place.WindowMove(static_cast<int32_t>(120 * twipsPerPixel),
                     static_cast<int32_t>(90 * twipsPerPixel));
    EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(120, 90));
    EXPECT_EQ(place.WindowLeft(), static_cast<int32_t>(120 * twipsPerPixel));
    EXPECT_EQ(place.WindowTop(), static_cast<int32_t>(90 * twipsPerPixel));
    EXPECT_EQ(place.WindowWidth(), static_cast<int32_t>(w.frameGeometry().width() * twipsPerPixel));
    EXPECT_EQ(place.ScreenWidth(),
              static_cast<int32_t>(w.screen()->geometry().width() * twipsPerPixel));
    EXPECT_EQ(place.ScreenHeight(),
              static_cast<int32_t>(w.screen()->geometry().height() * twipsPerPixel));
}

// The frame a window has or will have, and where to move it for its frame to
// land at a point, in each state a window manager leaves it in: not made
// yet (Qt places the frame), framed, and made but not framed yet (an X11
// window manager tells the frame only once the window is mapped), with and
// without an owner's frame to go by.
TEST(WidgetPlacement, FrameOfAWindowInEachStateOfItsFraming) {
    const QMargins ownerFrame(1, 20, 1, 1);
    const struct {
        const char* state;
        FrameView view;
        QRect frame;
        QPoint moveFor100x50;
    } rows[] = {
        {"not made, moved to 100,50",
         {{100, 50, 300, 200}, {100, 50, 299, 199}, false, ownerFrame},
         {100, 50, 302, 221},
         {100, 50}},
        {"not made, no owner",
         {{100, 50, 300, 200}, {100, 50, 299, 199}, false, {}},
         {100, 50, 300, 200},
         {100, 50}},
        {"framed",
         {{101, 70, 300, 200}, {100, 50, 302, 221}, true, {}},
         {100, 50, 302, 221},
         {100, 50}},
        {"made, not framed yet",
         {{101, 70, 300, 200}, {101, 70, 300, 200}, true, ownerFrame},
         {100, 50, 302, 221},
         {101, 70}},
        {"no window manager",
         {{100, 50, 300, 200}, {100, 50, 300, 200}, true, {}},
         {100, 50, 300, 200},
         {100, 50}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.state);
        EXPECT_EQ(FrameRectGet(row.view), row.frame);
        EXPECT_EQ(MovePointGet(row.view, {100, 50}), row.moveFor100x50);
    }
}

// A window opened from another is measured and placed before it appears:
// with the frame it then gets, and there.
TEST(WidgetPlacement, AWindowNotShownYetMeasuresWithItsFrameToBe) {
    QWidget owner;
    owner.resize(400, 300);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner, test::kWaitMs));
    QWidget child(&owner, Qt::Dialog);
    child.resize(200, 100);
    WidgetPlacement place(child);
    const int32_t width = place.WindowWidth(), height = place.WindowHeight();
    const double twipsPerPixel = 1440.0 / child.screen()->logicalDotsPerInchX();
    place.WindowMove(static_cast<int32_t>(150 * twipsPerPixel),
                     static_cast<int32_t>(120 * twipsPerPixel));
    child.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&child, test::kWaitMs));
    EXPECT_EQ(child.frameGeometry().topLeft(), QPoint(150, 120));
    EXPECT_EQ(width,
              static_cast<int32_t>(std::lround(child.frameGeometry().width() * twipsPerPixel)));
    EXPECT_EQ(height,
              static_cast<int32_t>(std::lround(child.frameGeometry().height() * twipsPerPixel)));
}

// A window with room for it on the screen keeps the size it asks for; a
// larger one fits the screen's free area, frame included.
TEST(WidgetPlacement, SizeFitsTheScreen) {
    QWidget owner;
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner, test::kWaitMs));
    QWidget child(&owner, Qt::Window);
    const QRect area = owner.screen()->availableGeometry();
    EXPECT_EQ(WindowSizeFit(child, {300, 200}), QSize(300, 200));
    child.resize(WindowSizeFit(child, area.size() + QSize(500, 500)));
    child.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&child, test::kWaitMs));
    EXPECT_EQ(child.frameGeometry().size(), area.size());
}

}  // namespace
}  // namespace tavlo
