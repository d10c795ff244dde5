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
Names ListedNames(QFileDialog* d, const QString& always) {
    auto* view = d->findChild<QListView*>(QStringLiteral("listView"));
    if (!view || !view->model()) return {};
    QAbstractItemModel* m = view->model();
    const auto listed = [&] {
        Names names;
        for (int row = 0; row < m->rowCount(view->rootIndex()); ++row)
            names.push_back(m->index(row, 0, view->rootIndex()).data().toString().toStdString());
        std::sort(names.begin(), names.end());
        return names;
    };
    (void)QTest::qWaitFor([&] {
        const Names n = listed();
        return std::find(n.begin(), n.end(), always.toStdString()) != n.end();
    });
    QTest::qWait(50);
    return listed();
}

// Types the name field's text, as a user does (with the focus in the field,
// so the dialog keeps the text as typed), and accepts.
void Accept(QFileDialog* d, const QString& nameField) {
    auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    EXPECT_TRUE(QTest::qWaitForWindowActive(d));
    edit->setFocus();
    edit->setText(nameField);
    static_cast<QDialog*>(d)->accept();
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
            listed = ListedNames(d, QStringLiteral("a.txt"));
            caption = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentText();
            Accept(d, QStringLiteral("a.txt"));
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
            // Once the folder is read; the dialog is closed in any case.
            const bool read = list && QTest::qWaitFor([&] {
                                  return list->model()->rowCount(list->rootIndex()) == 6;
                              });
            EXPECT_TRUE(read);
            if (read) {
                QTest::qWait(50);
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
            Accept(d, typed);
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
        Accept(d, QStringLiteral("missing.bin"));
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
    test::WhenModal<QFileDialog>([](QFileDialog* d) { static_cast<QDialog*>(d)->accept(); });
    EXPECT_EQ(QtFileDialogRun(req).paths, Names{dir + "/写真.pict"});
}

TEST_F(FileDialogTest, SaveAsksNothingAboutAnExistingFile) {
    // A question of the dialog's own would still be open a moment after the
    // name is accepted; it is counted and answered No.
    int boxes = 0;
    test::WhenModal<QFileDialog>([&](QFileDialog* d) {
        QTimer::singleShot(300, [&] {
            if (auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++boxes;
                b->reject();
            }
        });
        Accept(d, QStringLiteral("a.txt"));
    });
    const QtFileDialogResult result = QtFileDialogRun(Request(true));
    QTest::qWait(400);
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
        Accept(d, QStringLiteral("a.txt"));
    });
    EXPECT_EQ(QtFileDialogRun(req).paths, Names{dir + "/a.txt"});
    EXPECT_TRUE(asked.contains(QStringLiteral("a.txt"))) << asked.toStdString();
}

TEST_F(FileDialogTest, SaveTakesSeveralNamesAndNeedsTheirFolder) {
    test::WhenModal<QFileDialog>(
        [&](QFileDialog* d) { Accept(d, QStringLiteral("\"new 1.txt\" \"a.txt\"")); });
    EXPECT_EQ(QtFileDialogRun(Request(true)).paths, (Names{dir + "/new 1.txt", dir + "/a.txt"}));

    // A name in a folder that does not exist: our message, the dialog stays.
    QString message;
    bool stayedOpen = false;
    test::WhenModal<QFileDialog>([&](QFileDialog* d) {
        test::WhenModal<QMessageBox>([&](QMessageBox* b) {
            message = b->windowTitle() + "|" + b->text();
            b->accept();
        });
        Accept(d, QStringLiteral("gone/out.txt"));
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
