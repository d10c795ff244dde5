// The extension list window as the operation-settings window opens it, with
// the built-in table (and one entry of Japanese texts, to show the cut of a
// long extension), its questions, and the edit window in both modes.
#include <QLineEdit>
#include <QListWidget>

#include "settings/Setting.h"
#include "suffix/SfxSetForm.h"
#include "suffix/SuffixTable.h"
#include "ui/MsgBoxShow.h"
#include "ui/fomSetup.h"
#include "ui/fomSfxEdit.h"
#include "ui/fomSfxSet.h"
#include "ui/screenshots/Scene.h"

namespace {

using tavlo::SceneStage;

// The list as a user finds it, the entry TEXT / any creator selected.
tavlo::fomSfxSet* List(SceneStage& stage) {
    // The table and the settings are globals shared by the scenes of a run, so both are set here
    // before the windows are made.
    tavlo::SuffixTableDefault(tavlo::SuffixTableCurrent);
    // Needs at least 72 entries in the table. The new one takes index 72, those from 72 on move up
    // by one, and 71 stays where it was.
    tavlo::SuffixTableCurrent.insert(tavlo::SuffixTableCurrent.begin() + 72,
                                     {"テキスト文書", "TEXT", "Jedt",
                                      "日本語のエディターで書いた文書（説明は長くても切らない）"});
    tavlo::Setting = tavlo::SettingRecord{};
    auto* setup = stage.Add(std::make_unique<tavlo::fomSetup>(nullptr, tavlo::SceneDialogs()));
    auto* w = stage.Add(std::make_unique<tavlo::fomSfxSet>(setup));
    w->lstSuffix->setCurrentRow(71);
    // Centred, so that the rows around the selected one, the inserted entry among them, come into
    // view too.
    w->lstSuffix->scrollToItem(w->lstSuffix->item(71), QAbstractItemView::PositionAtCenter);
    w->lstSuffix->setFocus();
    return w;
}

// The caller picks the default button: Ok for deleting one entry, Cancel for the init question.
tavlo::MsgBoxRequest Question(const std::string& text, tavlo::MsgAnswer defaultButton) {
    return {text, tavlo::MsgButtons::OkCancel, tavlo::MsgIcon::None, defaultButton};
}

const tavlo::SceneRegistration kList("sfxset", [](SceneStage& stage) { List(stage); });

const tavlo::SceneRegistration kDelete("sfxset-delete", [](SceneStage& stage) {
    tavlo::fomSfxSet* w = List(stage);
    // The same index as the row List selects, so the question is about the highlighted entry.
    const tavlo::SuffixEntry& e = w->Form().State().Work[71];
    stage.Add(tavlo::MsgBoxRequestCreate(
        w, Question(tavlo::SuffixDeleteQuestion(e), tavlo::MsgAnswer::Ok)));
});

const tavlo::SceneRegistration kInit("sfxset-init", [](SceneStage& stage) {
    tavlo::fomSfxSet* w = List(stage);
    stage.Add(tavlo::MsgBoxRequestCreate(
        w, Question(tavlo::kSuffixInitQuestion, tavlo::MsgAnswer::Cancel)));
});

const tavlo::SceneRegistration kAppend("sfxedit-append", [](SceneStage& stage) {
    tavlo::fomSfxSet* list = List(stage);
    // Appending starts from an empty entry, while Change below passes an existing one.
    stage.Add(
        std::make_unique<tavlo::fomSfxEdit>(list, tavlo::kEditSfxAppend, tavlo::SuffixEntry{}));
});

// Returns the window so that a scene can still alter its fields. Index 72 is the entry List
// inserted, one below the selected row.
tavlo::fomSfxEdit* Change(SceneStage& stage) {
    tavlo::fomSfxSet* list = List(stage);
    return stage.Add(std::make_unique<tavlo::fomSfxEdit>(list, tavlo::kEditSfxUpdate,
                                                         list->Form().State().Work[72]));
}

const tavlo::SceneRegistration kChange("sfxedit-change", [](SceneStage& stage) { Change(stage); });

const tavlo::SceneRegistration kRefused("sfxedit-refused", [](SceneStage& stage) {
    tavlo::fomSfxEdit* w = Change(stage);
    // Type empty and creator only blanks: neither is really filled in, which is what the message
    // complains of. The scene adds the box itself instead of clicking a button in the window.
    w->txtType->clear();
    w->txtCreater->setText(QStringLiteral("  "));
    stage.Add(tavlo::MsgBoxRequestCreate(
        w, {"タイプかクリエーター何れかの設定が必要です。", tavlo::MsgButtons::Ok,
            tavlo::MsgIcon::Exclamation, tavlo::MsgAnswer::Ok}));
});

}  // namespace
