/*
 * Shows the suffix table as a list with buttons to add, change, delete, move and sort its lines,
 * in a resizable modal window. Wire() passes user actions to form_, which keeps the logic and
 * answers through the view methods that fill the list, select a line, enable buttons and set
 * sizes. Those that change the list or the radio buttons block signals, so that form_ is not told
 * of its own changes as if the user had made them. Sizes are pixels in the widgets and are
 * converted on the way to and from form_.
 */
#include "ui/fomSfxSet.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/UiFonts.h"
#include "ui/WidgetBuild.h"
#include "ui/WidgetPlacement.h"
#include "ui/fomSfxEdit.h"

namespace tavlo {

namespace {

// The list at the designed size: the three columns and a description of
// about 36 half-width characters, and 14 lines.
constexpr int kDesignColumns = 64;
constexpr int kDesignLines = 14;

}  // namespace

fomSfxSet::fomSfxSet(QWidget* owner)
    : SettingsDialog(owner), SettingsDialogView(*this, owner), form_(*this) {
    setObjectName(QStringLiteral("fomSfxSet"));
    setWindowTitle(QStringLiteral("拡張子の設定"));
    setModal(true);
    // CustomizeWindowHint drops the default title bar, so each part wanted has to be named, the
    // minimise and maximise buttons among them.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    // Build() has to come first: Wire() connects the widgets it creates.
    Build();
    Wire();
}

void fomSfxSet::Build() {
    const QFont fixed = FixedFontGet();
    lstSuffix = ObjectNamed(new QListWidget, "lstSuffix");
    lstSuffix->setFont(fixed);
    lstSuffix->setSelectionMode(QAbstractItemView::SingleSelection);
    lstSuffix->setUniformItemSizes(true);
    // Lets eventFilter see Enter and Delete before the list does.
    lstSuffix->installEventFilter(this);
    const QFontMetrics fm(fixed);
    const int cell = fm.horizontalAdvance(QLatin1Char('0'));
    const int frame = lstSuffix->frameWidth();
    // With a digit 8 pixels wide, a frame of 1 and a scroll bar of 16, the width is 8 * 64 + 2 +
    // 16 = 530. Counting the scroll bar in keeps it from covering the columns once the list is
    // longer than the window.
    lstSuffix->setMinimumSize(
        cell * kDesignColumns + 2 * frame + style()->pixelMetric(QStyle::PM_ScrollBarExtent),
        fm.height() * kDesignLines + 2 * frame);

    // The header starts over the extension column: the list's text starts
    // after its frame and the item's margin, each line with a blank.
    Label1 =
        ObjectNamed(new QLabel(QStringLiteral("拡張子  タイプ  クリエーター 　説明")), "Label1");
    Label1->setFont(fixed);
    const int itemMargin =
        style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lstSuffix) + 1;
    // For example, a frame of 1, an item margin of 2 + 1 and a digit of 8 pixels indent the header
    // by 12.
    Label1->setIndent(frame + itemMargin + cell);

    frmRightPanel = ObjectNamed(new QWidget, "frmRightPanel");
    cmdAppend = ObjectNamed(new QPushButton(QStringLiteral("追加")), "cmdAppend");
    cmdUpdate = ObjectNamed(new QPushButton(QStringLiteral("変更")), "cmdUpdate");
    cmdDelete = ObjectNamed(new QPushButton(QStringLiteral("削除")), "cmdDelete");
    cmdUp = ObjectNamed(new QPushButton(QStringLiteral("↑")), "cmdUp");
    cmdDown = ObjectNamed(new QPushButton(QStringLiteral("↓")), "cmdDown");
    cmdSort = ObjectNamed(new QPushButton(QStringLiteral("ソート")), "cmdSort");
    cmdUp->setAccessibleName(QStringLiteral("上へ"));
    cmdDown->setAccessibleName(QStringLiteral("下へ"));
    auto* right = new QVBoxLayout(frmRightPanel);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(6);
    for (QPushButton* b : {cmdAppend, cmdUpdate, cmdDelete}) right->addWidget(b);
    right->addSpacing(12);
    right->addWidget(cmdUp);
    right->addWidget(cmdDown);
    right->addSpacing(12);
    right->addWidget(cmdSort);
    right->addStretch();
    frmRightPanel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    frmBottomPanel = ObjectNamed(new QWidget, "frmBottomPanel");
    Frame1 = ObjectNamed(new QGroupBox(QStringLiteral("該当しない場合")), "Frame1");
    optAutoSfx =
        ObjectNamed(new QRadioButton(QStringLiteral("(クリエーター).タイプ")), "optAutoSfx");
    optAutoSfxOff = ObjectNamed(new QRadioButton(QStringLiteral("追加しない")), "optAutoSfxOff");
    optAutoSfxOff->setChecked(true);
    auto* options = new QHBoxLayout(Frame1);
    // Both buttons become children of Frame1 here; radio buttons with the same parent exclude each
    // other, which Wire() and AutoSfxShow rely on.
    options->addWidget(optAutoSfx);
    options->addWidget(optAutoSfxOff);
    Label2 =
        ObjectNamed(new QLabel(QStringLiteral("上位の設定ほど優先順位が高いです。")), "Label2");
    lblNum = ObjectNamed(new QLabel(QStringLiteral("(0)")), "lblNum");
    lblNum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmdInit = ObjectNamed(new QPushButton(QStringLiteral("初期化")), "cmdInit");
    cmdExit = ObjectNamed(new QPushButton(QStringLiteral("戻る")), "cmdExit");
    cmdCancel = ObjectNamed(new QPushButton(QStringLiteral("キャンセル")), "cmdCancel");
    auto* bottom = new QGridLayout(frmBottomPanel);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setHorizontalSpacing(8);
    bottom->addWidget(Frame1, 0, 0, 2, 1);
    bottom->addWidget(Label2, 0, 1, 1, 2);
    bottom->addWidget(lblNum, 0, 3, 1, 2);
    bottom->addWidget(cmdInit, 1, 1);
    bottom->addWidget(cmdExit, 1, 3);
    bottom->addWidget(cmdCancel, 1, 4);
    // Only column 2 grows, so cmdInit stays by the frame while cmdExit and cmdCancel keep to the
    // right edge.
    bottom->setColumnStretch(2, 1);
    frmBottomPanel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    // The right panel's buttons share one width, as do the bottom ones.
    int width = 0;
    // The widest size hint decides, so no caption is cut: hints of 75, 80 and 96 make every button
    // 96 wide. This has to precede the layout's minimum size below, which includes these widths.
    for (QPushButton* b :
         {cmdAppend, cmdUpdate, cmdDelete, cmdUp, cmdDown, cmdSort, cmdInit, cmdExit, cmdCancel})
        width = std::max(width, b->sizeHint().width());
    for (QPushButton* b :
         {cmdAppend, cmdUpdate, cmdDelete, cmdUp, cmdDown, cmdSort, cmdInit, cmdExit, cmdCancel})
        b->setFixedWidth(width);

