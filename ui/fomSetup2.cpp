/*
 * Builds the detail-settings dialog and connects it to a Setup2Controller. Edits and clicks go out
 * through the connections made in Wire; the controller answers with ControlsShow, which puts a
 * complete Setup2Controls into the widgets, and with FieldFocusShow and FNCCharStartShow, which
 * steer the focus and the visible part of a field. Option buttons are identified by number in both
 * directions, so the array indexes and the numbers in the connections have to agree with what the
 * controller expects. Build must precede Wire.
 */
#include "ui/fomSetup2.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "ui/GapRadioButton.h"
#include "ui/LimitedLineEdit.h"
#include "ui/UiFonts.h"
#include "ui/WidgetBuild.h"

namespace tavlo {

// As the controller is constructed before Build has run, it may keep the view reference but must
// not use the view in its constructor.
fomSetup2::fomSetup2(QWidget* owner)
    : SettingsDialog(owner), SettingsDialogView(*this, owner), controller_(*this) {
    Build();
    SetUp("fomSetup2", QStringLiteral("Tavlo 詳細設定"));
    Wire();
}

void fomSetup2::Build() {
    Label3 = ObjectNamed(new QLabel(QStringLiteral("ファイルの調査サイズ：")), "Label3");
    txtChkSize = ObjectNamed(new LimitedLineEdit(kChkSizeMaxLength), "txtChkSize");
    Label4 = ObjectNamed(new QLabel(QStringLiteral("Byte  (0=制限無し)")), "Label4");
    Label1 = ObjectNamed(new QLabel(QStringLiteral("バイナリ含有許可：")), "Label1");
    txtBinRate = ObjectNamed(new LimitedLineEdit(kBinRateMaxLength), "txtBinRate");
    Label2 = ObjectNamed(new QLabel(QStringLiteral("％　以下はテキストファイル")), "Label2");
    chkConvMode =
        ObjectNamed(new QCheckBox(QStringLiteral("テキストファイルの場合は終端に EOF を付加する")),
                    "chkConvMode");
    chkSelDir = ObjectNamed(new QCheckBox(QStringLiteral("フォルダ選択を有効にする")), "chkSelDir");
    chkSubDir = ObjectNamed(new QCheckBox(QStringLiteral("サブフォルダも検索する")), "chkSubDir");
    Frame1 = ObjectNamed(new QGroupBox(QStringLiteral("ファイル名に使用できない文字の変換規則")),
                         "Frame1");
    // The run of blanks in the caption is the place where txtFNCChar is shown. Changing the
    // caption means checking that the field still falls into the gap.
    optFNChg_1 =
        ObjectNamed(new GapRadioButton(QStringLiteral("文字       に変換する")), "optFNChg_1");
    txtFNCChar = ObjectNamed(new LimitedLineEdit(kFNCCharMaxLength), "txtFNCChar");
    optFNChg_0 = ObjectNamed(new QRadioButton(QStringLiteral("全角に変換する")), "optFNChg_0");
    fraOutCode = ObjectNamed(new QGroupBox(QStringLiteral("出力コード")), "fraOutCode");
    // The position in this list is the option's number: it is the index in optOutCode, the value
    // sent to optOutCode_Click and the value ControlsShow reads. Reordering the captions would
    // change what each number means.
    const QString outCodes[] = {QStringLiteral("シフトJIS (CR LF)"), QStringLiteral("UTF-8 (LF)"),
                                QStringLiteral("UTF-8 (CR LF)"),
                                QStringLiteral("UTF-8 BOM付き (CR LF)")};
    for (int i = 0; i < 4; ++i) {
        // Gives optOutCode_0 to optOutCode_3. The temporary string behind c_str() lasts only to
        // the end of this statement, so ObjectNamed must not keep the pointer.
        optOutCode[i] =
            ObjectNamed(new QRadioButton(outCodes[i]), ("optOutCode_" + std::to_string(i)).c_str());
    }
    cmdExit = ObjectNamed(new QPushButton(QStringLiteral("戻る")), "cmdExit");
    cmdCancel = ObjectNamed(new QPushButton(QStringLiteral("キャンセル")), "cmdCancel");
    cmdExit->setDefault(true);
    Label3->setBuddy(txtChkSize);
    Label1->setBuddy(txtBinRate);

    // The replacement text is shown in the fixed-pitch font, and its field
    // stands in the blanks of the first option's caption.
    txtFNCChar->setFont(FixedFontGet());
    txtFNCChar->setAccessibleName(QStringLiteral("代用文字"));  // it has no label of its own
    // Measured with the field's own fixed-pitch font, so setFont has to come first. With digits 8
    // pixels wide this gives 6 * 8 + 10 = 58, and 66 is passed to GapWidgetSet. The field is added
    // to no layout in Build; optFNChg_1 is given charge of it instead.
    const int fieldWidth =
        QFontMetrics(txtFNCChar->font()).horizontalAdvance(QStringLiteral("000000")) + 10;
    optFNChg_1->GapWidgetSet(txtFNCChar, fieldWidth + 8);
    // Two separate groups, so choosing an output code never clears the choice of the conversion
    // rule.
    auto* group = new QButtonGroup(this);
    group->addButton(optFNChg_0, 0);
    group->addButton(optFNChg_1, 1);
    auto* outGroup = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) outGroup->addButton(optOutCode[i], i);

