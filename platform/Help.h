#pragma once
// The application's help file and the help engine's index file next to it.
// The help file name is process-wide: the main window (or tavlo-cli) fixes it
// at start-up, before the start-up routine may clear the index.
#include <cstdint>
#include <string>

namespace tavlo {

class MsgBoxView;

// The help viewer a window opens the help file in.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // Opens `file` (as a person on this host names it) at topic `context`,
    // owned by the window with handle `owner`. Returns "" when it is shown,
    // otherwise the description of what went wrong.
    virtual std::string HelpOpen(int64_t owner, const std::string& file, int32_t context) = 0;
};

// Shows the help file (the application's when `file` is empty) at a topic.
// No help file at all is told in an information box; a file the viewer
// cannot open, in a plain box with the viewer's description.
void HelpShow(MsgBoxView& boxes, HelpViewer& viewer, int64_t owner, const std::string& file,
              int32_t context);

void HelpFileSet(const std::string& path);
const std::string& HelpFileGet();
// The help file of this program: the program's folder + "\Tavlo.HLP" when
// that file exists, otherwise the bare name "Tavlo.HLP".
void HelpFileInit();

// The help document our viewer shows for a help file name as HelpShow hands
// it over (native): "<folder>/<stem>.hlp" (any letter case) is the HTML file
// "<folder>/<stem>.html" beside it; a bare name, the one the program uses
// when no help file lies beside it, means that file in the program's folder;
// any other name is the document itself.
std::string HelpDocumentPath(const std::string& helpFile);

// Deletes the index file ("GID" in place of "HLP") the help engine builds for
// the help file, so that it is built anew for a new help file. Only a help
// path with a folder part and the extension ".hlp" (any case) has one; every
// failure is ignored.
void HelpIndexClear();

}  // namespace tavlo
