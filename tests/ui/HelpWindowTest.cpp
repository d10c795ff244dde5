// The help viewer on the manual the build puts beside the program: opening
// at a topic, a document that is missing, links, back and forward, the
// contents pane and searching the page.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>

#include "platform/Help.h"
#include "tests/support/TestEnv.h"
#include "tests/ui/UiTestKit.h"
#include "ui/HelpWindow.h"
#include "ui/MsgBoxShow.h"

namespace tavlo {
namespace {

namespace fs = std::filesystem;

// The main window as far as help is concerned: it shows message boxes.
class Owner : public QWidget, public MsgBoxView {
public:
    MsgAnswer MsgBoxShow(const MsgBoxRequest& box) override { return MsgBoxRequestShow(this, box); }
};

class HelpWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program's folder holds the manual, as the installation does.
        programDir_ = std::getenv("TAVLO_PROGRAM_DIR");
        fs::copy_file(TAVLO_HELP_BUILT, programDir_ + "/Tavlo.html",
                      fs::copy_options::overwrite_existing);
        owner_.resize(500, 300);
        owner_.show();
    }
    void TearDown() override { fs::remove(programDir_ + "/Tavlo.html"); }

    // Opens help as the main window's help button does: the bare help file
    // name, since no Tavlo.HLP lies beside the program.
    HelpWindow* Open(int context) {
        EXPECT_EQ(viewer_.HelpOpen(7, "Tavlo.HLP", context), "");
        HelpWindow* w = HelpWindowViewer::ViewerOf(&owner_);
        if (w) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w, test::kWaitMs));
        }
        return w;
    }
    // The heading at the top of the page: the one whose block starts within
    // a line of the page's top; "" when none does.
    static QString TopLine(HelpWindow* w) {
        QCoreApplication::processEvents();
        const int top = w->txtHelp->verticalScrollBar()->value();
        QTextDocument* doc = w->txtHelp->document();
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            if (b.blockFormat().headingLevel() == 0) continue;
            const qreal y = doc->documentLayout()->blockBoundingRect(b).top();
            if (y > top - 8 && y < top + 30) return b.text().simplified();
        }
        return {};
    }
    // The position in the document of the first link to `href` after `from`.
    static int LinkPosition(HelpWindow* w, const QString& href, int from) {
        for (QTextBlock b = w->txtHelp->document()->findBlock(from); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                if (it.fragment().charFormat().anchorHref() == href)
                    return it.fragment().position();
            }
        }
        return -1;
    }
    static int AnchorBlock(HelpWindow* w, const QString& heading) {
        for (QTextBlock b = w->txtHelp->document()->begin(); b.isValid(); b = b.next()) {
            if (b.blockFormat().headingLevel() > 0 && b.text().simplified() == heading)
                return b.position();
        }
        return -1;
    }

    std::string programDir_;
    Owner owner_;
    HelpWindowViewer viewer_{
        [this](int64_t handle) -> QWidget* { return handle == 7 ? &owner_ : nullptr; }};
};

