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
QString NameFilterText(const FileDialogFilter& f) {
    return f.caption + QStringLiteral(" (") + f.patterns.join(u' ') + u')';
}

class Dialog : public QFileDialog {
public:
    Dialog(QWidget* owner, bool multi, bool mustExist)
        : QFileDialog(owner), multi_(multi), mustExist_(mustExist) {}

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
            if (mustExist_ && !QFileInfo(f).absoluteDir().exists()) {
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
    bool mustExist_;
    QStringList chosen_;
};

}  // namespace

std::vector<FileDialogFilter> FileDialogFiltersParse(const std::string& filter) {
    std::vector<FileDialogFilter> out;
    if (filter.empty()) return out;
    const QStringList parts = Qs(filter).split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        FileDialogFilter f;
        f.caption = parts[i];
        for (QString p : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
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

std::unique_ptr<QFileDialog> FileDialogCreate(const FileDialogRequest& r) {
    auto d = std::make_unique<Dialog>(r.owner, r.multiSelect, r.mustExist);
    d->setWindowTitle(Qs(r.title));
    d->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite |
                  QFileDialog::HideNameFilterDetails);
    const bool save = r.kind == FileDialogKind::Save;
    d->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (!save && r.mustExist) {
        d->setFileMode(r.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    } else {
        d->setFileMode(QFileDialog::AnyFile);
        if (r.multiSelect) {
            for (auto* view : d->findChildren<QAbstractItemView*>())
                view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        }
    }

    QStringList names;
    for (const FileDialogFilter& f : FileDialogFiltersParse(r.filter)) {
        names << NameFilterText(f);
        d->captions << f.caption.simplified();
    }
    if (!names.isEmpty()) {
        d->setNameFilters(names);
        const int index = r.filterIndex >= 1 && r.filterIndex <= names.size() ? r.filterIndex : 1;
        d->selectNameFilter(names[index - 1]);
    }
    if (!r.initialFolder.empty() && QFileInfo(Qs(r.initialFolder)).isDir())
        d->setDirectory(Qs(r.initialFolder));
    if (!r.initialName.empty()) d->selectFile(Qs(r.initialName));
    return d;
}

FileDialogResult FileDialogResultGet(QFileDialog& dialog, int execResult) {
    FileDialogResult result;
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

FileDialogResult FileDialogRun(const FileDialogRequest& request) {
    const auto dialog = FileDialogCreate(request);
    const int r = dialog->exec();
    return FileDialogResultGet(*dialog, r);
}

}  // namespace tavlo
