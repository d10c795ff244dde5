#pragma once
// Scenes of the screenshot tool: each renders some windows of the program
// offscreen into build/screenshots/NAME.png. A window adds its scenes in one
// small file of this folder (every .cpp here is part of the tool), e.g.
// ReportScenes.cpp:
//
//     #include "ui/screenshots/Scene.h"
//     namespace {
//     const tavlo::SceneRegistration kReport("report", [](tavlo::SceneStage& stage) {
//         auto* w = stage.Add(std::make_unique<tavlo::fomReport>());
//         w->...;                      // fill it as a user would see it
//     });
//     }
//
// Add shows the window (the first one near the top left of the screen; a
// dialog with a parent centres itself on it) and keeps it until the scene is
// drawn; the picture holds every window added, in order, each with a title bar
// showing its window title.
//
// A moment that passes before the scene returns (a run, a question asked
// during it) is drawn with Hold: the windows as they are now, including
// those the program shows itself (Include), become the scene's picture.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavlo {

class clsComDlg;

// The program's one file-dialog object, as the scenes' windows are made
// with it. It has no backend: no scene opens a file dialog through it.
clsComDlg& SceneDialogs();

class SceneStage {
public:
    SceneStage();
    ~SceneStage();
    SceneStage(const SceneStage&) = delete;
    SceneStage& operator=(const SceneStage&) = delete;

    template <class W>
    W* Add(std::unique_ptr<W> window) {
        W* w = window.release();
        AddWindow(w, true);
        return w;
    }
    // A window the scene does not own (a bound window's form, a message box
    // the window logic shows): drawn like the others, never deleted here.
    void Include(QWidget* window);
    // Draws the picture now; it is the scene's picture, whatever follows.
    void Hold();

    // A folder for files a scene shows (a file dialog's folder), named like
    // a user's home folder so the paths in the pictures read as a user's;
    // removed after the scene. Native path, without a trailing "/".
    QString TempDir();
    // The private folder the scenes' folders are made in (set once by the
    // tool; the system's temporary folder when unset).
    static void FolderRootSet(const QString& root);
    // Processes events until done() holds or the time runs out (a file
    // dialog reads its folder in the background).
    static bool WaitFor(const std::function<bool()>& done, int milliseconds = 3000);

    // The windows drawn into one picture (or the picture held); a null
    // picture when none was added.
    QImage Compose();

private:
    void AddWindow(QWidget* w, bool owned);
    QImage ComposeNow();

    std::vector<QPointer<QWidget>> windows_;
    std::vector<QPointer<QWidget>> owned_;
    QImage held_;
    QString tempDir_;
};

using SceneFunction = std::function<void(SceneStage&)>;

struct Scene {
    std::string name;
    SceneFunction build;
};

// Registers a scene while the program starts; names must be unique.
struct SceneRegistration {
    SceneRegistration(const char* name, SceneFunction build);
};

// Every registered scene, sorted by name.
std::vector<Scene> ScenesGet();

}  // namespace tavlo
