#pragma once
// The extension list window fomSfxSet without its widgets. It edits a working
// copy of the table in force: add, change, delete, move, sort and reset,
// and the no-match option FileAutoSfx. "戻る" puts the copy in force and
// marks the table for saving at exit (also when nothing was edited);
// "キャンセル" discards it. Every way of closing stores the window's size.
//
// A view shows what the form decides and forwards each user action to one
// handler, with the values it carries (the line clicked, the key pressed).
// Nothing a view shows comes back as an event.
#include <array>
#include <cstdint>
#include <string>

#include "settings/SettingsWindow.h"
#include "suffix/SuffixTable.h"

namespace tavlo {

// The buttons whose enabled state follows the list.
enum class SfxSetButton { cmdAppend, cmdUpdate, cmdDelete, cmdUp, cmdDown, cmdSort };
constexpr int kSfxSetButtonCount = 6;

// Key codes of the list's key-down event.
constexpr int kKeyReturn = 13;
constexpr int kKeyDelete = 46;

// What the form asks of its window, which opens beside the settings window
// as the settings windows do. WindowPlacement is the window frame; the sizes
// stored in the settings are those of the window's inside. All in 1/1440
// inch.
class SfxSetView : public SettingsWindowView {
public:
    // lstSuffix: lines with their item data, and the selected line (-1: none).
    virtual void ListClearShow() = 0;
    virtual void ListAddShow(const std::string& line, int itemData) = 0;
    virtual void ListLineShow(int index, const std::string& line, int itemData) = 0;
    virtual void ListSelectShow(int index) = 0;
    virtual void EnabledShow(SfxSetButton button, bool enabled) = 0;
    virtual void NumShow(const std::string& text) = 0;  // lblNum
    // Which option of "該当しない場合" is chosen: "(クリエーター).タイプ"
    // (true) or "追加しない".
    virtual void AutoSfxShow(bool chosen) = 0;

    // The size the window was designed at, its smallest size.
    virtual int32_t DesignWidth() const = 0;
    virtual int32_t DesignHeight() const = 0;
    virtual void MinimumSizeShow(int32_t width, int32_t height) = 0;
    virtual int32_t ClientWidth() const = 0;
    virtual int32_t ClientHeight() const = 0;
    virtual void ClientSizeShow(int32_t width, int32_t height) = 0;
    // Returns a minimised or maximised window to its normal state.
    virtual void NormalShow() = 0;

    // fomSfxEdit, modal over this window: 0 when the user accepted, and then
    // `values` holds the accepted values; -1 otherwise, `values` unchanged.
    virtual int16_t EditSfx(int16_t mode, SuffixEntry& values) = 0;
};

// The window's state as plain data.
struct SfxSetState {
    SuffixTable Work;  // the working copy
    int Selected = -1;
    bool AutoSfx = false;  // "(クリエーター).タイプ" chosen
    std::array<bool, kSfxSetButtonCount> Enabled{true, true, true, true, true, true};
    std::string Num;  // lblNum
    bool Closed = false;

    bool ButtonEnabled(SfxSetButton b) const { return Enabled[static_cast<size_t>(b)]; }
};

// One line of the list: the extension, type and creator in columns of 8
// code page 932 bytes, then the description.
std::string SuffixListLine(const SuffixEntry& entry);
// The question before an entry is deleted.
std::string SuffixDeleteQuestion(const SuffixEntry& entry);
inline constexpr const char* kSuffixSortQuestion =
    "拡張子の設定を最適な順番に並べ替えます。宜しいですか？";
inline constexpr const char* kSuffixInitQuestion =
    "拡張子の設定を初期状態に戻します。宜しいですか？";

class SfxSetForm {
public:
    explicit SfxSetForm(SfxSetView& view) : view_(view) {}

    // --- Event handlers ----------------------------------------------------
    // Places and sizes the window, chooses the option, fills the list from
    // the table in force.
    void Form_Load();
    void lstSuffix_Click(int index);  // the line now selected, -1 for none
    void lstSuffix_DblClick();
    void lstSuffix_KeyDown(int keyCode);
    void optAutoSfx_Click(bool chosen);  // either option; true: "(クリエーター).タイプ"
    void cmdAppend_Click();
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void cmdUp_Click();
    void cmdDown_Click();
    void cmdSort_Click();
    void cmdInit_Click();
    void cmdExit_Click();
    // "キャンセル", Esc and the close box.
    void cmdCancel_Click();

    // --- The list ------------------------------------------------------------
    // Refills the list from the working copy; for a position, selects the
    // last line with that entry's type and creator.
    void SuffixListSet(int position);
    // Rewrites one line from the working copy.
    void SuffixListRefresh(int position);
    // Enabled states and lblNum from the selection and the count.
    void ButtonSet();

    const SfxSetState& State() const { return state_; }

private:
    void Select(int index);
    void EnabledSet(SfxSetButton b, bool enabled);
    void Swap(int upper);
    // Form_QueryUnload: the window's normal size is stored, then it closes.
    void Unload(bool accepted);

    SfxSetView& view_;
    SfxSetState state_;
};

}  // namespace tavlo