    // On resizing the list takes the room; the right panel keeps its width
    // at the right edge, the bottom panel spans the width at the bottom.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(lstSuffix, 1, 0);
    grid->addWidget(frmRightPanel, 1, 1);
    grid->addItem(new QSpacerItem(0, 6), 2, 0);
    grid->addWidget(frmBottomPanel, 3, 0, 1, 2);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
    // Brings the layout up to date, so that the minimum read next counts all the widgets. That
    // minimum becomes both the opening size and what DesignWidth and DesignHeight report.
    grid->activate();
    design_ = grid->totalMinimumSize();
    resize(design_);

    TabOrderSet({lstSuffix, cmdAppend, cmdUpdate, cmdDelete, cmdUp, cmdDown, cmdSort, optAutoSfx,
                 cmdInit, cmdExit, cmdCancel});
    // Once the button is in the dialog, so that the dialog returns to it
    // whenever the focus leaves another button.
    cmdExit->setDefault(true);
}

void fomSfxSet::Wire() {
    // Also fires when the selection is emptied; form_ then gets -1.
    connect(lstSuffix, &QListWidget::itemSelectionChanged, this,
            [this] { form_.lstSuffix_Click(SelectedRow()); });
    connect(lstSuffix, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem*) { form_.lstSuffix_DblClick(); });
    // One connection serves both radio buttons: choosing optAutoSfxOff unchecks optAutoSfx, which
    // reports false.
    connect(optAutoSfx, &QRadioButton::toggled, this,
            [this](bool chosen) { form_.optAutoSfx_Click(chosen); });
    const std::pair<QPushButton*, void (SfxSetForm::*)()> handlers[] = {
        {cmdAppend, &SfxSetForm::cmdAppend_Click}, {cmdUpdate, &SfxSetForm::cmdUpdate_Click},
        {cmdDelete, &SfxSetForm::cmdDelete_Click}, {cmdUp, &SfxSetForm::cmdUp_Click},
        {cmdDown, &SfxSetForm::cmdDown_Click},     {cmdSort, &SfxSetForm::cmdSort_Click},
        {cmdInit, &SfxSetForm::cmdInit_Click},     {cmdExit, &SfxSetForm::cmdExit_Click},
        {cmdCancel, &SfxSetForm::cmdCancel_Click},
    };
    // The handler is captured by value, since the table is gone when Wire() returns.
    for (const auto& [button, handler] : handlers)
        connect(button, &QPushButton::clicked, this, [this, handler] { (form_.*handler)(); });
}

// --- SfxSetView -------------------------------------------------------------

void fomSfxSet::ListClearShow() {
    // Only the list widget's own signals are held back; its model is a separate object and still
    // updates the display.
    const QSignalBlocker quiet(lstSuffix);
    lstSuffix->clear();
}

void fomSfxSet::ListAddShow(const std::string& line, int itemData) {
    const QSignalBlocker quiet(lstSuffix);
    auto* item = new QListWidgetItem(QString::fromStdString(line));
    // The number travels with the item, apart from the text shown.
    item->setData(Qt::UserRole, itemData);
    lstSuffix->addItem(item);
}

