// The help viewer at the main window's topic, as its help button opens it.
#include "ui/HelpWindow.h"
#include "ui/screenshots/Scene.h"

namespace {

const tavlo::SceneRegistration kHelp("help", [](tavlo::SceneStage& stage) {
    auto* w = stage.Add(std::make_unique<tavlo::HelpWindow>(nullptr));
    w->DocumentOpen(QStringLiteral(TAVLO_MANUAL), 1);
});

}  // namespace
