/*
 * Collects the registered scenes and gives each a stage that shows its windows, paints them into
 * one picture and clears up afterwards. Windows are listed in the order they are added and painted
 * in that order, so a later one covers an earlier one. The picture is painted when the scene asks
 * for it midway, or else at the end, from the windows still alive and visible. Destroying the
 * stage deletes the windows it owns first and its folder last.
 */
#include "ui/screenshots/Scene.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <stdexcept>

#include "platform/ComDlg.h"

namespace tavlo {

namespace {

constexpr int kMargin = 16;
constexpr int kTitleHeight = 24;
constexpr int kBorder = 1;

// A static inside the function is made on the first call, so registrations in other source files
// can run before this file's own globals are set up.
std::vector<Scene>& Registry() {
    static std::vector<Scene> scenes;
    return scenes;
}

// The window with its border and title bar, as a desktop would frame it.
QRect FramedRect(const QWidget& w) {
    const QRect g = w.geometry();
    // The first window sits at (17, 41), so its frame starts at (16, 16) and leaves exactly the
    // margin.
    return g.adjusted(-kBorder, -kTitleHeight - kBorder, kBorder, kBorder);
}

// Several rounds, since handling one event, such as a show, can post more.
void Settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

}  // namespace

clsComDlg& SceneDialogs() {
    static clsComDlg dialogs;
    return dialogs;
}

SceneRegistration::SceneRegistration(const char* name, SceneFunction build) {
    Registry().push_back({name, std::move(build)});
}

std::vector<Scene> ScenesGet() {
    std::vector<Scene> scenes = Registry();
    std::sort(scenes.begin(), scenes.end(),
              [](const Scene& a, const Scene& b) { return a.name < b.name; });
    // Sorting has put equal names side by side; two scenes of one name would also write the same
    // picture file.
    for (size_t i = 1; i < scenes.size(); ++i) {
        if (scenes[i].name == scenes[i - 1].name)
            throw std::logic_error("two scenes named " + scenes[i].name);
    }
    return scenes;
}

SceneStage::SceneStage() = default;

SceneStage::~SceneStage() {
    // Later windows may belong to earlier ones (a box over its window).
    for (auto it = owned_.rbegin(); it != owned_.rend(); ++it) delete it->data();
    Settle();
    if (!tempDir_.isEmpty()) QDir(tempDir_).removeRecursively();
}

void SceneStage::AddWindow(QWidget* w, bool owned) {
    if (windows_.empty()) w->move(kMargin + kBorder, kMargin + kTitleHeight + kBorder);
    windows_.emplace_back(w);
    if (owned) owned_.emplace_back(w);
    w->show();
    Settle();
}

void SceneStage::Include(QWidget* window) {
    AddWindow(window, false);
}

void SceneStage::Hold() {
    // A second call replaces the first picture.
    held_ = ComposeNow();
}

namespace {
QString& FolderRoot() {
    static QString root;
    return root;
}
}  // namespace

void SceneStage::FolderRootSet(const QString& root) {
    FolderRoot() = root;
}

QString SceneStage::TempDir() {
    if (tempDir_.isEmpty()) {
        if (!FolderRoot().isEmpty()) {
            // One scene at a time: the folder of the last one is gone.
            const QString dir = FolderRoot() + QStringLiteral("/hanako");
            if (QDir().mkpath(dir)) tempDir_ = dir;
        }
        if (tempDir_.isEmpty()) {
            QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tavlo-scene-XXXXXX"));
            // The folder must outlive this local object; the stage's destructor removes it.
            dir.setAutoRemove(false);
            tempDir_ = dir.path();
        }
    }
    return tempDir_;
}

bool SceneStage::WaitFor(const std::function<bool()>& done, int milliseconds) {
    QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        // done() is tested before the time, so even a wait of 0 ms tests it once.
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

QImage SceneStage::Compose() {
    return held_.isNull() ? ComposeNow() : held_;
}

QImage SceneStage::ComposeNow() {
    Settle();
    QRect bounds;
    for (const auto& w : windows_) {
        if (w && w->isVisible()) bounds |= FramedRect(*w);
    }
    // The tool counts a null picture as a failed scene.
    if (bounds.isEmpty()) return {};
    bounds.adjust(-kMargin, -kMargin, kMargin, kMargin);

    QImage image(bounds.size(), QImage::Format_RGB32);
    image.fill(QColor(0xd5, 0xd9, 0xdf));
    QPainter p(&image);
    // Windows are painted at their screen coordinates; the shift brings the corner of the bounds
    // to (0, 0).
    p.translate(-bounds.topLeft());
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    p.setFont(titleFont);
    for (size_t i = 0; i < windows_.size(); ++i) {
        QWidget* w = windows_[i];
        if (!w || !w->isVisible()) continue;
        // The last window added gets the darker title bar, whichever has the focus.
        const bool front = i + 1 == windows_.size();
        const QRect frame = FramedRect(*w);
        p.fillRect(frame.translated(3, 3), QColor(0, 0, 0, 60));  // a soft shadow
        p.fillRect(frame, front ? QColor(0x2f, 0x4f, 0x7f) : QColor(0x7d, 0x8a, 0x9c));
        p.setPen(Qt::white);
        const QRect title(frame.left() + 8, frame.top() + kBorder, frame.width() - 16,
                          kTitleHeight);
        p.drawText(title, Qt::AlignVCenter | Qt::AlignLeft, w->windowTitle());
        p.drawPixmap(w->geometry().topLeft(), w->grab());
    }
    p.end();
    return image;
}

}  // namespace tavlo
