// The file dialogs, driven as a user would: filters, multiple selection, the
// save dialog without questions of its own, the initial folder and name.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeView>
#include <filesystem>

#include "tests/support/TestEnv.h"
#include "tests/ui/UiTestKit.h"
#include "ui/FileDialog.h"

namespace tavlo {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// The names the dialog lists in its folder, once it has read the folder.
Names ListedNames(QFileDialog* d) {
    Names names;
    if (!test::FileDialogReady(d)) return names;
    for (const QString& n : test::FileDialogListed(d)) names.push_back(n.toStdString());
    std::sort(names.begin(), names.end());
    return names;
}

class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test::FreshDir("dialog");
        for (const char* name : {"a.txt", "noext", "写真.pict"})
            test::WriteFile(dir + "/" + name, "x");
    }
    // As the main window asks: the input's open dialog with "file must
    // exist", the output's save dialog with "path must exist".
    QtFileDialogRequest Request(bool save) const {
        QtFileDialogRequest r;
        r.save = save;
        r.title = save ? "出力ﾌｧｲﾙの選択" : "入力ﾌｧｲﾙの選択";
        r.filters = {{"全てのﾌｧｲﾙ(*.*)", "*.*"}};
        r.folder = dir;
        r.multiSelect = true;
        r.fileMustExist = !save;
        r.pathMustExist = save;
        return r;
    }
    std::string dir;
};

TEST(FileDialogFilters, CaptionsStayAndStarDotStarMatchesEverything) {
    const std::vector<QtFileFilter> filters = {
        {"全てのﾌｧｲﾙ(*.*)", "*.*"}, {"ﾃｷｽﾄ(*.txt;*.doc)", "*.txt; *.doc"}, {"空", ""}};
    const std::vector<std::pair<QString, QStringList>> expected = {
        {"全てのﾌｧｲﾙ(*.*)", {"*"}}, {"ﾃｷｽﾄ(*.txt;*.doc)", {"*.txt", "*.doc"}}, {"空", {"*"}}};
    const auto got = QtNameFiltersGet(filters);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].caption, expected[i].first);
        EXPECT_EQ(got[i].patterns, expected[i].second);
    }
}

TEST_F(FileDialogTest, FiltersShowTheirCaptionAndStarDotStarListsNamesWithoutDot) {
    const std::vector<QtFileFilter> all = {{"全てのﾌｧｲﾙ(*.*)", "*.*"}};
    const std::vector<QtFileFilter> two = {{"ﾃｷｽﾄ(*.txt)", "*.txt"}, {"全てのﾌｧｲﾙ(*.*)", "*.*"}};
    struct Row {
        std::vector<QtFileFilter> filters;
        int index;
        const char* caption;
        Names listed;
    };
    const Row rows[] = {
        {all, 1, "全てのﾌｧｲﾙ(*.*)", {"a.txt", "noext", "写真.pict"}},
        {two, 1, "ﾃｷｽﾄ(*.txt)", {"a.txt"}},
        {two, 2, "全てのﾌｧｲﾙ(*.*)", {"a.txt", "noext", "写真.pict"}},
        {two, 0, "ﾃｷｽﾄ(*.txt)", {"a.txt"}},  // 0: the first
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.caption) + " " + std::to_string(r.index));
        QtFileDialogRequest req = Request(false);
        req.filters = r.filters;
        req.filterIndex = r.index;
        Names listed;
        QString caption;
        test::WhenModal<QFileDialog>([&](QFileDialog* d) {
            listed = ListedNames(d);
            caption = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentText();
            test::FileDialogAccept(d, QStringLiteral("a.txt"));
        });
        const QtFileDialogResult result = QtFileDialogRun(req);
        EXPECT_EQ(listed, r.listed);
        EXPECT_EQ(caption, QString::fromUtf8(r.caption));
        EXPECT_TRUE(result.accepted);
        EXPECT_EQ(result.filterIndex, std::max(r.index, 1));
    }
}

// The checks of the detail list, read once the dialog has read its folder.
void ColumnsCheck(QFileDialog* d, QTreeView* list, bool leaveNarrow) {
    QHeaderView* header = list->header();
    for (int column = 1; column <= 3; ++column) {
        EXPECT_LE(static_cast<QAbstractItemView*>(list)->sizeHintForColumn(column),
                  header->sectionSize(column))
            << header->model()->headerData(column, Qt::Horizontal).toString().toStdString();
    }
    // Every column in view, or the dialog as wide as the screen allows.
    const int screenWidth = d->screen()->availableGeometry().width();
    EXPECT_TRUE(header->length() <= list->viewport()->width() ||
                d->frameGeometry().width() == screenWidth)
        << header->length() << " in " << list->viewport()->width() << ", dialog "
        << d->frameGeometry().width() << " on " << screenWidth;
    QStringList folderTypes;
    for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
        const QModelIndex name = list->model()->index(row, 0, list->rootIndex());
        if (name.data().toString() == QStringLiteral("写真集"))
            folderTypes << name.siblingAtColumn(2).data().toString();
    }
    EXPECT_EQ(folderTypes, QStringList{QStringLiteral("フォルダー")});
    // As an older dialog may leave them, for the next opening.
    if (leaveNarrow) {
        for (int column = 1; column <= 3; ++column) header->resizeSection(column, 30);
    }
}

