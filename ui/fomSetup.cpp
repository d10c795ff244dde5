/*
 * Builds the settings dialog's controls and layout in code and passes user actions to a
 * SetupController. Control runs in a loop: Wire sends clicks and edits to the controller, and the
 * controller answers through the private view methods. ControlsShow writes a complete
 * SetupControls into the widgets, and the *WindowShow methods open the further windows with this
 * one as owner. No setting is interpreted here; the dialog only carries ticks, option numbers and
 * text. Build has to run before Wire, which connects the widgets it creates.
 */
#include "ui/fomSetup.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/LimitedLineEdit.h"
#include "ui/WidgetBuild.h"
#include "ui/fomSetup2.h"
#include "ui/fomVersion.h"

namespace tavlo {

// Both hooks start empty and are shared by the whole program, so a change applies to windows
// already open as well. Calling an empty std::function throws, which is why the two methods using
// them test first.
SetupSubWindowShow SfxSetWindowOpen;
SetupSubWindowShow GaiSetWindowOpen;

// SettingsDialog is initialised before SettingsDialogView, which takes a reference to it.
// controller_ comes last and gets this window as its view while the widgets do not exist yet, so
// its constructor must not call ControlsShow.
fomSetup::fomSetup(QWidget* owner, clsComDlg& dialogs)
    : SettingsDialog(owner),
      SettingsDialogView(*this, owner),
      dialogs_(dialogs),
      controller_(*this) {
    Build();
    SetUp("fomSetup", QStringLiteral("Tavlo 動作設定"));
    Wire();
}

void fomSetup::Build() {
    // The controls are created without a parent. They become children of this window, and are
    // deleted with it, once their layouts are added to the outer layout at the end of Build; a
    // control left out of the layouts would get no owner that way.
    chkAutoMode = ObjectNamed(new QCheckBox(QStringLiteral("起動時にファイル指定で自動処理する")),
                              "chkAutoMode");
    chkBackupMode =
        ObjectNamed(new QCheckBox(QStringLiteral("出力ファイルが既に存在する場合は残しておく")),
                    "chkBackupMode");
    optBackupMode[0] =
        ObjectNamed(new QRadioButton(QStringLiteral("名前を *.bak に変更")), "optBackupMode_0");
    optBackupMode[1] =
        ObjectNamed(new QRadioButton(QStringLiteral("ゴミ箱に移動")), "optBackupMode_1");
    chkMotoDelete =
        ObjectNamed(new QCheckBox(QStringLiteral("変換元を削除する　（名前が違う場合のみ有効）")),
                    "chkMotoDelete");
    chkRsrcKeep = ObjectNamed(
        new QCheckBox(QStringLiteral("MacBinary のリソースフォークを ._ ファイルに残す")),
        "chkRsrcKeep");
    chkFileName = ObjectNamed(
        new QCheckBox(QStringLiteral("MacBinary で設定されたファイル名にする")), "chkFileName");
    cmdSuffix = ObjectNamed(new QPushButton(QStringLiteral("拡張子")), "cmdSuffix");
    chkSjisConv = ObjectNamed(new QCheckBox(QStringLiteral("JIS/EUCを認識する(シフトJISに変換)")),
                              "chkSjisConv");
    chkGaijiConv = ObjectNamed(new QCheckBox(QStringLiteral("外字を文字扱いする")), "chkGaijiConv");
    cmdGaijiSetup = ObjectNamed(new QPushButton(QStringLiteral("変換")), "cmdGaijiSetup");
    Label2 = ObjectNamed(new QLabel(QStringLiteral("テキスト変換時の1行の最大桁数：")), "Label2");
    txtLineSize = ObjectNamed(new LimitedLineEdit(kLineSizeMaxLength), "txtLineSize");
    Label1 = ObjectNamed(new QLabel(QStringLiteral("（0=制限無し）")), "Label1");
    cmdDSetup = ObjectNamed(new QPushButton(QStringLiteral("詳細設定")), "cmdDSetup");
    comVirsion = ObjectNamed(new QPushButton(QStringLiteral("バージョン")), "comVirsion");
    cmdExit = ObjectNamed(new QPushButton(QStringLiteral("戻る")), "cmdExit");
    cmdCancel = ObjectNamed(new QPushButton(QStringLiteral("キャンセル")), "cmdCancel");
    cmdExit->setDefault(true);

    // The two options are one group: exactly one is chosen.
    auto* backups = new QButtonGroup(this);
    backups->addButton(optBackupMode[0], 0);
    backups->addButton(optBackupMode[1], 1);
    Label2->setBuddy(txtLineSize);

    // Sizes follow the font, so nothing is cut off at any font size.
    const QFontMetrics m = fontMetrics();
    // Room for five digits plus 12 pixels for the frame. This is only the visible width; the
    // length limit is the one given to the constructor.
    txtLineSize->setFixedWidth(m.horizontalAdvance(QStringLiteral("00000")) + 12);
    // One minimum for the six buttons, taken from the キャンセル caption, makes them look alike. As it
    // is a minimum and not a fixed width, a longer caption can still widen its button.
    const int buttonWidth = m.horizontalAdvance(QStringLiteral("キャンセル")) + 24;
    for (QPushButton* b : {cmdSuffix, cmdGaijiSetup, cmdDSetup, comVirsion, cmdExit, cmdCancel})
        b->setMinimumWidth(buttonWidth);
    // About as wide as the first two characters of chkBackupMode's caption, so the two options
    // stand visibly below the box they belong to.
    const int indent = m.horizontalAdvance(QStringLiteral("出力")) + 4;

    auto* options = new QHBoxLayout;
    options->setContentsMargins(indent, 0, 0, 0);
    options->setSpacing(18);
    options->addWidget(optBackupMode[0]);
    options->addWidget(optBackupMode[1]);
    options->addStretch();

    auto* lineSize = new QHBoxLayout;
    lineSize->setSpacing(4);
    lineSize->addWidget(Label2);
    lineSize->addWidget(txtLineSize);
    lineSize->addWidget(Label1);
    lineSize->addStretch();

    // The boxes on the left; the buttons that belong to a box beside it.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(8);
    grid->addWidget(chkAutoMode, 0, 0);
    grid->addWidget(chkBackupMode, 1, 0);
    grid->addLayout(options, 2, 0);
    grid->addWidget(chkMotoDelete, 3, 0);
    grid->addWidget(chkRsrcKeep, 4, 0);
    grid->addWidget(chkFileName, 5, 0);
    grid->addWidget(cmdSuffix, 5, 1);
    grid->addWidget(chkSjisConv, 6, 0);
    grid->addWidget(chkGaijiConv, 7, 0);
    grid->addWidget(cmdGaijiSetup, 7, 1);
    // Spans both columns. Held in column 0 alone, this long row could widen it and push cmdSuffix
    // and cmdGaijiSetup to the right.
    grid->addLayout(lineSize, 8, 0, 1, 2);
    grid->setRowMinimumHeight(8, txtLineSize->sizeHint().height() + 6);

    auto* line = new QFrame;
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addWidget(cmdDSetup);
    buttons->addWidget(comVirsion);
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    buttons->addWidget(cmdCancel);

    // Passing this window installs the layout on it, so the grids and rows added below hand their
    // widgets over to the window.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(14, 12, 14, 10);
    outer->setSpacing(10);
    outer->addLayout(grid);
    outer->addWidget(line);
    outer->addLayout(buttons);

    // Each button follows the box it stands beside, so Tab goes from chkFileName to cmdSuffix and
    // only then down to chkSjisConv. A control added to the grid needs its place here too.
    TabOrderSet({chkAutoMode, chkBackupMode, optBackupMode[0], optBackupMode[1], chkMotoDelete,
                 chkRsrcKeep, chkFileName, cmdSuffix, chkSjisConv, chkGaijiConv, cmdGaijiSetup,
                 txtLineSize, cmdDSetup, comVirsion, cmdExit, cmdCancel});
}

// c refers to the member controller_, not to a local copy, so the lambdas that capture it remain
// valid after Wire returns, for as long as the window exists.
void fomSetup::Wire() {
    SetupController& c = controller_;
    // clicked, not toggled: a tick the window shows is no click. The
    // controller runs the same enable logic for the ticks it loads.
    connect(chkAutoMode, &QCheckBox::clicked, this, [&c](bool on) { c.chkAutoMode_Click(on); });
    connect(chkBackupMode, &QCheckBox::clicked, this, [&c](bool on) { c.chkBackupMode_Click(on); });
    // i is captured by value because the loop variable is gone when a click arrives. The number
    // passed on is the option's index, 0 or 1.
    for (int i : {0, 1})
        connect(optBackupMode[i], &QRadioButton::clicked, this,
                [&c, i] { c.optBackupMode_Click(i); });
    connect(chkMotoDelete, &QCheckBox::clicked, this, [&c](bool on) { c.chkMotoDelete_Click(on); });
    connect(chkRsrcKeep, &QCheckBox::clicked, this, [&c](bool on) { c.chkRsrcKeep_Click(on); });
    connect(chkFileName, &QCheckBox::clicked, this, [&c](bool on) { c.chkFileName_Click(on); });
    connect(chkSjisConv, &QCheckBox::clicked, this, [&c](bool on) { c.chkSjisConv_Click(on); });
    connect(chkGaijiConv, &QCheckBox::clicked, this, [&c](bool on) { c.chkGaijiConv_Click(on); });
    // Each edit is reported at once, so the controller sees unfinished input: typing 80 into the
    // empty field gives "8" and then "80", and clearing it gives an empty string.
    connect(txtLineSize, &QLineEdit::textChanged, this,
            [&c](const QString& text) { c.txtLineSize_Change(text.toStdString()); });
    connect(cmdDSetup, &QPushButton::clicked, this, [&c] { c.cmdDSetup_Click(); });
    connect(comVirsion, &QPushButton::clicked, this, [&c] { c.comVirsion_Click(); });
    connect(cmdSuffix, &QPushButton::clicked, this, [&c] { c.cmdSuffix_Click(); });
    connect(cmdGaijiSetup, &QPushButton::clicked, this, [&c] { c.cmdGaijiSetup_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [&c] { c.cmdExit_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [&c] { c.cmdCancel_Click(); });
}

void fomSetup::ControlsShow(const SetupControls& c) {
    chkAutoMode->setChecked(c.chkAutoMode);
    chkBackupMode->setChecked(c.chkBackupMode);
    // Any number other than 1 selects option 0, so 2 or -1 cannot index outside the array. Ticking
    // one option is enough, since the group clears the other.
    optBackupMode[c.optBackupMode == 1 ? 1 : 0]->setChecked(true);
    // Enabling is separate from the choice: greyed options still show which one is selected.
    for (QRadioButton* o : optBackupMode) o->setEnabled(c.optBackupModeEnabled);
    chkMotoDelete->setChecked(c.chkMotoDelete);
    chkRsrcKeep->setChecked(c.chkRsrcKeep);
    chkFileName->setChecked(c.chkFileName);
    cmdSuffix->setEnabled(c.cmdSuffixEnabled);
    chkSjisConv->setChecked(c.chkSjisConv);
    chkGaijiConv->setChecked(c.chkGaijiConv);
    cmdGaijiSetup->setEnabled(c.cmdGaijiSetupEnabled);
    const QString lineSize = QString::fromStdString(c.txtLineSize);
    // Equal text is left alone, so that showing the state while the user is typing in this field
    // does not disturb the caret or the selection.
    if (txtLineSize->text() != lineSize) txtLineSize->TextShow(lineSize);
    layout()->activate();  // the size placed is the size shown
}

// With the whole text selected, the next key typed replaces the old number instead of adding to
// it.
void fomSetup::LineSizeFocusShow() {
    txtLineSize->setFocus(Qt::OtherFocusReason);
    txtLineSize->selectAll();
}

// Does not return until the detail window has closed, so the controller's call waits for it.
void fomSetup::Setup2WindowShow() {
    fomSetup2Show(this);
}

void fomSetup::VersionWindowShow() {
    fomVersionShow(this);
}

// dialogs_ is only a reference handed on from the constructor; the object must outlive this
// window. With no hook set, the request ends here without a message.
void fomSetup::SfxSetWindowShow() {
    if (SfxSetWindowOpen) SfxSetWindowOpen(this, dialogs_);
}

void fomSetup::GaiSetWindowShow() {
    if (GaiSetWindowOpen) GaiSetWindowOpen(this, dialogs_);
}

// Each call builds a new window, so no control state is carried over from an earlier one. exec()
// blocks, which lets the window live on the stack.
void fomSetupShow(QWidget* owner, clsComDlg& dialogs) {
    fomSetup window(owner, dialogs);
    window.exec();
}

}  // namespace tavlo
