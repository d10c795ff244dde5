#pragma once
// The main window's view on fomMain: it shows what the controller decides
// and hands every user action of fomMain to the controller's handler of the
// same name, with the values it carries (a field's text and caret, the
// dropped files, a tick). Nothing shown here comes back as a user action:
// fomMain raises its signals for the user's own editing and clicks only.
//
//     tavlo::fomMain form;
//     tavlo::QtMainView view(form);
//     tavlo::MainController controller(view, dialogs);
//     view.Bind(controller);
//
// Typing in the input field reaches the controller once the typing pauses:
// every change sets the window up, and a half-typed path is often a folder
// ("/", "/home/") whose set-up walks every file below it with the controls
// disabled. Any other action of the user first hands over the typing still
// pending, so every handler sees the field as it is; an edit of the output
// field or a click on a check box made during the pause then stands over
// what that typing's set-up proposed.
//
// Closing the window by any means asks the controller's Form_Unload; the
// first activation (or ActivateOnce) runs its Form_Activate. The other
// windows come in through hooks the program sets (MainWindowWiring.h).
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <string>

#include "jobs/MainView.h"
#include "ui/WidgetPlacement.h"

class QWidget;

namespace tavlo {

class MainController;
class fomMain;

class QtMainView : public QObject, public MainView {
    Q_OBJECT
public:
    explicit QtMainView(fomMain& form);
    ~QtMainView() override;

    // Connects fomMain's signals to the controller; once.
    void Bind(MainController& controller);
    // Runs the controller's Form_Activate the first time only: later
    // activations (after a message box, on coming back from another program)
    // happen while a started run may still be going.
    void ActivateOnce();
    bool Activated() const { return activated_; }
    // Hands typing in the input field that waits for a pause to the
    // controller now; true when there was some.
    bool TypingFlush();
    bool TypingPending() const { return typingPause_.isActive(); }
    // How long typing must pause before it reaches the controller.
    static constexpr int kTypingPauseMs = 400;

    // --- Hooks for the windows others build -------------------------------
    // The operation-settings window, modal over `owner`; unset: nothing opens.
    std::function<void(QWidget* owner)> SettingsWindowHook;
    // The report window's View: the report text, the name proposed for
    // saving it, the caption; unset: the text in a plain read-only dialog.
    std::function<void(QWidget* owner, const std::string& text, const std::string& fileName,
                       const std::string& caption)>
        ReportWindowHook;
    // The help viewer; unset: opening help fails with a message saying so.
    HelpViewer* HelpViewerHook = nullptr;

    // How often the controller has asked for the beep.
    int BeepCount() const { return beeps_; }

    // --- MainView ---------------------------------------------------------
    void FieldTextShow(FieldId field, const std::string& text) override;
    void FieldCaretShow(FieldId field, int caret) override;
    void CheckValueShow(CheckId check, bool ticked) override;
    void EnabledShow(MainControl control, bool enabled) override;
    void FocusShow(MainControl control) override;
    void InfoLineShow(const std::string& text) override;
    void InfoLineVisibleShow(bool visible) override;
    void InfoCaptionShow(const std::string& text) override;
    void ProgressVisibleShow(bool visible) override;
    int ProgressFrameWidth() const override;
    void ProgressBarShow(int width) override;
    void ProgressTextShow(const std::string& text) override;
    void ProgressText2Show(const std::string& text) override;
    void BusyPointerShow(bool busy) override;
    int64_t WindowHandle() const override { return handle_; }
    void DoEvents() override;
    void Beep() override;
    void Close() override;
    void SettingsWindowShow() override;
    void ReportWindowShow(const std::string& text, const std::string& fileName,
                          const std::string& caption) override;
    MsgAnswer MsgBoxShow(const MsgBoxRequest& box) override;
    std::string HelpOpen(int64_t owner, const std::string& file, int32_t context) override;

    int32_t WindowLeft() const override { return placement_.WindowLeft(); }
    int32_t WindowTop() const override { return placement_.WindowTop(); }
    int32_t WindowWidth() const override { return placement_.WindowWidth(); }
    int32_t WindowHeight() const override { return placement_.WindowHeight(); }
    void WindowMove(int32_t left, int32_t top) override { placement_.WindowMove(left, top); }
    int32_t ScreenWidth() const override { return placement_.ScreenWidth(); }
    int32_t ScreenHeight() const override { return placement_.ScreenHeight(); }

private:
    QWidget* WidgetOf(MainControl control) const;
    void InputChangeForward();

    fomMain& form_;
    WidgetPlacement placement_;
    MainController* controller_ = nullptr;
    int64_t handle_;
    bool activated_ = false;
    int beeps_ = 0;
    QTimer typingPause_;
    // The control that had the focus when the controls were disabled around
    // a survey or a run; it gets the focus back when it is enabled again,
    // so typing in a field goes on in that field.
    QPointer<QWidget> keptFocus_;
};

}  // namespace tavlo
