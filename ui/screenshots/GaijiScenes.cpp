// The gaiji settings window as the operation-settings window opens it, with
// the option on and off.
#include "platform/PathEdge.h"
#include "settings/Setting.h"
#include "ui/fomGaiSet.h"
#include "ui/fomSetup.h"
#include "ui/screenshots/Scene.h"

namespace {

using tavlo::SceneStage;

void Gaiji(SceneStage& stage, int16_t convMode) {
    tavlo::Setting = tavlo::SettingRecord{};
    tavlo::Setting.ConvMode = convMode;
    tavlo::Setting.GaijiTable = tavlo::PathTaken("/home/hanako/Tavlo/外字定義/GaiTbl.txt");
    auto* setup = stage.Add(std::make_unique<tavlo::fomSetup>(nullptr, tavlo::SceneDialogs()));
    stage.Add(std::make_unique<tavlo::fomGaiSet>(setup, tavlo::SceneDialogs()));
}

const tavlo::SceneRegistration kOn("gaiset", [](SceneStage& stage) { Gaiji(stage, 0x001C); });
const tavlo::SceneRegistration kOff("gaiset-off", [](SceneStage& stage) { Gaiji(stage, 0x000C); });

}  // namespace
