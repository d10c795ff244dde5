#pragma once
// The two routines that frame every run of the program: StartUp fills the
// Setting record, places the window and loads the extension and gaiji tables;
// ExitSave stores the settings and, when it was changed, the extension table.
#include <string>

namespace tavlo {

class MsgBoxView;
class WindowPlacement;

// Run once, after the help file name has been fixed (HelpFileInit) and before
// the command line is looked at. Also removes the temporary files that killed
// runs of this user left in TMP, except complete outputs whose name is
// empty: those are put there or kept, and the returned message (native
// paths; "" when none) says so, for the caller to show.
std::string StartUp(WindowPlacement& window);

// Run once when the window closes while no run is in progress. A failure to
// write "SfxTbl.txt" is shown in one of the window's message boxes (OK, no
// icon). Returns the message for settings that could not be stored ("" when
// they were), for the caller to show.
std::string ExitSave(MsgBoxView& boxes, const WindowPlacement& window);

}  // namespace tavlo
