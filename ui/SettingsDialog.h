#pragma once
// What the settings windows' Qt views share: a fixed-size modal dialog
// loaded by its controller when first shown, Esc and the close box going to
// the controller, message boxes over it, its placement in 1/1440 inch beside
// the window that opened it, and closing when the controller says so. A
// window derives from SettingsDialog and, privately, from
// SettingsDialogView<ItsView>, which implements the shared part of the view:
//
//     class fomVersion : public SettingsDialog, private SettingsDialogView<VersionView> {...};
//     fomVersion::fomVersion(QWidget* owner)
//         : SettingsDialog(owner), SettingsDialogView(*this, owner), controller_(*this) {
//         ...build the controls...
//         SetUp("fomVersion", QStringLiteral("Tavlo バージョン情報"));
//     }
#include <QDialog>
#include <QPointer>

#include "platform/MsgBox.h"
#include "platform/WindowPlace.h"
#include "ui/MsgBoxShow.h"
#include "ui/WidgetPlacement.h"

namespace tavlo {

// The frame of `window` in 1/1440 inch; all zero without a window.
TwipRect SettingsOwnerRect(QWidget* window);
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SettingsDialog(QWidget* owner) : QDialog(owner) {}
    // Esc and the close box.
    void reject() override { CloseRequested(); }

protected:
    // The controller's Form_Load, run once as the window is first shown;
    // it places the window, which keeps QDialog from centring it.
    virtual void Load() = 0;
    // The controller's handler of Esc and the close box.
    virtual void CloseRequested() = 0;
    // Object name, title and flags; the layout built so far fixes the size.
    void SetUp(const char* name, const QString& title);
    void showEvent(QShowEvent* e) override;

private:
    bool loaded_ = false;
};

template <class View>
class SettingsDialogView : public View {
public:
    SettingsDialogView(QDialog& dialog, QWidget* owner) : dialog_(dialog), owner_(owner) {}

    MsgAnswer MsgBoxShow(const MsgBoxRequest& box) override {
        return MsgBoxRequestShow(&dialog_, box);
    }
    int32_t WindowLeft() const override { return Place().WindowLeft(); }
    int32_t WindowTop() const override { return Place().WindowTop(); }
    int32_t WindowWidth() const override { return Place().WindowWidth(); }
    int32_t WindowHeight() const override { return Place().WindowHeight(); }
    void WindowMove(int32_t left, int32_t top) override { Place().WindowMove(left, top); }
    int32_t ScreenWidth() const override { return Place().ScreenWidth(); }
    int32_t ScreenHeight() const override { return Place().ScreenHeight(); }
    TwipRect OwnerRect() const override { return SettingsOwnerRect(owner_); }
    void Close(bool accepted) override {
        dialog_.done(accepted ? QDialog::Accepted : QDialog::Rejected);
    }

private:
    WidgetPlacement Place() const { return WidgetPlacement(dialog_); }

    QDialog& dialog_;
    QPointer<QWidget> owner_;
};

}  // namespace tavlo