TEST_F(HelpWindowTest, ContextOneShowsTheMainWindowsTopicInAViewerOwnedByTheWindow) {
    HelpWindow* w = Open(1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Tavlo ヘルプ");
    EXPECT_EQ(w->parentWidget(), &owner_);
    EXPECT_TRUE(w->isWindow());
    EXPECT_EQ(w->windowModality(), Qt::NonModal);
    EXPECT_EQ(w->txtHelp->source(),
              QUrl::fromLocalFile(QString::fromStdString(programDir_ + "/Tavlo.html")));
    EXPECT_EQ(TopLine(w), "メインウィンドウ");
    EXPECT_FALSE(w->cmdBack->isEnabled());  // the first topic is no step to go back to
    // Roomy, but within the screen's free area, frame and all.
    EXPECT_TRUE(w->screen()->availableGeometry().contains(w->frameGeometry()))
        << w->frameGeometry().width() << "x" << w->frameGeometry().height();

    // Help again, at another topic: the same viewer, raised there; an
    // unknown topic is the top of the manual.
    Open(2);
    EXPECT_EQ(HelpWindowViewer::ViewerOf(&owner_), w);
    EXPECT_EQ(owner_.findChildren<HelpWindow*>().size(), 1);
    EXPECT_EQ(TopLine(w), "調査結果");
    Open(99);
    EXPECT_EQ(w->txtHelp->verticalScrollBar()->value(), 0);

    // The Tavlo.HLP beside a program means the HTML file beside it.
    EXPECT_EQ(viewer_.HelpOpen(7, programDir_ + "/Tavlo.HLP", 5), "");
    EXPECT_EQ(TopLine(w), "詳細設定（Tavlo 詳細設定）");

    // Closing the owner closes the viewer.
    owner_.close();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(HelpWindowTest, AMissingDocumentIsToldInThePlainBoxAndOpensNoWindow) {
    fs::remove(programDir_ + "/Tavlo.html");
    QString text;
    QMessageBox::Icon icon = QMessageBox::Warning;
    test::WhenModal<QMessageBox>([&](QMessageBox* b) {
        text = b->text();
        icon = b->icon();
        b->button(QMessageBox::Ok)->click();
    });
    HelpFileSet("Tavlo.HLP");
    HelpShow(owner_, viewer_, 7, "", 1);
    HelpFileSet("");
    EXPECT_EQ(text, QString::fromStdString("ﾍﾙﾌﾟﾌｧｲﾙ [" + programDir_ +
                                           "/Tavlo.html] が見つかりません。"));
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_EQ(HelpWindowViewer::ViewerOf(&owner_), nullptr);
}

TEST_F(HelpWindowTest, ALinkIsFollowedAndBackAndForwardRetraceIt) {
    HelpWindow* w = Open(1);
    ASSERT_NE(w, nullptr);
    const int atMain = w->txtHelp->verticalScrollBar()->value();
    // The link to the input field's section in the main window's table.
    const int link = LinkPosition(w, "#main-input", AnchorBlock(w, "メインウィンドウ"));
    ASSERT_GE(link, 0);
    QTextCursor c(w->txtHelp->document());
    c.setPosition(link + 1);
    const QRect r = w->txtHelp->cursorRect(c);
    ASSERT_TRUE(w->txtHelp->viewport()->rect().contains(r.center()));
    QTest::mouseClick(w->txtHelp->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(w->txtHelp->source().fragment(), "main-input");
    EXPECT_EQ(TopLine(w), "入力ﾌｧｲﾙ(I)： 欄");

    ASSERT_TRUE(w->cmdBack->isEnabled());
    QTest::mouseClick(w->cmdBack, Qt::LeftButton);
    EXPECT_EQ(w->txtHelp->verticalScrollBar()->value(), atMain);
    EXPECT_EQ(TopLine(w), "メインウィンドウ");
    ASSERT_TRUE(w->cmdForward->isEnabled());
    QTest::mouseClick(w->cmdForward, Qt::LeftButton);
    EXPECT_EQ(TopLine(w), "入力ﾌｧｲﾙ(I)： 欄");
    EXPECT_FALSE(w->cmdForward->isEnabled());
}

TEST_F(HelpWindowTest, TheContentsPaneListsTheHeadingsAndGoesToEach) {
    HelpWindow* w = Open(1);
    ASSERT_NE(w, nullptr);
    QTreeWidget* tree = w->tvwContents;
    QStringList sections;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) sections << tree->topLevelItem(i)->text(0);
    EXPECT_FALSE(sections.contains("目次"));  // the pane is the table of contents
    ASSERT_GE(sections.size(), 10);
    const QList<QTreeWidgetItem*> found = tree->findItems("調査結果", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    QTreeWidgetItem* report = found.front();
    ASSERT_GT(report->childCount(), 0);  // its h3 sections
    // The pane marks the section shown.
    ASSERT_NE(tree->currentItem(), nullptr);
    EXPECT_EQ(tree->currentItem()->text(0), "メインウィンドウ");

    QTreeWidgetItem* window = report->child(0);
    tree->scrollToItem(window);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(window).center());
    EXPECT_EQ(TopLine(w), window->text(0));
    EXPECT_TRUE(w->cmdBack->isEnabled());
    EXPECT_EQ(tree->currentItem(), window);
}

TEST_F(HelpWindowTest, FindGoesFromMatchToMatchAndSaysWhenThereIsNone) {
    HelpWindow* w = Open(1);
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(w->txtFind->hasFocus());
    test::TypeText(w->txtFind, "SfxTbl.old");
    QTest::keyClick(w->txtFind, Qt::Key_Return);
    const QTextCursor first = w->txtHelp->textCursor();
    EXPECT_EQ(first.selectedText(), "SfxTbl.old");
    QTest::keyClick(w, Qt::Key_F3);
    const QTextCursor second = w->txtHelp->textCursor();
    EXPECT_EQ(second.selectedText(), "SfxTbl.old");
    EXPECT_GT(second.position(), first.position());
    QTest::keyClick(w, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(w->txtHelp->textCursor().position(), first.position());
    EXPECT_TRUE(w->lblFindStatus->text().isEmpty());

    // Past the last match the search goes round from the top.
    int last = first.position();
    for (int i = 0; i < 200 && w->lblFindStatus->text().isEmpty(); ++i) {
        last = w->txtHelp->textCursor().position();
        w->FindNext();
    }
    EXPECT_EQ(w->lblFindStatus->text(), "先頭に戻って検索しました。");
    EXPECT_LT(w->txtHelp->textCursor().position(), last);

    // Typed in Japanese, and found nowhere: the place stays, the field says so.
    const int before = w->txtHelp->textCursor().position();
    w->txtFind->clear();
    test::TypeText(w->txtFind, "存在しない語句");
    QTest::mouseClick(w->cmdFindNext, Qt::LeftButton);
    EXPECT_EQ(w->lblFindStatus->text(), "「存在しない語句」は見つかりません。");
    EXPECT_EQ(w->txtHelp->textCursor().position(), before);
}

// The width of kana, letters and digits does not count, as a reader of
// Japanese expects; the manual writes some words one way only.
TEST_F(HelpWindowTest, FindIgnoresTheWidthOfKanaAndLetters) {
    HelpWindow* w = Open(1);
    ASSERT_NE(w, nullptr);
    const struct {
        QString typed, found;
    } rows[] = {
        {"ﾘｿｰｽﾌｫｰｸ", "リソースフォーク"},
        {"ＭａｃＢｉｎａｒｙ", "MacBinary"},
        {"ｍａｃbinary", "MacBinary"},
        {"ﾃﾞｰﾀ", "データ"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed.toStdString());
        w->txtFind->clear();
        test::TypeText(w->txtFind, row.typed);
        EXPECT_TRUE(w->FindNext());
        EXPECT_EQ(w->txtHelp->textCursor().selectedText(), row.found);
        EXPECT_TRUE(w->lblFindStatus->text().isEmpty() ||
                    w->lblFindStatus->text() == "先頭に戻って検索しました。");
    }
}

}  // namespace
}  // namespace tavlo
