#pragma once
// What the main window's controller asks of a window: show values, report
// the window's geometry, run the window's modal services. The Qt window and
// the headless view implement it. A view keeps no state of its own that the
// controller reads back: every user action reaches the controller as one of
// its handlers, with the values it carries.
//
// Nothing here may call back into the controller: showing a field's text
// raises no change event (the controller has already run what the change
// needs), and Close() closes without asking (the controller has decided).
#include <cstdint>
#include <string>

#include "jobs/MainState.h"
#include "platform/Help.h"
#include "platform/MsgBox.h"
#include "settings/SettingStore.h"

namespace tavlo {

class MainView : public MsgBoxView, public HelpViewer, public WindowPlacement {
public:
    // Controls. Field texts come with every path in its native form; carets
    // are 0-based positions in the shown text, counted in characters
    // (Unicode code points, not UTF-16 units).
    virtual void FieldTextShow(FieldId field, const std::string& text) = 0;
    virtual void FieldCaretShow(FieldId field, int caret) = 0;
    virtual void CheckValueShow(CheckId check, bool ticked) = 0;
    virtual void EnabledShow(MainControl control, bool enabled) = 0;
    virtual void FocusShow(MainControl control) = 0;
    virtual void InfoLineShow(const std::string& text) = 0;  // lblInfo
    virtual void InfoLineVisibleShow(bool visible) = 0;
    virtual void InfoCaptionShow(const std::string& text) = 0;  // lblInfolbl

    // The progress display: frame picCnvMeta, bar picCnvSub, labels
    // lblCnvSub and lblCnvSub2 (the latter repainted at once).
    virtual void ProgressVisibleShow(bool visible) = 0;
    virtual int ProgressFrameWidth() const = 0;  // inner width of picCnvMeta
    virtual void ProgressBarShow(int width) = 0;
    virtual void ProgressTextShow(const std::string& text) = 0;
    virtual void ProgressText2Show(const std::string& text) = 0;

    virtual void BusyPointerShow(bool busy) = 0;  // hourglass or normal pointer

    // The window: a handle unique among running programs, letting pending
    // events be processed, the beep, and closing for good.
    virtual int64_t WindowHandle() const = 0;
    virtual void DoEvents() = 0;
    virtual void Beep() = 0;
    virtual void Close() = 0;

    // The other windows, each modal; they return when closed.
    virtual void SettingsWindowShow() = 0;  // fomSetup
    // fomReport's View: the report text, the name proposed for saving it and
    // the window's caption.
    virtual void ReportWindowShow(const std::string& text, const std::string& fileName,
                                  const std::string& caption) = 0;

    // Also: MsgBoxShow (message boxes), HelpOpen (the help viewer), and the
    // window placement the settings store loads and saves.
};

}  // namespace tavlo
