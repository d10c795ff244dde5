#pragma once
// The main window's widgets. The window logic drives it from outside:
//   - the controls are public, each named (and with the objectName) of its
//     control, for reading and setting texts, ticks, carets and enabled states;
//   - every user action is a signal named after its handler (comTavlo_Click,
//     txtInFile_OLEDragDrop with the dropped files' native paths, ...);
//   - closing by any means (close box, window manager, Alt+F4, close()) asks
//     UnloadHandler, which answers whether the window may close;
//     CloseForGood closes without asking, once the logic has decided;
//   - the progress display, the busy pointer, AllEnabled, DoEvents and Beep
//     are the services the conversion and the run use.
// Changes made through the controls' own setters emit no *_Change signal:
// only the user's editing does, so the logic decides itself when its change
// handler runs for a text it sets.
#include <QString>
#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace tavlo {

class FileDropLabel;
class FileDropLineEdit;
class ProgressFrame;

class fomMain : public QWidget {
    Q_OBJECT
public:
    explicit fomMain(QWidget* parent = nullptr);

    FileDropLabel* lblInFile;
    FileDropLineEdit* txtInFile;
    QPushButton* comInFile;
    FileDropLabel* lblOutFile;
    FileDropLineEdit* txtOutFile;
    QPushButton* comOutFile;
    QLabel* Label3;
    QCheckBox* chkTextCnv;
    QCheckBox* chkMBCut;
    FileDropLabel* lblInfolbl;
    FileDropLabel* lblInfo;
    ProgressFrame* picCnvMeta;
    QWidget* picCnvSub;
    QLabel* lblCnvSub;
    QLabel* lblCnvSub2;
    QPushButton* comTavlo;
    QPushButton* comVirsion;
    QPushButton* cmdInfo;
    QPushButton* cmdHelp;
    QPushButton* cmdExit;

    // Decides whether the window may close (Form_Unload); without one it may.
    std::function<bool()> UnloadHandler;
    // Closes the window without asking UnloadHandler.
    void CloseForGood();

    // The enabled state of txtInFile, comInFile, chkTextCnv, chkMBCut,
    // txtOutFile, comOutFile, comVirsion, cmdHelp, cmdInfo, comTavlo, cmdExit.
    void AllEnabled(bool enabled);

    // Progress display: the frame picCnvMeta shown in place of lblInfo (both
    // are switched separately), the bar's full width and its width in pixels,
    // the two percentage texts (lblCnvSub2 is repainted at once).
    void ProgressVisibleSet(bool visible);
    int ProgressFrameWidth() const;
    void ProgressBarWidthSet(int width);
    void ProgressTextSet(const QString& text);
    void ProgressText2Set(const QString& text);

    // The busy pointer over the whole window, the two fields included.
    void BusyPointerSet(bool busy);
    bool BusyPointer() const { return busy_; }

    // Lets pending events (repaints, moves, the close box) be processed on
    // this, the one user-interface thread.
    static void DoEvents();
    static void Beep();

signals:
    void txtInFile_Change();
    void txtOutFile_Change();
    // The user ticked or cleared a check box (a click or its access key).
    void chkTextCnv_Click(bool ticked);
    void chkMBCut_Click(bool ticked);
    // Files dropped on a field or its label, none when the drop carried no
    // local files. A disabled field takes no drop; its label always does.
    void txtInFile_OLEDragDrop(const QStringList& nativePaths);
    void txtOutFile_OLEDragDrop(const QStringList& nativePaths);
    void lblInFile_OLEDragDrop(const QStringList& nativePaths);
    void lblOutFile_OLEDragDrop(const QStringList& nativePaths);
    void comInFile_Click();
    void comOutFile_Click();
    void comTavlo_Click();
    void comVirsion_Click();
    void cmdInfo_Click();
    void cmdHelp_Click();
    void cmdExit_Click();
    void lblInfo_DblClick();
    void lblInfolbl_DblClick();
    // Each time the window has become the active window; emitted from the
    // event loop, after the activation is over, so a handler may run a
    // whole conversion.
    void Form_Activate();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    // Drops the user's input to the controls while a window the program
    // opened over this one is modal: the platform blocks a modal window's
    // others, but a window manager that hands this one the focus must not
    // let typing or a click through to the fields underneath.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Build();
    void Wire();

    bool busy_ = false;
    bool closingForGood_ = false;
};

}  // namespace tavlo
