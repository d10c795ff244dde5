#pragma once
// What the settings windows (operation settings, detail settings, version)
// share: each is modal, opens beside the window that opened it, answers
// with message boxes and closes only when its controller says so.
#include <cstdint>

#include "platform/MsgBox.h"
#include "platform/WindowPlace.h"
#include "settings/SettingStore.h"

namespace tavlo {

// A settings window's view: its own placement (WindowPlacement, in 1/1440
// inch), where the window that opened it stands, and closing.
class SettingsWindowView : public MsgBoxView, public WindowPlacement {
public:
    // The frame of the window that opened this one, in 1/1440 inch.
    virtual TwipRect OwnerRect() const = 0;
    // Closes the window for good; `accepted` tells the opener whether it was
    // closed with its accept button. Raises no event of its own.
    virtual void Close(bool accepted) = 0;
};

// Sets or clears the bits `bits` of a flag word, keeping all others.
inline void FlagPut(int16_t& word, int16_t bits, bool on) {
    word = static_cast<int16_t>(on ? (word | bits) : (word & ~bits));
}

// Where every settings window's loading puts it: 312 units right of and
// below the opener, then moved fully onto the screen. Loading places the
// window after filling its controls, so the size placed is the size shown.
void SettingsWindowPlace(SettingsWindowView& view);

}  // namespace tavlo
