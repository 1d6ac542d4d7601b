/*
 * Asks the user for files through Qt's dialogs and returns the chosen paths, or nullopt when
 * nothing was chosen. Both methods convert the request's filter with ToQtNameFilter first. Opening
 * uses QFileDialog's static calls; saving builds the dialog itself, since the static calls take no
 * default suffix.
 */
#include "qt/QtFileChooser.h"

#include <QFileDialog>
#include <QStringList>

#include "qt/FileFilter.h"

std::optional<std::vector<std::string>> CQtFileChooser::ChooseOpenFiles(
    QWidget* owner, const CFileRequest& request) {
    const QString title = QString::fromStdString(request.title);
    const QString filter = ToQtNameFilter(QString::fromStdString(request.filter));
    QStringList chosen;
    if (request.multipleSelection) {
        chosen = QFileDialog::getOpenFileNames(owner, title, QString(), filter);
    } else {
        const QString one = QFileDialog::getOpenFileName(owner, title, QString(), filter);
        if (!one.isEmpty()) {
            chosen << one;
        }
    }
    // Both branches fill the same list, so an empty one means a cancelled dialog for one file or
    // several.
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    std::vector<std::string> paths;
    for (const QString& path : chosen) {
        paths.push_back(path.toStdString());
    }
    return paths;
}

std::optional<std::string> CQtFileChooser::ChooseSaveFile(QWidget* owner,
                                                          const CFileRequest& request) {
    QFileDialog dialog(owner, QString::fromStdString(request.title), QString(),
                       ToQtNameFilter(QString::fromStdString(request.filter)));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt adds the suffix only to a name typed without one.
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    if (!request.proposedName.empty()) {
        // An element or set name may hold a slash; it names a file here, not a folder.
        QString name = QString::fromStdString(request.proposedName);
        // "A/B" becomes "A_B"; otherwise the dialog would look for B in folder A.
        name.replace('/', '_');
        dialog.selectFile(name);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().front().toStdString();
}
