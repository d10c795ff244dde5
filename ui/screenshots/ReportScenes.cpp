// The report window with the survey report of a MacBinary text and of a
// wildcard pattern, and with the overwrite question of a save over it.

#include "engine/Survey.h"
#include "platform/FileSys.h"
#include "platform/PathEdge.h"
#include "report/ReportText.h"
#include "settings/Setting.h"
#include "ui/MsgBoxShow.h"
#include "ui/fomReport.h"
#include "ui/screenshots/Scene.h"

namespace {

using tavlo::fomReport;
using tavlo::SceneStage;

// What the survey finds in a MacBinary file holding a Shift-JIS text with
// Macintosh line ends, type TEXT and creator ttxt.
std::string MacTextReport() {
    tavlo::Setting = tavlo::SettingRecord{};
    tavlo::FileReportFacts f;
    f.path = "Z:\\home\\hanako\\Macから\\議事録 3月.bin";
    f.kind = tavlo::KindMacBinary;
    f.flags = tavlo::SJis | tavlo::Mac;
    f.timesKnown = true;
    f.created = {2024, 3, 5, 15, 10, 42, 7, 0};
    f.modified = {2024, 3, 5, 15, 10, 42, 7, 0};
    f.attr = tavlo::kAttrArchive;
    f.size = 24576;
    f.info.FileName = "議事録 3月";
    f.info.DataForkLen = 23914;
    f.info.RsrcForkLen = 402;
    f.info.FileType = "TEXT";
    f.info.Creator = "ttxt";
    f.info.Created = {2024, 3, 1, 11, 9, 30, 0, 0};
    f.info.Modified = {2024, 3, 4, 14, 18, 2, 55, 0};
    f.suffixFound = true;
    f.suffixExt = "txt";
    f.suffixDesc = "Text Data";
    return tavlo::FileReportText(f);
}

fomReport* Report(SceneStage& stage, const std::string& text) {
    auto* w = stage.Add(std::make_unique<fomReport>(nullptr, tavlo::SceneDialogs()));
    w->Controller().ReportText = text;
    w->Controller().ReportCaption = "調査結果";
    w->Controller().Form_Load();
    return w;
}

const tavlo::SceneRegistration kReport("report",
                                       [](SceneStage& stage) { Report(stage, MacTextReport()); });

const tavlo::SceneRegistration kList("report-list", [](SceneStage& stage) {
    const std::string folder = "Z:\\home\\hanako\\Macから\\";
    const std::vector<tavlo::Target> targets = {
        {folder + "議事録 3月.bin", true, true, ""},
        {folder + "見積書.txt", true, false, ""},
        {folder + "写真 001.bin", false, true, ""},
        {folder + "README", false, false, ""},
    };
    Report(stage, tavlo::SurveyReportText(folder + "*.*", tavlo::KindWildcard, 0, {}, targets,
                                          tavlo::PathShown(folder + "*.*")));
});

const tavlo::SceneRegistration kQuestion("report-save-question", [](SceneStage& stage) {
    fomReport* w = Report(stage, MacTextReport());
    stage.Add(tavlo::MsgBoxRequestCreate(
        w, {"[/home/hanako/調査結果.txt]は既に存在します。上書きしますか？",
            tavlo::MsgButtons::YesNo, tavlo::MsgIcon::None, tavlo::MsgAnswer::No}));
});

}  // namespace