    const QFontMetrics m = fontMetrics();
    txtChkSize->setFixedWidth(m.horizontalAdvance(QStringLiteral("000000000")) + 12);
    txtBinRate->setFixedWidth(m.horizontalAdvance(QStringLiteral("0000")) + 12);
    const int buttonWidth = m.horizontalAdvance(QStringLiteral("キャンセル")) + 24;
    for (QPushButton* b : {cmdExit, cmdCancel}) b->setMinimumWidth(buttonWidth);

    // The two numbers, each label followed by its field and its unit.
    const int labelWidth = std::max(Label3->sizeHint().width(), Label1->sizeHint().width());
    // The returned row has no parent yet; adding it to the outer layout gives it its owner.
    const auto row = [labelWidth](QLabel* label, QLineEdit* field, QLabel* unit) {
        label->setMinimumWidth(labelWidth);
        auto* r = new QHBoxLayout;
        r->setSpacing(4);
        r->addWidget(label);
        r->addWidget(field);
        r->addWidget(unit);
        r->addStretch();
        return r;
    };

    auto* subDir = new QHBoxLayout;
    // Indents chkSubDir by two characters, to show that it depends on chkSelDir above it. Only the
    // left margin is set.
    subDir->setContentsMargins(m.horizontalAdvance(QStringLiteral("フォ")), 0, 0, 0);
    subDir->addWidget(chkSubDir);

    // Constructed with Frame1, the layout belongs to the group box, and the two options become
    // children of that box rather than of the window.
    auto* frame = new QVBoxLayout(Frame1);
    frame->setSpacing(6);
    frame->addWidget(optFNChg_1);
    frame->addWidget(optFNChg_0);

    // Shift-JIS and the UTF-8 codes side by side, two rows.
    auto* outFrame = new QGridLayout(fraOutCode);
    outFrame->setHorizontalSpacing(16);
    outFrame->setVerticalSpacing(6);
    // Fills row by row: 0 and 1 go to the first row, 2 and 3 to the second; for example, i = 2
    // gives row 1, column 0.
    for (int i = 0; i < 4; ++i) outFrame->addWidget(optOutCode[i], i / 2, i % 2);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    buttons->addWidget(cmdCancel);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(14, 12, 14, 10);
    outer->setSpacing(8);
    outer->addLayout(row(Label3, txtChkSize, Label4));
    outer->addLayout(row(Label1, txtBinRate, Label2));
    outer->addSpacing(4);
    outer->addWidget(chkConvMode);
    outer->addWidget(chkSelDir);
    outer->addLayout(subDir);
    outer->addSpacing(4);
    outer->addWidget(Frame1);
    outer->addWidget(fraOutCode);
    outer->addSpacing(4);
    outer->addLayout(buttons);

    // Follows the order on screen, where option 1 stands above option 0, with its text field
    // visited between the two.
    TabOrderSet({txtChkSize, txtBinRate, chkConvMode, chkSelDir, chkSubDir, optFNChg_1, txtFNCChar,
                 optFNChg_0, optOutCode[0], optOutCode[1], optOutCode[2], optOutCode[3], cmdExit,
                 cmdCancel});
}

