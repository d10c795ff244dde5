#include "tests/ui/UiTestKit.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QUrl>

namespace tavlo::test {

bool DropMime(QWidget* target, const QMimeData& mime) {
    const QPoint pos = target->rect().center();
    QDragEnterEvent enter(pos, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(pos), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

bool DropFiles(QWidget* target, const QStringList& nativePaths) {
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& p : nativePaths) urls << QUrl::fromLocalFile(p);
    mime.setUrls(urls);
    return DropMime(target, mime);
}

void TypeText(QWidget* target, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void WhenModalWidget(std::function<bool(QWidget*)> act) {
    auto* timer = new QTimer;
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, ticks, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && act(modal)) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        if (++*ticks > 500) {  // 5 s
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal window was handled in time";
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        }
    });
    timer->start(10);
}

void ExpectControls(const QWidget& window, std::initializer_list<ControlRow> rows) {
    for (const ControlRow& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(window.findChild<QWidget*>(QString::fromLatin1(r.name)), r.widget);
        QString text;
        if (auto* label = qobject_cast<QLabel*>(r.widget)) text = label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(r.widget)) text = button->text();
        if (auto* group = qobject_cast<QGroupBox*>(r.widget)) text = group->title();
        if (auto* edit = qobject_cast<QLineEdit*>(r.widget)) text = edit->text();
        EXPECT_EQ(text, r.caption);
    }
}

}  // namespace tavlo::test
