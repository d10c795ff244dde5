// The help viewer at the main window's topic, as its help button opens it,
// and searching its page.
#include <QLineEdit>

#include "ui/HelpWindow.h"
#include "ui/screenshots/Scene.h"

namespace {

tavlo::HelpWindow* Help(tavlo::SceneStage& stage) {
    auto* w = stage.Add(std::make_unique<tavlo::HelpWindow>(nullptr));
    w->DocumentOpen(QStringLiteral(TAVLO_MANUAL), 1);
    return w;
}

const tavlo::SceneRegistration kHelp("help", [](tavlo::SceneStage& stage) { Help(stage); });

const tavlo::SceneRegistration kFind("help-find", [](tavlo::SceneStage& stage) {
    tavlo::HelpWindow* w = Help(stage);
    w->txtFind->setText(QStringLiteral("MacBinary除去"));
    w->FindNext();
    w->FindNext();
    // A second search for a word the manual does not hold.
    w->txtFind->setText(QStringLiteral("ﾘｿｰｽﾌｫｰｸ"));
    w->FindNext();
});

}  // namespace
