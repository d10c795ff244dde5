// The main window idle, during a run, and with a message box over it.
#include <QCheckBox>
#include <QLabel>

#include "ui/FileDrop.h"
#include "ui/MessageBox.h"
#include "ui/fomMain.h"
#include "ui/screenshots/Scene.h"

namespace {

using tavlo::fomMain;
using tavlo::SceneStage;

// The window as the automatic set-up leaves it for a MacBinary text.
fomMain* Filled(SceneStage& stage, const QString& output) {
    auto* w = stage.Add(std::make_unique<fomMain>());
    w->txtInFile->setText(QStringLiteral("/home/hanako/Macから/議事録 3月.bin"));
    w->txtOutFile->setText(output);
    w->chkTextCnv->setChecked(true);
    w->chkMBCut->setChecked(true);
    w->lblInfo->setText(QStringLiteral("Macﾃｷｽﾄ  ﾀｲﾌﾟ：TEXT  ｸﾘｴｰﾀｰ：ttxt"));
    return w;
}

fomMain* Idle(SceneStage& stage) {
    return Filled(stage, QStringLiteral("/home/hanako/Macから/議事録 3月.txt"));
}

// A job at 52 %, the bar halfway across the figure, as the conversion shows it.
fomMain* Running(SceneStage& stage) {
    fomMain* w = Filled(stage, QStringLiteral("/home/hanako/変換済み/議事録 3月.txt"));
    w->AllEnabled(false);
    w->BusyPointerSet(true);
    w->ProgressBarWidthSet(w->ProgressFrameWidth() * 52 / 100);
    w->ProgressVisibleSet(true);
    w->ProgressTextSet(QStringLiteral(" 52 %"));
    w->ProgressText2Set(QStringLiteral(" 52 %"));
    w->lblInfo->hide();
    w->lblInfolbl->setText(QStringLiteral("進行状況："));
    return w;
}

const tavlo::SceneRegistration kIdle("main-idle",
                                     [](SceneStage& stage) { Idle(stage)->txtInFile->setFocus(); });

const tavlo::SceneRegistration kRunning("main-running", [](SceneStage& stage) { Running(stage); });

const tavlo::SceneRegistration kQuestion("main-question", [](SceneStage& stage) {
    fomMain* w = Running(stage);
    stage.Add(tavlo::MessageBoxCreate(w, QStringLiteral("変換作業中ですが中断しますか？"),
                                      QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                                      QMessageBox::No));
});

const tavlo::SceneRegistration kMessage("main-message", [](SceneStage& stage) {
    fomMain* w = Idle(stage);
    stage.Add(tavlo::MessageBoxCreate(
        w, QStringLiteral("入力ﾌｧｲﾙ [/home/hanako/Macから/議事録 3月.bin] が見つかりません"),
        QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok));
});

}  // namespace