// The lambdas reach controller_ itself through c, so they do not depend on this function's locals.
void fomSetup2::Wire() {
    Setup2Controller& c = controller_;
    connect(txtChkSize, &QLineEdit::textChanged, this,
            [&c](const QString& t) { c.txtChkSize_Change(t.toStdString()); });
    connect(txtBinRate, &QLineEdit::textChanged, this,
            [&c](const QString& t) { c.txtBinRate_Change(t.toStdString()); });
    // clicked, not toggled: a tick the window shows is no click. The
    // controller runs the same enable logic for the ticks it loads.
    connect(chkConvMode, &QCheckBox::clicked, this, [&c](bool on) { c.chkConvMode_Click(on); });
    connect(chkSelDir, &QCheckBox::clicked, this, [&c](bool on) { c.chkSelDir_Click(on); });
    connect(chkSubDir, &QCheckBox::clicked, this, [&c](bool on) { c.chkSubDir_Click(on); });
    // The argument is the option's number, not its place on screen: the upper button sends 1, the
    // lower one 0.
    connect(optFNChg_1, &QRadioButton::clicked, this, [&c] { c.optFNChg_Click(1); });
    connect(optFNChg_0, &QRadioButton::clicked, this, [&c] { c.optFNChg_Click(0); });
    for (int i = 0; i < 4; ++i) {
        // i has to be captured by value; a reference would outlive the loop variable.
        connect(optOutCode[i], &QRadioButton::clicked, this, [&c, i] { c.optOutCode_Click(i); });
    }
    connect(txtFNCChar, &QLineEdit::textChanged, this,
            [&c](const QString& t) { c.txtFNCChar_Change(t.toStdString()); });
    connect(cmdExit, &QPushButton::clicked, this, [&c] { c.cmdExit_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [&c] { c.cmdCancel_Click(); });
}

// Writes the state given and reads nothing back. For the conversion rule, 0 selects optFNChg_0 and
// any other number optFNChg_1.
void fomSetup2::ControlsShow(const Setup2Controls& c) {
    // Compares first, so that a field which already holds the text keeps its caret and selection,
    // for instance while the user is typing in it.
    const auto show = [](LimitedLineEdit* field, const std::string& text) {
        const QString t = QString::fromStdString(text);
        if (field->text() != t) field->TextShow(t);
    };
    show(txtChkSize, c.txtChkSize);
    show(txtBinRate, c.txtBinRate);
    chkConvMode->setChecked(c.chkConvMode);
    chkSelDir->setChecked(c.chkSelDir);
    chkSubDir->setChecked(c.chkSubDir);
    // The tick and the enabled state are set independently, so a greyed chkSubDir can still show
    // its tick.
    chkSubDir->setEnabled(c.chkSubDirEnabled);
    (c.optFNChg == 0 ? static_cast<QRadioButton*>(optFNChg_0) : optFNChg_1)->setChecked(true);
    show(txtFNCChar, c.txtFNCChar);
    // A number outside 0 to 3 is ignored: with 4, the option chosen before stays chosen, and in a
    // new window none is.
    if (c.optOutCode >= 0 && c.optOutCode <= 3) optOutCode[c.optOutCode]->setChecked(true);
    txtFNCChar->setEnabled(c.txtFNCCharEnabled);
    // The platform's window colour or button-face colour, in every state,
    // so a greyed field shows the button face with its text kept.
    const QPalette app = QApplication::palette();
    const QColor back = c.txtFNCCharBack == FieldBack::Window ? app.color(QPalette::Base)
                                                              : app.color(QPalette::Button);
    QPalette p = txtFNCChar->palette();
    // A palette keeps separate colours for each group. Setting only the active one would let the
    // background change when the window loses the focus or the field is disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, back);
    txtFNCChar->setPalette(p);
    layout()->activate();  // the size placed is the size shown
}

// Any value other than the first two falls to txtFNCChar, so a new Setup2Field needs a branch of
// its own here. Qt gives no focus to a disabled widget, so the field must be enabled beforehand.
void fomSetup2::FieldFocusShow(Setup2Field field) {
    LimitedLineEdit* edit = field == Setup2Field::txtChkSize   ? txtChkSize
                            : field == Setup2Field::txtBinRate ? txtBinRate
                                                               : txtFNCChar;
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

void fomSetup2::FNCCharStartShow() {
    // QLineEdit scrolls only as far as the caret needs when it paints: going
    // to the start and back, with a paint between, leaves the start in view
    // wherever the caret allows.
    const int caret = txtFNCChar->cursorPosition();
    txtFNCChar->setCursorPosition(0);
    // repaint() paints immediately. update() would only queue the paint until the caret is back,
    // for example at 5 again, and the scroll to the start would be lost. A hidden field has
    // nothing to paint, so the step is skipped.
    if (txtFNCChar->isVisible()) txtFNCChar->repaint();
    txtFNCChar->setCursorPosition(caret);
}

// Returns only when the window has closed, and the window is destroyed on the way out. The caller
// gets no result from it.
void fomSetup2Show(QWidget* owner) {
    fomSetup2 window(owner);
    window.exec();
}

}  // namespace tavlo
