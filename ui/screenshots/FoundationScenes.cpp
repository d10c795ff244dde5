// What every window shares: the fixed-pitch font and the file dialog.
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

#include "ui/FileDialog.h"
#include "ui/UiFonts.h"
#include "ui/screenshots/Scene.h"

namespace {

using tavlo::SceneStage;

// Ten half-width cells per line: the bars line up when half-width characters
// are exactly half as wide as full-width ones.
const tavlo::SceneRegistration kFonts("fonts", [](SceneStage& stage) {
    auto w = std::make_unique<QWidget>();
    w->setWindowTitle(tavlo::kFixedFontFamily);
    auto* layout = new QVBoxLayout(w.get());
    auto* ui = new QLabel(QStringLiteral("画面の文字：入力ﾌｧｲﾙ  MacBinary除去  0123"));
    // Ten half-width characters and five full-width ones both fill ten cells, so each bar belongs
    // in the eleventh.
    auto* fixed =
        new QLabel(QStringLiteral("ｱｲｳｴｵｶｷｸｹｺ|\nアイウエオ|\nABCDEFGHIJ|\n漢字かな混|\n"
                                  "ﾃｷｽﾄ  ﾀｲﾌﾟ|\n0123456789|"));
    // Only this label gets the fixed font; the one above keeps the default for comparison.
    fixed->setFont(tavlo::FixedFontGet());
    layout->addWidget(ui);
    layout->addWidget(fixed);
    stage.Add(std::move(w));
});

const tavlo::SceneRegistration kFileOpen("file-open", [](SceneStage& stage) {
    const QString dir = stage.TempDir();
    // One byte is enough, as only the names are listed. The first name is also the one preset in
    // the request below.
    for (const char* name : {"議事録", "メモ.txt", "写真.pict", "README"}) {
        QFile f(dir + u'/' + QString::fromUtf8(name));
        if (f.open(QIODevice::WriteOnly)) f.write("x");
    }
    tavlo::QtFileDialogRequest r;
    r.title = "入力ﾌｧｲﾙの選択";
    r.filters = {{"全てのﾌｧｲﾙ(*.*)", "*.*"}};
    r.folder = dir.toStdString();
    r.name = "議事録";
    r.multiSelect = r.fileMustExist = true;
    QFileDialog* d = stage.Add(tavlo::QtFileDialogCreate(r));
    auto* view = d->findChild<QListView*>(QStringLiteral("listView"));
    // The dialog reads the folder in the background, so the scene waits for rows for all four
    // files. If the view is not found by its object name, the condition stays false instead of
    // following a null pointer.
    SceneStage::WaitFor([view] {
        return view && view->model() && view->model()->rowCount(view->rootIndex()) >= 4;
    });
});

}  // namespace
