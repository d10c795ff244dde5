#include "ui/FileDialog.h"

#include <QAbstractItemView>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMimeDatabase>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTreeView>
#include <algorithm>

#include "ui/MessageBox.h"
#include "ui/WidgetPlacement.h"

namespace tavlo {

namespace {

QString Qs(const std::string& s) {
    return QString::fromStdString(s);
}

// QFileDialog reads the patterns from the last parentheses of a filter and,
// with HideNameFilterDetails, shows only what stands before them: so the
// caption appears exactly as given while the dialog matches our patterns.
QString NameFilterText(const QtNameFilter& f) {
    return f.caption + QStringLiteral(" (") + f.patterns.join(u' ') + u')';
}

// Qt sizes the detail list's columns for English texts ("128.88 GB",
// "10/29/81 02:02PM", "mp3Folder"), or as a Qt dialog last left them, and
// sizes, types and dates in Japanese came out cut short: each column gets at
// least the width of a long text of its kind, formatted as the list formats
// it, and the dialog grows until the columns fit, as far as the screen
// allows.
void DetailColumnsFit(QFileDialog& dialog) {
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!list) return;
    QHeaderView* header = list->header();
    if (header->count() < 4) return;
    const QFontMetrics metrics(list->font());
    const QLocale system = QLocale::system();
    const QMimeDatabase types;
    const auto widest = [&](const QStringList& texts) {
        int width = 0;
        for (const QString& t : texts) width = std::max(width, metrics.horizontalAdvance(t));
        return width + metrics.horizontalAdvance(QStringLiteral("MMM"));
    };
    const int widths[] = {
        widest({system.formattedDataSize(1023), system.formattedDataSize(1023LL << 10),
                system.formattedDataSize(1023LL << 20)}),
        // Texts and pictures are what arrives from a Macintosh most.
        widest({types.mimeTypeForName(QStringLiteral("text/plain")).comment(),
                types.mimeTypeForName(QStringLiteral("image/x-pict")).comment()}),
        widest({system.toString(QDateTime(QDate(2000, 12, 28), QTime(23, 59, 59)),
                                QLocale::ShortFormat)}),
    };
    for (int column = 1; column <= 3; ++column)
        header->resizeSection(column, std::max(header->sectionSize(column), widths[column - 1]));
    if (dialog.layout()) dialog.layout()->activate();
    // The folder is read after the dialog appears: room for the scroll bar a
    // long one brings.
    const int bar = list->verticalScrollBar()->isVisible()
                        ? 0
                        : list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    const int missing = header->length() + bar - list->viewport()->width();
    if (missing > 0) dialog.resize(WindowSizeFit(dialog, dialog.size() + QSize(missing, 0)));
}

class Dialog : public QFileDialog {
public:
    Dialog(QWidget* owner, bool multi, bool pathMustExist)
        : QFileDialog(owner), multi_(multi), pathMustExist_(pathMustExist) {}

    // Several names typed into the name field of a save dialog, or chosen in
    // its list; Qt's own dialog would keep only the first.
    const QStringList& Chosen() const { return chosen_; }
    // The filters' captions as the list shows them.
    QStringList captions;

protected:
    // Before the dialog centres itself over its owner, with Qt's saved
    // column widths in place.
    void showEvent(QShowEvent* e) override {
        if (!e->spontaneous()) DetailColumnsFit(*this);
        QFileDialog::showEvent(e);
    }
    void accept() override {
        chosen_.clear();
        if (fileMode() != QFileDialog::AnyFile) {
            QFileDialog::accept();  // Qt checks that every file exists
            return;
        }
        const QStringList files = multi_ ? TypedFiles() : selectedFiles();
        if (files.isEmpty() || (files.size() == 1 && QFileInfo(files.first()).isDir())) {
            QFileDialog::accept();  // empty name field, or a folder to enter
            return;
        }
        for (const QString& f : files) {
            if (pathMustExist_ && !QFileInfo(f).absoluteDir().exists()) {
                MessageBoxShow(
                    this,
                    QDir::toNativeSeparators(f) + QStringLiteral("\nフォルダが見つかりません。\n"
                                                                 "パスを確かめてください。"),
                    QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok);
                return;
            }
        }
        if (files.size() == 1 || !multi_) {
            QFileDialog::accept();
            return;
        }
        chosen_ = files;
        QDialog::accept();
    }

private:
    // The names in the name field, "a" "b" for several, as absolute paths.
    // Qt's own selection would prefer the files of the list that exist.
    QStringList TypedFiles() const {
        const auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString text = edit ? edit->text() : QString();
        if (!text.contains(u'"')) return selectedFiles();
        QStringList files;
        const QStringList parts = text.split(u'"');
        for (qsizetype i = 1; i < parts.size(); i += 2) {
            if (!parts[i].isEmpty()) files << directory().absoluteFilePath(parts[i]);
        }
        return files;
    }

