#pragma once
// The extension list window "拡張子の設定", modal over the settings window.
// Its logic is SfxSetForm (suffix/SfxSetForm.h); this binds the widgets to it.
// The settings window's "拡張子" button opens it with
//
//     tavlo::fomSfxSetShow(this);
//
// which returns when the window has closed ("戻る" has then put the edited
// table in force). The window can be resized down to its designed size; its
// size is kept in SfxSetWidth / SfxSetHeight for the next opening.
#include <QDialog>

#include "suffix/SfxSetForm.h"
#include "ui/SettingsDialog.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace tavlo {

class fomSfxSet : public SettingsDialog, private SettingsDialogView<SfxSetView> {
    Q_OBJECT
public:
    explicit fomSfxSet(QWidget* owner = nullptr);

    QLabel* Label1;  // the column header
    QListWidget* lstSuffix;
    QWidget* frmRightPanel;
    QPushButton* cmdAppend;
    QPushButton* cmdUpdate;
    QPushButton* cmdDelete;
    QPushButton* cmdUp;
    QPushButton* cmdDown;
    QPushButton* cmdSort;
    QWidget* frmBottomPanel;
    QGroupBox* Frame1;
    QRadioButton* optAutoSfx;     // "(クリエーター).タイプ"
    QRadioButton* optAutoSfxOff;  // "追加しない"
    QLabel* Label2;
    QLabel* lblNum;
    QPushButton* cmdInit;
    QPushButton* cmdExit;
    QPushButton* cmdCancel;

    // The logic; its Form_Load runs as the window is first shown.
    SfxSetForm& Form() { return form_; }
    // The size the window was designed at, in pixels: its smallest size.
    QSize DesignSize() const { return design_; }

protected:
    // Enter and Delete in the list.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Load() override { form_.Form_Load(); }
    void CloseRequested() override { form_.cmdCancel_Click(); }
    void Build();
    void Wire();
    QPushButton* ButtonOf(SfxSetButton button) const;
    int SelectedRow() const;
    QSize NormalSize() const;

    // SfxSetView
    void ListClearShow() override;
    void ListAddShow(const std::string& line, int itemData) override;
    void ListLineShow(int index, const std::string& line, int itemData) override;
    void ListSelectShow(int index) override;
    void EnabledShow(SfxSetButton button, bool enabled) override;
    void NumShow(const std::string& text) override;
    void AutoSfxShow(bool chosen) override;
    int32_t DesignWidth() const override;
    int32_t DesignHeight() const override;
    void MinimumSizeShow(int32_t width, int32_t height) override;
    int32_t ClientWidth() const override;
    int32_t ClientHeight() const override;
    void ClientSizeShow(int32_t width, int32_t height) override;
    void NormalShow() override;
    int16_t EditSfx(int16_t mode, SuffixEntry& values) override;

    SfxSetForm form_;
    QSize design_;
    QSize restoring_;  // the normal size while a maximised window is restored
};

// Shows the window modally over `owner` (the settings window) and returns
// when it has closed.
void fomSfxSetShow(QWidget* owner);

}  // namespace tavlo
