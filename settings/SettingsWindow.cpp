/*
 * Positions a settings window from its opener's frame, its own size and the screen size, all in
 * 1/1440 inch.
 */
#include "settings/SettingsWindow.h"

namespace tavlo {

void SettingsWindowPlace(SettingsWindowView& view) {
    const TwipRect placed =
        ChildWindowPlace(view.OwnerRect(), view.WindowWidth(), view.WindowHeight(),
                         view.ScreenWidth(), view.ScreenHeight());
    view.WindowMove(placed.left, placed.top);
}

}  // namespace tavlo
