/*
 * Shows a small modal window with an icon, two lines of text and one button. The constructor lays
 * it out with empty labels; controller_ supplies their texts later through ControlsShow, and the
 * button's click goes back to controller_.
 */
#include "ui/fomVersion.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/WidgetBuild.h"

namespace tavlo {

fomVersion::fomVersion(QWidget* owner)
    : SettingsDialog(owner), SettingsDialogView(*this, owner), controller_(*this) {
    Image1 = ObjectNamed(new QLabel, "Image1");
    Image1->setPixmap(QIcon(QStringLiteral(":/tavlo/pictures/tavlo.svg")).pixmap(48, 48));
    Image1->setAlignment(Qt::AlignTop);
    Label1 = ObjectNamed(new QLabel, "Label1");
    Label2 = ObjectNamed(new QLabel, "Label2");
    cmdExit = ObjectNamed(new QPushButton(QStringLiteral("戻る")), "cmdExit");
    cmdExit->setDefault(true);
    // Sized by a longer caption than its own, plus 24 pixels: a caption 60 wide gives at least 84.
    cmdExit->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("キャンセル")) + 24);
    QFont title = Label1->font();
    title.setBold(true);
    Label1->setFont(title);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    texts->addWidget(Label1);
    texts->addWidget(Label2);
    texts->addStretch();

    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(Image1);
    top->addLayout(texts);
    top->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdExit);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 14, 14, 10);
    outer->setSpacing(12);
    outer->addLayout(top);
    outer->addLayout(buttons);
    SetUp("fomVersion", QStringLiteral("Tavlo バージョン情報"));
    // Of the 150 pixels, the icon takes 48, the gap beside it 16 and the side margins 30, which
    // leaves 56 spare.
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Tavlo for 32bit-Windows")) +
                    150);

    connect(cmdExit, &QPushButton::clicked, this, [this] { controller_.cmdExit_Click(); });
}

// The layout is recomputed last, because the new texts change the size the labels need.
void fomVersion::ControlsShow(const VersionControls& c) {
    Label1->setText(QString::fromStdString(c.Label1));
    Label2->setText(QString::fromStdString(c.Label2));
    layout()->activate();  // the size placed is the size shown
}

void fomVersionShow(QWidget* owner) {
    // Lives on the stack, so it is destroyed as soon as exec() has returned and this function
    // ends.
    fomVersion window(owner);
    window.exec();
}

}  // namespace tavlo
