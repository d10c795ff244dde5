#pragma once
// The application's help file and the help engine's index file next to it.
// The help file name is process-wide: the main window (or tavlo-cli) fixes it
// at start-up, before the start-up routine may clear the index.
#include <string>

namespace tavlo {

void HelpFileSet(const std::string& path);
const std::string& HelpFileGet();
// The help file of this program: the program's folder + "\Tavlo.HLP" when
// that file exists, otherwise the bare name "Tavlo.HLP".
void HelpFileInit();

// Deletes the index file ("GID" in place of "HLP") the help engine builds for
// the help file, so that it is built anew for a new help file. Only a help
// path with a folder part and the extension ".hlp" (any case) has one; every
// failure is ignored.
void HelpIndexClear();

}  // namespace tavlo
