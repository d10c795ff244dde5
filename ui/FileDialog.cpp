#include "ui/FileDialog.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include "ui/MessageBox.h"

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
