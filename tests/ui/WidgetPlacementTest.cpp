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

// A window manager that tells a window's frame only after mapping it, while
// the owner's frame reads as none: the first placement goes by no frame, so
// the inside lands where the frame should be; once the frame arrives the
// window is placed again from it. A frame larger than the screen's free
// area is fitted into it, title bar included.
TEST(WidgetPlacement, AFrameThatArrivesLateIsPlacedFrom) {
    const QRect area(0, 0, 1280, 800);
    const QPoint target(121, 121);  // 21 px right of and below the owner's frame
    const FrameView unframed{{10, 10, 300, 200}, {10, 10, 300, 200}, true, {}};
    const QPoint first = MovePointGet(unframed, target);
    EXPECT_EQ(first, target);
    // Before it arrives, readings off a frame window not in place yet count
    // as none; then 1 px borders and a 20 px title bar, round the inside
    // where the first move put it.
    EXPECT_EQ(FrameMarginsTaken({0, 0, 231, 261}), QMargins());
    EXPECT_EQ(FrameMarginsTaken({0, 0, 2, 21}), QMargins());
    EXPECT_EQ(FrameMarginsTaken({}), QMargins());
    const QMargins m = FrameMarginsTaken({1, 20, 1, 1});
    EXPECT_EQ(m, QMargins(1, 20, 1, 1));
    const FrameView framed{
        {first, QSize(300, 200)}, QRect(first, QSize(300, 200)).marginsAdded(m), true, {}};
    EXPECT_NE(FrameRectGet(framed).topLeft(), target);
    const QRect inside = FramedPlaceGet(framed, target, area);
    EXPECT_EQ(inside, QRect(target + QPoint(1, 20), QSize(300, 200)));
    EXPECT_EQ(MovePointGet(framed, inside.topLeft() - QPoint(1, 20)), target);

    // A stored size larger than the screen: the whole frame fits, at the
    // top left of the free area.
    const FrameView huge{{1, 20, 1280, 800}, QRect(1, 20, 1280, 800).marginsAdded(m), true, {}};
    EXPECT_EQ(FramedPlaceGet(huge, {0, 0}, area), QRect(1, 20, 1278, 779));
    // Partly off the right and bottom edges: moved back, size kept.
    EXPECT_EQ(FramedPlaceGet(framed, {1200, 700}, area),
              QRect(QPoint(1280 - 302 + 1, 800 - 221 + 20), QSize(300, 200)));
}

// The program's windows keep their frame where they were put and on the
// screen once it is known; offscreen knows it at once.
TEST(WidgetPlacement, AKeptWindowIsFittedIntoTheFreeArea) {
    QWidget owner;
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    const QRect area = owner.screen()->availableGeometry();
    QWidget child(&owner, Qt::Window);
    child.resize(area.size() + QSize(300, 300));
    child.move(area.topLeft() + QPoint(40, 30));
    child.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&child));
    WindowFrameKeep(child);
    EXPECT_TRUE(area.contains(child.frameGeometry()))
        << child.frameGeometry().width() << "x" << child.frameGeometry().height();
    EXPECT_EQ(child.frameGeometry().size(), area.size());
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
