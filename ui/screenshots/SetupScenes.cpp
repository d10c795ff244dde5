// The settings windows over the main window as a user opens them: the
// operation settings, the detail settings with a refusal, and the version.
#include <QLineEdit>

#include "settings/Setting.h"
#include "ui/LimitedLineEdit.h"
#include "ui/MessageBox.h"
#include "ui/fomMain.h"
#include "ui/fomSetup.h"
#include "ui/fomSetup2.h"
#include "ui/fomVersion.h"
#include "ui/screenshots/Scene.h"

namespace {

using tavlo::SceneStage;
using tavlo::Setting;

// Settings a user who converts folders of Macintosh texts would have.
void Settings() {
    Setting = tavlo::SettingRecord{};
    Setting.ExecMode = tavlo::ExecAutoRun | tavlo::ExecAutoExit;
    Setting.FileMode = tavlo::FileBackupTrash | tavlo::FileMacName | tavlo::FileSelDir |
                       tavlo::FileSubDir | tavlo::FileAutoSfx;
    Setting.ConvMode =
        tavlo::ConvJisEuc | tavlo::ConvGaijiChar | tavlo::ConvFNChar | tavlo::ConvEof;
    Setting.LineSize = 72;
    Setting.ChkSize = 20000;
    Setting.BinRate = 3;
    Setting.FNCChar = "_";
}

tavlo::fomSetup* Setup(SceneStage& stage) {
    Settings();
    auto* main = stage.Add(std::make_unique<tavlo::fomMain>());
    return stage.Add(std::make_unique<tavlo::fomSetup>(main, tavlo::SceneDialogs()));
}

const tavlo::SceneRegistration kSetup("setup", [](SceneStage& stage) { Setup(stage); });

const tavlo::SceneRegistration kDetail("setup-detail", [](SceneStage& stage) {
    tavlo::fomSetup* setup = Setup(stage);
    stage.Add(std::make_unique<tavlo::fomSetup2>(setup));
});

// Full-width forms chosen (the field greyed, its text kept) and a survey
// size too small, refused.
const tavlo::SceneRegistration kRefused("setup-detail-refused", [](SceneStage& stage) {
    tavlo::fomSetup* setup = Setup(stage);
    Setting.ConvMode &= ~tavlo::ConvFNChar;
    Setting.FNCChar = "-";
    auto* detail = stage.Add(std::make_unique<tavlo::fomSetup2>(setup));
    detail->txtChkSize->TextShow(QStringLiteral("50"));
    stage.Add(tavlo::MessageBoxCreate(detail, QString::fromUtf8(tavlo::kChkSizeTooSmall),
                                      QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok));
});

const tavlo::SceneRegistration kVersion("setup-version", [](SceneStage& stage) {
    tavlo::fomSetup* setup = Setup(stage);
    stage.Add(std::make_unique<tavlo::fomVersion>(setup));
});

}  // namespace
