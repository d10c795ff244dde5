// tavlo-screenshots OUTDIR [SCENE...]: renders every scene (or the named
// ones) offscreen into OUTDIR/SCENE.png. Settings, temporary files and the
// program folder point into a temporary folder, so no scene touches the
// user's files.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "ui/UiApp.h"
#include "ui/screenshots/Scene.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tavlo-screenshots OUTDIR [SCENE...]\n");
        return 64;
    }
    // Short, so the paths the pictures show stay readable: /tmp/tavlo-XXXXXX.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/tavlo-XXXXXX"));
    if (!home.isValid()) {
        std::fprintf(stderr, "tavlo-screenshots: no temporary folder\n");
        return 1;
    }
    // A common desktop screen at 96 dpi (offscreen's own is 800 x 800), so
    // message boxes wrap their text as they would on a desktop.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        QFile screen(home.filePath("screen.json"));
        if (screen.open(QIODevice::WriteOnly)) {
            screen.write(R"({"screens":[{"name":"s0","x":0,"y":0,"width":1280,"height":1024,)"
                         R"("logicalDpi":96,"dpr":1}]})");
            screen.close();
        }
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screen.fileName()));
    }
    // Qt's file dialog shows dates and sizes in the desktop's language; show
    // them as a Japanese desktop does.
    qputenv("LC_ALL", "ja_JP.UTF-8");
    for (const char* sub : {"config", "data", "tmp", "program", "runtime"})
        QDir(home.path()).mkpath(sub);
    QFile::setPermissions(home.filePath("runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.filePath("runtime")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath("data")));
    qputenv("TMP", QFile::encodeName(home.filePath("tmp")));
    qputenv("TMPDIR", QFile::encodeName(home.filePath("tmp")));
    qputenv("TAVLO_PROGRAM_DIR", QFile::encodeName(home.filePath("program")));

    tavlo::SceneStage::FolderRootSet(home.path());

    QApplication app(argc, argv);
    if (!tavlo::UiAppSetUp(app))
        std::fprintf(stderr, "tavlo-screenshots: Qt's Japanese texts are missing\n");
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "tavlo-screenshots: cannot make %s\n", argv[1]);
        return 1;
    }
    QStringList wanted;
    for (int i = 2; i < argc; ++i) wanted << QString::fromLocal8Bit(argv[i]);

    int failures = 0;
    for (const tavlo::Scene& scene : tavlo::ScenesGet()) {
        const QString name = QString::fromStdString(scene.name);
        if (!wanted.isEmpty() && !wanted.contains(name)) continue;
        QImage image;
        {
            tavlo::SceneStage stage;
            scene.build(stage);
            image = stage.Compose();
        }
        const QString file = outDir + u'/' + name + QStringLiteral(".png");
        if (image.isNull() || !image.save(file)) {
            std::fprintf(stderr, "tavlo-screenshots: scene %s gave no picture\n",
                         scene.name.c_str());
            ++failures;
            continue;
        }
        std::printf("%s\n", QFile::encodeName(file).constData());
    }
    return failures ? 1 : 0;
}
