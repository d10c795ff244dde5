#include "ui/fomSfxEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/MsgBoxQt.h"
#include "ui/UiFonts.h"
#include "ui/WidgetNamed.h"

namespace tavlo {

namespace {

// A text field in the fixed-pitch font, `columns` half-width characters wide.
QLineEdit* Field(const char* name, int maxLength, int columns) {
    auto* edit = Named(new QLineEdit, name);
    edit->setFont(FixedFontGet());
    edit->setMaxLength(maxLength);
    const int cell = edit->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    edit->setMinimumWidth(cell * columns + 12);
    return edit;
}

}  // namespace

fomSfxEdit::fomSfxEdit(QWidget* owner, int16_t mode, const SuffixEntry& values)
    : QDialog(owner), owner_(owner), form_(*this, mode, values) {
    setObjectName(QStringLiteral("fomSfxEdit"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    Build();
    connect(cmdExit, &QPushButton::clicked, this, [this] { form_.cmdExit_Click(Typed()); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { form_.cmdCancel_Click(); });
}

void fomSfxEdit::Build() {
    Frame1 = Named(new QGroupBox(QStringLiteral("Windowsの設定")), "Frame1");
    lblSuffix = Named(new QLabel(QStringLiteral("拡張子：")), "lblSuffix");
    txtSuffix = Field("txtSuffix", kSfxSuffixMaxLength, 16);
    lblNote1 =
        Named(new QLabel(QStringLiteral("※ 空白の場合、拡張子は追加しません。")), "lblNote1");
    lblNote2 =
        Named(new QLabel(QStringLiteral("Macintosh でのファイル名のままです。")), "lblNote2");
    lblNote2->setIndent(lblNote1->fontMetrics().horizontalAdvance(QStringLiteral("※ ")));
    auto* windows = new QGridLayout(Frame1);
    windows->addWidget(lblSuffix, 0, 0);
    windows->addWidget(txtSuffix, 0, 1);
    windows->addWidget(lblNote1, 1, 0, 1, 2);
    windows->addWidget(lblNote2, 2, 0, 1, 2);
    windows->setRowStretch(3, 1);

    Frame2 = Named(new QGroupBox(QStringLiteral("Macintoshの設定")), "Frame2");
    lblType = Named(new QLabel(QStringLiteral("タイプ：")), "lblType");
    txtType = Field("txtType", kSfxTypeMaxLength, 10);
    lblCreater = Named(new QLabel(QStringLiteral("クリエーター：")), "lblCreater");
    txtCreater = Field("txtCreater", kSfxTypeMaxLength, 10);
    auto* mac = new QGridLayout(Frame2);
    mac->addWidget(lblType, 0, 0);
    mac->addWidget(txtType, 0, 1);
    mac->addWidget(lblCreater, 1, 0);
    mac->addWidget(txtCreater, 1, 1);
    mac->setRowStretch(2, 1);

    lblDescription = Named(new QLabel(QStringLiteral("説明：")), "lblDescription");
    txtDescription = Field("txtDescription", kSfxDescriptionMaxLength, 40);
    cmdExit = Named(new QPushButton(QStringLiteral("戻る")), "cmdExit");
    cmdCancel = Named(new QPushButton(QStringLiteral("キャンセル")), "cmdCancel");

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
    outer->addLayout(frames);
    outer->addLayout(description);
    outer->addLayout(buttons);
    outer->setSizeConstraint(QLayout::SetFixedSize);

    QWidget* order[] = {txtSuffix, txtType, txtCreater, txtDescription, cmdExit, cmdCancel};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    // Once the button is in the dialog, so that the dialog returns to it
    // whenever the focus leaves another button.
    cmdExit->setDefault(true);
}

SuffixEntry fomSfxEdit::Typed() const {
    return {txtSuffix->text().toStdString(), txtType->text().toStdString(),
            txtCreater->text().toStdString(), txtDescription->text().toStdString()};
}

MsgAnswer fomSfxEdit::MsgBoxShow(const MsgBoxRequest& box) {
    return MsgBoxQtShow(this, box);
}

TwipRect fomSfxEdit::OwnerRect() const {
    return FrameTwips(owner_);
}

void fomSfxEdit::CaptionShow(const std::string& caption) {
    setWindowTitle(Qs(caption));
}

void fomSfxEdit::FieldsShow(const SuffixEntry& values) {
    txtSuffix->setText(Qs(values.Suffix));
    txtType->setText(Qs(values.Type));
    txtCreater->setText(Qs(values.Creator));
    txtDescription->setText(Qs(values.Description));
}

void fomSfxEdit::FocusShow(SfxEditField field) {
    QLineEdit* edit = FieldOf(field);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

void fomSfxEdit::Close() {
    done(form_.Result() == 0 ? QDialog::Accepted : QDialog::Rejected);
}

void fomSfxEdit::reject() {
    form_.cmdCancel_Click();
}

QLineEdit* fomSfxEdit::FieldOf(SfxEditField field) const {
    // In the order of SfxEditField.
    QLineEdit* const fields[] = {txtSuffix, txtType, txtCreater, txtDescription};
    return fields[static_cast<size_t>(field)];
}

int16_t fomSfxEditShow(QWidget* owner, int16_t mode, SuffixEntry& values) {
    fomSfxEdit w(owner, mode, values);
    w.adjustSize();  // the placement needs the window's size
    w.Form().Form_Load();
    w.exec();
    if (w.Form().Result() == 0) values = w.Form().Values();
    return w.Form().Result();
}

}  // namespace tavlo
