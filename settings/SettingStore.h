#pragma once
// Moves the Setting record between memory and the per-user settings store
// (QSettings, INI format, application "Tavlo", group "Setting"; the file
// lives under XDG_CONFIG_HOME).
#include <cstdint>
#include <string>

namespace tavlo {

// The main window's position and size and the screen size, all in units of
// 1/1440 inch, as loading and saving need them. The headless form keeps them
// in memory; the Qt window reports its real geometry.
class WindowPlacement {
public:
    virtual ~WindowPlacement() = default;
    virtual int32_t WindowLeft() const = 0;
    virtual int32_t WindowTop() const = 0;
    virtual int32_t WindowWidth() const = 0;
    virtual int32_t WindowHeight() const = 0;
    virtual void WindowMove(int32_t left, int32_t top) = 0;
    virtual int32_t ScreenWidth() const = 0;
    virtual int32_t ScreenHeight() const = 0;
};

// Fills Setting from the store and places the window. Returns true when the
// store held settings before (false on a first start, which saves at once).
bool SettingLoad(WindowPlacement& window);
void SettingUpgrade();
// Returns "" when the store took everything, otherwise the message that says
// the settings could not be stored (naming the store's file), for the caller
// to show.
std::string SettingSave(const WindowPlacement& window);

// While the store is not writable, SettingSave (also the first start's save
// inside SettingLoad) writes nothing. The program always writes; a run of the
// command-line converter writes only when asked to save.
void SettingStoreWritableSet(bool writable);

// The Version text that was stored when SettingLoad ran ("" on a first start).
// Start-up compares it with ProgramVersion to decide on the help index.
const std::string& SettingStoredVersion();

}  // namespace tavlo