void fomSfxSet::ListLineShow(int index, const std::string& line, int itemData) {
    // item() gives null for an index outside the list, and the call then changes nothing.
    QListWidgetItem* item = lstSuffix->item(index);
    if (!item) return;
    const QSignalBlocker quiet(lstSuffix);
    item->setText(QString::fromStdString(line));
    item->setData(Qt::UserRole, itemData);
}

void fomSfxSet::ListSelectShow(int index) {
    const QSignalBlocker quiet(lstSuffix);
    // With 5 lines, 0 to 4 select a line, while -1 or 5 leaves none selected. The current item is
    // reset as well, because Qt keeps it apart from the selection.
    if (index < 0 || index >= lstSuffix->count()) {
        lstSuffix->clearSelection();
        lstSuffix->setCurrentItem(nullptr);
        return;
    }
    lstSuffix->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    lstSuffix->scrollToItem(lstSuffix->item(index));
}

void fomSfxSet::EnabledShow(SfxSetButton button, bool enabled) {
    ButtonOf(button)->setEnabled(enabled);
}

void fomSfxSet::NumShow(const std::string& text) {
    lblNum->setText(QString::fromStdString(text));
}

// The button to be chosen is always set to true, never the other to false: Qt does not let the
// checked button of an exclusive group be unchecked directly.
void fomSfxSet::AutoSfxShow(bool chosen) {
    const QSignalBlocker quiet(optAutoSfx);
    const QSignalBlocker quietOff(optAutoSfxOff);
    (chosen ? optAutoSfx : optAutoSfxOff)->setChecked(true);
}

int32_t fomSfxSet::DesignWidth() const {
    return ToTwips(*this, design_.width());
}

int32_t fomSfxSet::DesignHeight() const {
    return ToTwips(*this, design_.height());
}

void fomSfxSet::MinimumSizeShow(int32_t width, int32_t height) {
    setMinimumSize(ToPixels(*this, width), ToPixels(*this, height));
}

// Taken from NormalSize(), so a restore still under way does not yield the maximised size.
int32_t fomSfxSet::ClientWidth() const {
    return ToTwips(*this, NormalSize().width());
}

int32_t fomSfxSet::ClientHeight() const {
    return ToTwips(*this, NormalSize().height());
}

void fomSfxSet::ClientSizeShow(int32_t width, int32_t height) {
    // A size stored on a larger screen would put the buttons out of reach.
    resize(WindowSizeFit(*this, QSize(ToPixels(*this, width), ToPixels(*this, height))));
}

void fomSfxSet::NormalShow() {
    // A window already in its normal state must not set restoring_: no resize need follow to clear
    // it, and NormalSize() would go on giving the old size.
    if (!isMinimized() && !isMaximized()) return;
    // The window system restores the geometry later; until then the size
    // is the one it had before.
    restoring_ = normalGeometry().size();
    // Comes after restoring_ is set, since the resize event that clears it may arrive during this
    // call.
    showNormal();
}

// A default QSize is invalid, which stands for no restore under way.
QSize fomSfxSet::NormalSize() const {
    return restoring_.isValid() ? restoring_ : size();
}

void fomSfxSet::resizeEvent(QResizeEvent* e) {
    // The first resize in the normal state ends the restore, and size() counts again. Resizes
    // while still minimised or maximised leave the remembered size alone.
    if (!isMinimized() && !isMaximized()) restoring_ = QSize();
    QDialog::resizeEvent(e);
}

// Blocks until the edit window closes; values has changed only if 0 comes back.
int16_t fomSfxSet::EditSfx(int16_t mode, SuffixEntry& values) {
    return fomSfxEditShow(this, mode, values);
}

// --- Events -------------------------------------------------------------------

bool fomSfxSet::eventFilter(QObject* watched, QEvent* event) {
    // The type is checked before the cast, as only key events are QKeyEvent objects. Returning
    // true uses the key up; an Enter passed on could reach the dialog and press its default
    // button, cmdExit.
    if (watched == lstSuffix && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            form_.lstSuffix_KeyDown(kKeyReturn);
            return true;
        }
        if (key == Qt::Key_Delete) {
            form_.lstSuffix_KeyDown(kKeyDelete);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QPushButton* fomSfxSet::ButtonOf(SfxSetButton button) const {
    // In the order of SfxSetButton.
    QPushButton* const buttons[kSfxSetButtonCount] = {cmdAppend, cmdUpdate, cmdDelete,
                                                      cmdUp,     cmdDown,   cmdSort};
    // A button added to SfxSetButton needs its entry here in the same position; if only
    // kSfxSetButtonCount grew, the new slot would hold null.
    return buttons[static_cast<size_t>(button)];
}

int fomSfxSet::SelectedRow() const {
    // Asks for the selection, not the current row, because a row can be current without being
    // selected. In single selection mode the first item is the only one.
    const QList<QListWidgetItem*> selected = lstSuffix->selectedItems();
    return selected.isEmpty() ? -1 : lstSuffix->row(selected.front());
}

void fomSfxSetShow(QWidget* owner) {
    fomSfxSet w(owner);
    w.exec();
}

}  // namespace tavlo
