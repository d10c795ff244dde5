// Message boxes: title, icon, buttons in Japanese, default button, answer.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "tests/ui/UiTestKit.h"
#include "ui/MessageBox.h"

namespace tavlo {
namespace {

// The boxes are only built here and never shown, so no modal handler is needed. Each row gives the
// inputs to MessageBoxCreate and the default button expected from them.
TEST(MessageBox, TitleIconButtonsAndDefault) {
    struct Row {
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        // NoButton here means that the caller names no default. The expected one then differs from
        // the asked one, as with Ok | Cancel, where Ok is expected.
        QMessageBox::StandardButton askedDefault;
        QMessageBox::StandardButton expectedDefault;
    };
    const Row rows[] = {
        {QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok},
        {QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
         QMessageBox::No},
        // Without one, the first button is the default, as on the platform.
        {QMessageBox::NoIcon, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton,
         QMessageBox::Ok},
        {QMessageBox::Information, QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton,
         QMessageBox::Yes},
    };
    for (const Row& r : rows) {
        // The trace prints the button flags as a number, so a failure points to its row. The two
        // Yes | No rows print the same number and differ by icon.
        SCOPED_TRACE(static_cast<int>(r.buttons));
        const auto box = MessageBoxCreate(nullptr, QStringLiteral("変換出来ませんでした"), r.icon,
                                          r.buttons, r.askedDefault);
        EXPECT_EQ(box->windowTitle(), "Tavlo");
        EXPECT_EQ(box->text(), "変換出来ませんでした");
        EXPECT_EQ(box->icon(), r.icon);
        EXPECT_EQ(box->standardButtons(), r.buttons);
        // Compares button objects, not flags: the default must be the very button the box made for
        // expectedDefault.
        EXPECT_EQ(box->defaultButton(), box->button(r.expectedDefault));
    }
    // Qt's own texts are Japanese.
    const auto box = MessageBoxCreate(nullptr, QString(), QMessageBox::Question,
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    EXPECT_EQ(box->button(QMessageBox::Yes)->text(), "はい(&Y)");
    EXPECT_EQ(box->button(QMessageBox::No)->text(), "いいえ(&N)");
}

TEST(MessageBox, AnswersTheButtonChosen) {
    // The handler is scheduled first, because MessageBoxShow returns only once the box is
    // answered. Yes is clicked while No is the default, so the answer can't come from the default.
    test::WhenModal<QMessageBox>([](QMessageBox* b) { b->button(QMessageBox::Yes)->click(); });
    EXPECT_EQ(
        MessageBoxShow(nullptr, QStringLiteral("変換作業中ですが中断しますか？"),
                       QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No),
        QMessageBox::Yes);
    // Enter takes the default; Esc (or the close box) a Yes/No box's No.
    test::WhenModal<QMessageBox>([](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); });
    EXPECT_EQ(MessageBoxShow(nullptr, QStringLiteral("?"), QMessageBox::Question,
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No),
              QMessageBox::No);
    // The default is Yes this time, so an answer of No shows that Esc doesn't simply take the
    // default.
    test::WhenModal<QMessageBox>([](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); });
    EXPECT_EQ(MessageBoxShow(nullptr, QStringLiteral("?"), QMessageBox::Question,
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes),
              QMessageBox::No);
    // With Ok as the only button, Esc has nothing else to choose and answers Ok.
    test::WhenModal<QMessageBox>([](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); });
    EXPECT_EQ(MessageBoxShow(nullptr, QStringLiteral("!"), QMessageBox::Warning, QMessageBox::Ok,
                             QMessageBox::Ok),
              QMessageBox::Ok);
}

}  // namespace
}  // namespace tavlo
