// Window positions in 1/1440 inch, as the settings store keeps them.
#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>
#include <QWidget>

#include "ui/WidgetPlacement.h"

namespace tavlo {
namespace {

TEST(WidgetPlacement, MovesAndMeasuresInTwipsOfTheScreensDpi) {
    QWidget w;
    w.resize(300, 200);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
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

}  // namespace
}  // namespace tavlo
