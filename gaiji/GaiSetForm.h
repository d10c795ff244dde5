#pragma once
// The gaiji settings window fomGaiSet without its widgets: the option that
// converts gaiji through the definition file (ConvGaijiTable) and the path of
// that file (GaijiTable). "戻る" stores both and reloads the gaiji table, also
// when the option is off; "キャンセル" changes nothing.
//
// The path field shows the path in its native form and the form keeps it in
// the program's form, as the main window's fields do. A view shows what the
// form decides and forwards each user action to one handler.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ComDlg.h"
#include "settings/SettingsWindow.h"

namespace tavlo {

// The controls that follow the option.
enum class GaiSetControl { txtGaijiTable, cmdGaijiTable };

// The flags of the definition file's open dialog, those of the main window's
// input field: long names, explorer style, the file must exist, several files,
// no read-only box.
constexpr int32_t kGaijiDialogFlags = 2626052;
inline constexpr const char* kGaijiDialogTitle = "定義ﾌｧｲﾙの選択";

// What the form asks of its window, which opens beside the settings window
// as the settings windows do (it shows no message of its own).
class GaiSetView : public SettingsWindowView {
public:
    // The window's handle, the owner of the dialogs it opens.
    virtual int64_t WindowHandle() const = 0;
    virtual void CheckShow(bool ticked) = 0;  // chkGaijiConv
    virtual void EnabledShow(GaiSetControl control, bool enabled) = 0;
    // txtGaijiTable: the text, and the caret as a 0-based position counted in
    // characters (Unicode code points).
    virtual void PathTextShow(const std::string& shown) = 0;
    virtual void PathCaretShow(int caret) = 0;
};

// The window's state as plain data.
struct GaiSetState {
    bool Ticked = false;  // chkGaijiConv
    bool PathEnabled = false;
    std::string Path;       // in the program's form
    std::string PathShown;  // what txtGaijiTable shows
    int Caret = 0;
    bool Closed = false;
};

class GaiSetForm {
public:
    // `dialogs` is the program's one file-dialog object.
    GaiSetForm(GaiSetView& view, clsComDlg& dialogs) : view_(view), dialogs_(dialogs) {}

    // Places the window, ticks the option from ConvGaijiTable and shows
    // GaijiTable with the caret at its end.
    void Form_Load();
    // The user ticked or cleared the option.
    void chkGaijiConv_Click(bool ticked);
    // The user changed the path; `shown` is the field's text, `caret` where
    // its caret is.
    void txtGaijiTable_Change(const std::string& shown, int caret);
    // Files dropped on the path field (native paths): the first one wins.
    void txtGaijiTable_OLEDragDrop(const std::vector<std::string>& files);
    // "...": the open dialog, starting from the path shown.
    void cmdGaijiTable_Click();
    void cmdExit_Click();
    // "キャンセル", Esc and the close box.
    void cmdCancel_Click();

    const GaiSetState& State() const { return state_; }

private:
    void PathSet(const std::string& path);
    void PathChanged();
    void EnabledSet(bool enabled);
    void Unload(bool accepted);

    GaiSetView& view_;
    clsComDlg& dialogs_;
    GaiSetState state_;
};

}  // namespace tavlo
