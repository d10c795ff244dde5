/*
 * Runs a modal dialog that edits the four texts of one suffix entry. The caller's entry goes
 * through the constructor into form_, which holds the logic and drives the widgets by calling back
 * into CaptionShow, FieldsShow and FocusShow. A click on cmdExit hands the texts, gathered by
 * Typed(), to form_, and cmdCancel hands over nothing. Once exec() has returned, fomSfxEditShow
 * reads the result from form_ and copies the values back only if it is 0.
 */
#include "ui/fomSfxEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/LimitedLineEdit.h"
#include "ui/UiFonts.h"
#include "ui/WidgetBuild.h"

namespace tavlo {

namespace {

// A text field in the fixed-pitch font, `columns` half-width characters
// wide. Its limit binds typing and pasting only: a longer stored value is
// shown whole and goes back unchanged.
LimitedLineEdit* Field(const char* name, int maxLength, int columns) {
    auto* edit = ObjectNamed(new LimitedLineEdit(maxLength), name);
    edit->setFont(FixedFontGet());
    // The width follows the font: with a digit 8 pixels wide, 16 columns give 8 * 16 + 12 = 140
    // pixels, the 12 leaving room for the frame and margins.
    const int cell = edit->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    edit->setMinimumWidth(cell * columns + 12);
    return edit;
}

}  // namespace

// form_ receives *this while the widget pointers are still unset, so no view method may be called
// on the window until Build() has run.
fomSfxEdit::fomSfxEdit(QWidget* owner, int16_t mode, const SuffixEntry& values)
    : SettingsDialog(owner), SettingsDialogView(*this, owner), form_(*this, mode, values) {
    // Must come before the connects, which read the button pointers it sets.
    Build();
    SetUp("fomSfxEdit", QString());  // the caption follows the mode
    // The texts are read at the moment of the click; until then form_ learns nothing of what was
    // typed.
    connect(cmdExit, &QPushButton::clicked, this, [this] { form_.cmdExit_Click(Typed()); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { form_.cmdCancel_Click(); });
}

void fomSfxEdit::Build() {
    Frame1 = ObjectNamed(new QGroupBox(QStringLiteral("Windowsの設定")), "Frame1");
    lblSuffix = ObjectNamed(new QLabel(QStringLiteral("拡張子：")), "lblSuffix");
    txtSuffix = Field("txtSuffix", kSfxSuffixMaxLength, 16);
    lblNote1 =
        ObjectNamed(new QLabel(QStringLiteral("※ 空白の場合、拡張子は追加しません。")), "lblNote1");
    lblNote2 =
        ObjectNamed(new QLabel(QStringLiteral("Macintosh でのファイル名のままです。")), "lblNote2");
    // Indented by the width of the mark that starts lblNote1, so that the second line begins under
    // the first one's text.
    lblNote2->setIndent(lblNote1->fontMetrics().horizontalAdvance(QStringLiteral("※ ")));
    auto* windows = new QGridLayout(Frame1);
    windows->addWidget(lblSuffix, 0, 0);
    windows->addWidget(txtSuffix, 0, 1);
    windows->addWidget(lblNote1, 1, 0, 1, 2);
    windows->addWidget(lblNote2, 2, 0, 1, 2);
    // The empty row takes the spare height and keeps the rows above together at the top.
    windows->setRowStretch(3, 1);

    Frame2 = ObjectNamed(new QGroupBox(QStringLiteral("Macintoshの設定")), "Frame2");
    lblType = ObjectNamed(new QLabel(QStringLiteral("タイプ：")), "lblType");
    txtType = Field("txtType", kSfxTypeMaxLength, 10);
    lblCreater = ObjectNamed(new QLabel(QStringLiteral("クリエーター：")), "lblCreater");
    txtCreater = Field("txtCreater", kSfxTypeMaxLength, 10);
    auto* mac = new QGridLayout(Frame2);
    mac->addWidget(lblType, 0, 0);
    mac->addWidget(txtType, 0, 1);
    mac->addWidget(lblCreater, 1, 0);
    mac->addWidget(txtCreater, 1, 1);
    mac->setRowStretch(2, 1);

    lblDescription = ObjectNamed(new QLabel(QStringLiteral("説明：")), "lblDescription");
    txtDescription = Field("txtDescription", kSfxDescriptionMaxLength, 40);
    cmdExit = ObjectNamed(new QPushButton(QStringLiteral("戻る")), "cmdExit");
    cmdCancel = ObjectNamed(new QPushButton(QStringLiteral("キャンセル")), "cmdCancel");

    auto* frames = new QHBoxLayout;
    frames->addWidget(Frame1, 1);
    frames->addWidget(Frame2);
    auto* description = new QHBoxLayout;
    description->addWidget(lblDescription);
    description->addWidget(txtDescription, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    buttons->addWidget(cmdCancel);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 12, 12, 12);
    outer->setSpacing(10);
    // outer already belongs to the dialog, so adding the inner layouts makes the dialog the parent
    // of their widgets.
    outer->addLayout(frames);
    outer->addLayout(description);
    outer->addLayout(buttons);

    TabOrderSet({txtSuffix, txtType, txtCreater, txtDescription, cmdExit, cmdCancel});
    // Once the button is in the dialog, so that the dialog returns to it
    // whenever the focus leaves another button.
    cmdExit->setDefault(true);
}

// The order of the four texts is that of SuffixEntry's members; all are strings, so a swap would
// still compile.
SuffixEntry fomSfxEdit::Typed() const {
    return {txtSuffix->text().toStdString(), txtType->text().toStdString(),
            txtCreater->text().toStdString(), txtDescription->text().toStdString()};
}

void fomSfxEdit::CaptionShow(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
}

void fomSfxEdit::FieldsShow(const SuffixEntry& values) {
    txtSuffix->TextShow(QString::fromStdString(values.Suffix));
    txtType->TextShow(QString::fromStdString(values.Type));
    txtCreater->TextShow(QString::fromStdString(values.Creator));
    txtDescription->TextShow(QString::fromStdString(values.Description));
}

void fomSfxEdit::FocusShow(SfxEditField field) {
    QLineEdit* edit = FieldOf(field);
    edit->setFocus(Qt::OtherFocusReason);
    // With the whole text selected, the next key typed replaces it.
    edit->selectAll();
}

LimitedLineEdit* fomSfxEdit::FieldOf(SfxEditField field) const {
    // In the order of SfxEditField.
    LimitedLineEdit* const fields[] = {txtSuffix, txtType, txtCreater, txtDescription};
    // The enumerator is the index, so a change to SfxEditField must be made in the array too.
    return fields[static_cast<size_t>(field)];
}

int16_t fomSfxEditShow(QWidget* owner, int16_t mode, SuffixEntry& values) {
    fomSfxEdit w(owner, mode, values);
    w.exec();
    // On any other result the caller's entry stays as it was.
    if (w.Form().Result() == 0) values = w.Form().Values();
    return w.Form().Result();
}

}  // namespace tavlo
