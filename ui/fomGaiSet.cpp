/*
 * Lays out the dialog and carries traffic both ways between its widgets and form_. Wire sends
 * clicks, typed text and dropped files to form_'s handlers; the view overrides put the check mark,
 * enabled state, path text and caret back on the widgets. Build must come before Wire, which
 * connects the widgets it makes. What form_ shows through the view must not return to it as if the
 * user had entered it.
 */
#include "ui/fomGaiSet.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/FieldCaret.h"
#include "ui/FileDrop.h"
#include "ui/WidgetBuild.h"
#include "ui/WindowHandle.h"

namespace tavlo {

fomGaiSet::fomGaiSet(QWidget* owner, clsComDlg& dialogs)
    : SettingsDialog(owner), SettingsDialogView(*this, owner), form_(*this, dialogs) {
    Build();
    SetUp("fomGaiSet", QStringLiteral("外字の変換設定"));
    Wire();
}

void fomGaiSet::Build() {
    chkGaijiConv = ObjectNamed(
        new QCheckBox(QStringLiteral("変換定義ファイルの設定を元に変換する")), "chkGaijiConv");
    Label1 = ObjectNamed(new QLabel(QStringLiteral("変換定義ファイル：")), "Label1");
    txtGaijiTable = ObjectNamed(new FileDropLineEdit, "txtGaijiTable");
    txtGaijiTable->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 46);
    cmdGaijiTable = ObjectNamed(new QPushButton(QStringLiteral("...")), "cmdGaijiTable");
    const int rowHeight = txtGaijiTable->sizeHint().height();
    cmdGaijiTable->setFixedSize(rowHeight + 4, rowHeight);
    // Otherwise this button would become the default while it has the focus, and Enter would press
    // it instead of cmdExit.
    cmdGaijiTable->setAutoDefault(false);
    cmdExit = ObjectNamed(new QPushButton(QStringLiteral("戻る")), "cmdExit");
    cmdCancel = ObjectNamed(new QPushButton(QStringLiteral("キャンセル")), "cmdCancel");
    // Both start disabled; the option enables them.
    txtGaijiTable->setEnabled(false);
    cmdGaijiTable->setEnabled(false);

    auto* path = new QHBoxLayout;
    path->setSpacing(6);
    path->addWidget(Label1);
    path->addWidget(txtGaijiTable, 1);
    path->addWidget(cmdGaijiTable);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    buttons->addWidget(cmdCancel);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 12, 12, 12);
    outer->setSpacing(10);
    outer->addWidget(chkGaijiConv);
    outer->addLayout(path);
    outer->addLayout(buttons);

    TabOrderSet({chkGaijiConv, txtGaijiTable, cmdGaijiTable, cmdExit, cmdCancel});
    // Once the button is in the dialog, so that the dialog returns to it
    // whenever the focus leaves another button.
    cmdExit->setDefault(true);
}

void fomGaiSet::Wire() {
    connect(chkGaijiConv, &QCheckBox::toggled, this,
            [this](bool ticked) { form_.chkGaijiConv_Click(ticked); });
    // textEdited reports typing but not setText, so PathTextShow does not come back here. Qt
    // counts the cursor in UTF-16 units, of which some characters take two, hence the conversion
    // here and the reverse one in PathCaretShow.
    connect(txtGaijiTable, &QLineEdit::textEdited, this, [this](const QString& text) {
        form_.txtGaijiTable_Change(text.toStdString(),
                                   CaretCharactersGet(text, txtGaijiTable->cursorPosition()));
    });
    connect(txtGaijiTable, &FileDropLineEdit::filesDropped, this, [this](const QStringList& paths) {
        std::vector<std::string> files;
        for (const QString& p : paths) files.push_back(p.toStdString());
        form_.txtGaijiTable_OLEDragDrop(files);
    });
    connect(cmdGaijiTable, &QPushButton::clicked, this, [this] { form_.cmdGaijiTable_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { form_.cmdExit_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { form_.cmdCancel_Click(); });
}

int64_t fomGaiSet::WindowHandle() const {
    return WindowHandleGet(*this);
}

void fomGaiSet::CheckShow(bool ticked) {
    // toggled also fires on setChecked, so without the blocker showing the option would call
    // chkGaijiConv_Click.
    const QSignalBlocker quiet(chkGaijiConv);
    chkGaijiConv->setChecked(ticked);
}

void fomGaiSet::EnabledShow(GaiSetControl control, bool enabled) {
    // Any value other than txtGaijiTable means the button.
    QWidget* w = control == GaiSetControl::txtGaijiTable ? static_cast<QWidget*>(txtGaijiTable)
                                                         : cmdGaijiTable;
    w->setEnabled(enabled);
}

void fomGaiSet::PathTextShow(const std::string& shown) {
    // setText leaves the cursor at the end of the text, so a caret set before this call is lost;
    // PathCaretShow belongs after it.
    txtGaijiTable->setText(QString::fromStdString(shown));
}

void fomGaiSet::PathCaretShow(int caret) {
    txtGaijiTable->setCursorPosition(CaretUtf16Get(txtGaijiTable->text(), caret));
}

void fomGaiSetShow(QWidget* owner, clsComDlg& dialogs) {
    fomGaiSet w(owner, dialogs);
    // exec runs its own event loop until the dialog closes, so the window can live on the stack.
    w.exec();
}

}  // namespace tavlo