// The detail list shows each file's size, type and date whole, with every
// column in view as far as the screen allows: at first, and when an earlier
// dialog left the columns narrow (Qt keeps their widths for every Qt program
// of the user); a folder's type in Japanese too.
TEST_F(FileDialogTest, TheDetailListShowsSizesTypesAndDatesWhole) {
    test::WriteFile(dir + "/kilo.txt", std::string(1023, 'x'));
    test::WriteFile(dir + "/mega.bin", std::string(1536 * 1024, '\0'));
    fs::create_directory(dir + "/写真集");
    for (const bool leftNarrow : {false, true}) {
        SCOPED_TRACE(leftNarrow ? "after narrow columns" : "at first");
        test::WhenModal<QFileDialog>([&](QFileDialog* d) {
            auto* list = d->findChild<QTreeView*>(QStringLiteral("treeView"));
            ASSERT_NE(list, nullptr);
            // Once the folder is read and laid out; the dialog is closed in
            // any case.
            if (test::FileDialogReady(d)) {
                QCoreApplication::sendPostedEvents();
                list->doItemsLayout();
                ColumnsCheck(d, list, !leftNarrow);
            }
            d->reject();
        });
        QtFileDialogRun(Request(false));
    }
}

TEST_F(FileDialogTest, OpenReturnsOneOrSeveralNativePaths) {
    const std::pair<QString, Names> cases[] = {
        {QStringLiteral("noext"), {dir + "/noext"}},
        {QStringLiteral("\"a.txt\" \"写真.pict\" \"noext\""),
         {dir + "/a.txt", dir + "/写真.pict", dir + "/noext"}},
    };
    for (const auto& [typed, expected] : cases) {
        SCOPED_TRACE(typed.toStdString());
        QString title;
        test::WhenModal<QFileDialog>([&](QFileDialog* d) {
            title = d->windowTitle();
            test::FileDialogAccept(d, typed);
        });
        const QtFileDialogResult result = QtFileDialogRun(Request(false));
        EXPECT_EQ(title, "入力ﾌｧｲﾙの選択");
        EXPECT_TRUE(result.accepted);
        EXPECT_EQ(result.paths, expected);
    }
}

TEST_F(FileDialogTest, OpenRefusesAMissingFileAndCancelGivesNothing) {
    QString message;
    bool stayedOpen = false;
    test::WhenModal<QFileDialog>([&](QFileDialog* d) {
        test::WhenModal<QMessageBox>([&](QMessageBox* b) {
            message = b->text();
            b->accept();
        });
        test::FileDialogAccept(d, QStringLiteral("missing.bin"));
        stayedOpen = d->isVisible();
        d->reject();
    });
    const QtFileDialogResult result = QtFileDialogRun(Request(false));
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(message.contains(QStringLiteral("missing.bin"))) << message.toStdString();
    EXPECT_FALSE(result.accepted);
    EXPECT_TRUE(result.paths.empty());
}

TEST_F(FileDialogTest, OpensInTheInitialFolderWithTheInitialName) {
    QtFileDialogRequest req = Request(false);
    req.name = "写真.pict";
    test::WhenModal<QFileDialog>([](QFileDialog* d) {
        if (test::FileDialogReady(d)) {
            static_cast<QDialog*>(d)->accept();
        } else {
            d->reject();
        }
    });
    EXPECT_EQ(QtFileDialogRun(req).paths, Names{dir + "/写真.pict"});
}

TEST_F(FileDialogTest, SaveAsksNothingAboutAnExistingFile) {
    // A question of the dialog's own would be asked inside accept(), which
    // returns only once it is answered: while accept() runs, every box shown
    // is counted and answered No.
    int boxes = 0;
    test::WhenModal<QFileDialog>([&](QFileDialog* d) {
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++boxes;
                b->reject();
            }
        });
        watch.start(10);
        test::FileDialogAccept(d, QStringLiteral("a.txt"));
    });
    const QtFileDialogResult result = QtFileDialogRun(Request(true));
    EXPECT_EQ(boxes, 0);
    EXPECT_TRUE(result.accepted);
    EXPECT_EQ(result.paths, Names{dir + "/a.txt"});
}

TEST_F(FileDialogTest, OverwritePromptAsksOnlyWhenRequested) {
    QtFileDialogRequest req = Request(true);
    req.multiSelect = false;
    req.overwritePrompt = true;
    QString asked;
    test::WhenModal<QFileDialog>([&](QFileDialog* d) {
        test::WhenModal<QMessageBox>([&](QMessageBox* b) {
            asked = b->text();
            b->button(QMessageBox::Yes)->click();
        });
        test::FileDialogAccept(d, QStringLiteral("a.txt"));
    });
    EXPECT_EQ(QtFileDialogRun(req).paths, Names{dir + "/a.txt"});
    EXPECT_TRUE(asked.contains(QStringLiteral("a.txt"))) << asked.toStdString();
}

TEST_F(FileDialogTest, SaveTakesSeveralNamesAndNeedsTheirFolder) {
    test::WhenModal<QFileDialog>([&](QFileDialog* d) {
        test::FileDialogAccept(d, QStringLiteral("\"new 1.txt\" \"a.txt\""));
    });
    EXPECT_EQ(QtFileDialogRun(Request(true)).paths, (Names{dir + "/new 1.txt", dir + "/a.txt"}));

    // A name in a folder that does not exist: our message, the dialog stays.
    QString message;
    bool stayedOpen = false;
    test::WhenModal<QFileDialog>([&](QFileDialog* d) {
        test::WhenModal<QMessageBox>([&](QMessageBox* b) {
            message = b->windowTitle() + "|" + b->text();
            b->accept();
        });
        test::FileDialogAccept(d, QStringLiteral("gone/out.txt"));
        stayedOpen = d->isVisible();
        d->reject();
    });
    EXPECT_FALSE(QtFileDialogRun(Request(true)).accepted);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(
        message.toStdString(),
        "Tavlo|" + dir + "/gone/out.txt\nフォルダが見つかりません。\nパスを確かめてください。");
}

}  // namespace
}  // namespace tavlo
