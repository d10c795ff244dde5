// The main window as a user sees it, bound to its controller and working on
// real files: idle with a MacBinary text dropped on it, during a folder run,
// with the question on closing during that run, and with a message.
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "platform/ComDlg.h"
#include "ui/EventPass.h"
#include "ui/FileDrop.h"
#include "ui/MainWindow.h"
#include "ui/ProgressFrame.h"
#include "ui/QtFileDialogBackend.h"
#include "ui/screenshots/Scene.h"

namespace {

using tavlo::SceneStage;

// A MacBinary Shift-JIS text with CR line ends, Macintosh name "メモ".
const QString kSample = QStringLiteral(TAVLO_SAMPLES_DIR "/mac-text.bin");

// Once a message box is up, draws the scene and answers it with `button`.
void WhenBoxShown(SceneStage& stage, QMessageBox::StandardButton button) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, &stage, button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        stage.Include(box);
        stage.Hold();
        box->button(button)->click();
    });
    poll->start(10);
}

// The main window with its own dialog object, loaded as the program loads it.
struct Window {
    explicit Window(SceneStage& stage) : window(dialogs) {
        window.controller.Form_Load({});
        stage.Include(&window.form);
    }
    tavlo::QtFileDialogBackend backend;
    tavlo::clsComDlg dialogs{&backend};
    tavlo::MainWindow window;
};

// "Macから" in the scene's folder, with the sample as "議事録 3月.bin" and a
// long Shift-JIS text (the sample's lines many times over) as "議事録 全文.txt".
QString Inbox(SceneStage& stage) {
    const QString dir = stage.TempDir() + QStringLiteral("/Macから");
    QDir().mkpath(dir);
    QFile::copy(kSample, dir + QStringLiteral("/議事録 3月.bin"));
    QFile sample(kSample);
    QByteArray text;
    if (sample.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = sample.readAll();
        // The data fork follows the 128-byte header; its length is at 83.
        const auto at = [&](int i) {
            return static_cast<uint32_t>(static_cast<uint8_t>(bytes[i]));
        };
        const uint32_t length =
            bytes.size() >= 128 ? at(83) << 24 | at(84) << 16 | at(85) << 8 | at(86) : 0;
        const QByteArray lines = bytes.mid(128, static_cast<qsizetype>(length));
        while (!lines.isEmpty() && text.size() < 8 * 1024 * 1024) text += lines;
    }
    QFile long_(dir + QStringLiteral("/議事録 全文.txt"));
    if (long_.open(QIODevice::WriteOnly)) long_.write(text);
    return dir;
}

std::vector<std::string> Native(const QString& path) {
    return {path.toStdString()};
}

// A folder run into "変換済み", with `during` acting once the long text is
// `percent` % converted.
void FolderRun(SceneStage& stage, Window& w, int percent, const std::function<void()>& during) {
    const QString inbox = Inbox(stage);
    w.window.controller.txtInFile_OLEDragDrop(Native(inbox));
    w.window.controller.txtOutFile_OLEDragDrop(
        Native(stage.TempDir() + QStringLiteral("/変換済み")));
    tavlo::fomMain& form = w.window.form;
    tavlo::EveryEventPass watch([&] {
        if (!form.picCnvMeta->isVisible() ||
            !form.txtInFile->text().endsWith(QStringLiteral("全文.txt")) ||
            form.picCnvSub->width() < form.ProgressFrameWidth() * percent / 100)
            return false;
        during();
        return true;
    });
    form.comTavlo->click();
}

const tavlo::SceneRegistration kIdle("main-idle", [](SceneStage& stage) {
    Window w(stage);
    const QString inbox = Inbox(stage);
    w.window.controller.txtInFile_OLEDragDrop(Native(inbox + QStringLiteral("/議事録 3月.bin")));
    w.window.form.txtInFile->setFocus();
    stage.Hold();
});

const tavlo::SceneRegistration kRunning("main-running", [](SceneStage& stage) {
    Window w(stage);
    FolderRun(stage, w, 52, [&] { stage.Hold(); });
});

const tavlo::SceneRegistration kQuestion("main-question", [](SceneStage& stage) {
    Window w(stage);
    FolderRun(stage, w, 40, [&] {
        // The close box, answered No: the run goes on.
        WhenBoxShown(stage, QMessageBox::No);
        QCloseEvent byDesktop;
        QApplication::sendEvent(w.window.form.windowHandle(), &byDesktop);
    });
});

const tavlo::SceneRegistration kMessage("main-message", [](SceneStage& stage) {
    Window w(stage);
    // Typed into the field: a name that is not there.
    const QString missing = Inbox(stage) + QStringLiteral("/議事録 4月.bin");
    w.window.form.txtInFile->setText(missing);
    w.window.controller.txtInFile_Change(missing.toStdString(),
                                         static_cast<int>(missing.toUcs4().size()));
    WhenBoxShown(stage, QMessageBox::Ok);
    w.window.form.comTavlo->click();
});

}  // namespace