    bool multi_;
    bool pathMustExist_;
    QStringList chosen_;
};

}  // namespace

std::vector<QtNameFilter> QtNameFiltersGet(const std::vector<QtFileFilter>& filters) {
    std::vector<QtNameFilter> out;
    for (const QtFileFilter& filter : filters) {
        QtNameFilter f;
        f.caption = Qs(filter.description);
        for (QString p : Qs(filter.pattern).split(u';', Qt::SkipEmptyParts)) {
            p = p.trimmed();
            if (p.isEmpty()) continue;
            // On Windows "*.*" also matches names without a dot, which is how
            // files from a Macintosh usually arrive.
            f.patterns << (p == QStringLiteral("*.*") ? QStringLiteral("*") : p);
        }
        if (f.patterns.isEmpty()) f.patterns << QStringLiteral("*");
        out.push_back(f);
    }
    return out;
}

std::unique_ptr<QFileDialog> QtFileDialogCreate(const QtFileDialogRequest& r) {
    auto d = std::make_unique<Dialog>(r.owner, r.multiSelect, r.pathMustExist);
    d->setWindowTitle(Qs(r.title));
    QFileDialog::Options options =
        QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails;
    if (!r.overwritePrompt) options |= QFileDialog::DontConfirmOverwrite;
    d->setOptions(options);
    d->setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (r.fileMustExist) {
        d->setFileMode(r.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    } else {
        d->setFileMode(QFileDialog::AnyFile);
        if (r.multiSelect) {
            for (auto* view : d->findChildren<QAbstractItemView*>())
                view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        }
    }

    QStringList names;
    for (const QtNameFilter& f : QtNameFiltersGet(r.filters)) {
        names << NameFilterText(f);
        d->captions << f.caption.simplified();
    }
    if (!names.isEmpty()) {
        d->setNameFilters(names);
        const int index = r.filterIndex >= 1 && r.filterIndex <= names.size() ? r.filterIndex : 1;
        d->selectNameFilter(names[index - 1]);
    }
    if (!r.folder.empty() && QFileInfo(Qs(r.folder)).isDir()) d->setDirectory(Qs(r.folder));
    if (!r.name.empty()) d->selectFile(Qs(r.name));
    return d;
}

QtFileDialogResult QtFileDialogResultGet(QFileDialog& dialog, int execResult) {
    QtFileDialogResult result;
    // The dialog names the filter in use by its full text or, with details
    // hidden, by its caption.
    const auto* own = dynamic_cast<const Dialog*>(&dialog);
    const QString selected = dialog.selectedNameFilter();
    qsizetype index = dialog.nameFilters().indexOf(selected);
    if (index < 0 && own) index = own->captions.indexOf(selected);
    result.filterIndex = index >= 0 ? static_cast<int>(index) + 1 : 1;
    if (execResult != QDialog::Accepted) return result;
    const QStringList files =
        own && !own->Chosen().isEmpty() ? own->Chosen() : dialog.selectedFiles();
    for (const QString& f : files)
        result.paths.push_back(QDir::toNativeSeparators(f).toStdString());
    result.accepted = !result.paths.empty();
    return result;
}

QtFileDialogResult QtFileDialogRun(const QtFileDialogRequest& request) {
    const auto dialog = QtFileDialogCreate(request);
    const int r = dialog->exec();
    return QtFileDialogResultGet(*dialog, r);
}

}  // namespace tavlo
