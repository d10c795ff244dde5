#pragma once
// The extension list and edit windows without a screen, as the tests drive
// them: they record what the forms show and answer message boxes from one
// queue (MsgBoxRecorder). The list view runs the edit window's form over a
// headless edit view, pressing "戻る" with each queued set of typed values
// in turn and then "キャンセル" when the window is still open.
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "platform/MsgBox.h"
#include "settings/HeadlessSettingsWindow.h"
#include "suffix/SfxEditForm.h"
#include "suffix/SfxSetForm.h"

namespace tavlo {

// What a user does in one edit window: the texts in the fields at each
// press of "戻る". With none, the window is cancelled at once.
struct SfxEditScript {
    std::vector<SuffixEntry> presses;
};

class HeadlessSfxEditView : public HeadlessSettingsWindow<SfxEditView> {
public:
    explicit HeadlessSfxEditView(MsgBoxRecorder& boxes) : boxes_(boxes) {
        Frame = {0, 0, 5400, 3600};
    }

    // The boxes go to the given queue, the list window's, not to Boxes.
    MsgAnswer MsgBoxShow(const MsgBoxRequest& box) override { return boxes_.Answer(box); }
    void CaptionShow(const std::string& caption) override { Caption = caption; }
    void FieldsShow(const SuffixEntry& values) override { Fields = values; }
    void FocusShow(SfxEditField field) override { Focus = field; }

    std::string Caption;
    SuffixEntry Fields;
    SfxEditField Focus = SfxEditField::txtSuffix;

private:
    MsgBoxRecorder& boxes_;
};

// The frame and the inside are the same here.
class HeadlessSfxSetView : public HeadlessSettingsWindow<SfxSetView> {
public:
    struct EditCall {
        int16_t mode;
        SuffixEntry given;    // the values EditSfx was called with
        std::string caption;  // the edit window's caption
        SuffixEntry shown;    // what its fields showed
        TwipRect frame;       // where it was placed
        int16_t result;
    };

    void ListClearShow() override;
    void ListAddShow(const std::string& line, int itemData) override;
    void ListLineShow(int index, const std::string& line, int itemData) override;
    void ListSelectShow(int index) override { Selected = index; }
    void EnabledShow(SfxSetButton b, bool enabled) override;
    void NumShow(const std::string& text) override { Num = text; }
    void AutoSfxShow(bool chosen) override { AutoSfx = chosen; }
    int32_t DesignWidth() const override { return 7500; }
    int32_t DesignHeight() const override { return 5400; }
    void MinimumSizeShow(int32_t width, int32_t height) override;
    int32_t ClientWidth() const override { return Frame.width; }
    int32_t ClientHeight() const override { return Frame.height; }
    void ClientSizeShow(int32_t width, int32_t height) override;
    void NormalShow() override;
    int16_t EditSfx(int16_t mode, SuffixEntry& values) override;

    // What the window manager does: the frame becomes the screen, or a small
    // button; NormalShow brings the frame back.
    void Maximise();
    void Minimise();

    bool EnabledShown(SfxSetButton b) const { return enabled_[static_cast<size_t>(b)]; }
    // The item data shown, which must be each line's position.
    const std::vector<int>& ItemData() const { return itemData_; }

    TwipRect Minimum;  // width and height only
    bool Minimised = false, Maximised = false;
    std::vector<std::string> Lines;
    int Selected = -1;
    std::string Num;
    bool AutoSfx = false;
    std::deque<SfxEditScript> Edits;  // one per EditSfx call
    std::vector<EditCall> EditCalls;

private:
    std::array<bool, kSfxSetButtonCount> enabled_{true, true, true, true, true, true};
    std::vector<int> itemData_;
    TwipRect normal_;
};

}  // namespace tavlo
