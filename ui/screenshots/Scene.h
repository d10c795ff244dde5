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
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavlo {

class SceneStage {
public:
    SceneStage();
    ~SceneStage();
    SceneStage(const SceneStage&) = delete;
    SceneStage& operator=(const SceneStage&) = delete;

    template <class W>
    W* Add(std::unique_ptr<W> window) {
        W* w = window.release();
        AddWindow(w);
        return w;
    }
    // A folder for files a scene shows (a file dialog's folder); removed
    // after the scene. Native path, without a trailing "/".
    QString TempDir();
    // Processes events until done() holds or the time runs out (a file
    // dialog reads its folder in the background).
    static bool WaitFor(const std::function<bool()>& done, int milliseconds = 3000);

    // The windows drawn into one picture; a null picture when none was added.
    QImage Compose();

private:
    void AddWindow(QWidget* w);

    std::vector<QPointer<QWidget>> windows_;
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
