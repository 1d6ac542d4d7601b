#include "qt/QtFileChooser.h"

#include <QFileDialog>
#include <QStringList>

namespace {
QString QtPatterns(const QString& patterns) {
    QStringList parts = patterns.split(';', Qt::SkipEmptyParts);
    for (QString& part : parts) {
        // "*.*" means every file on Windows; Qt's dialogs only match names with a dot.
        if (part.trimmed() == "*.*") {
            part = "*";
        }
    }
    return parts.join(' ');
}
}  // namespace

QString QtFilterFromWindowsFilter(const std::string& filter) {
    const QStringList fields = QString::fromStdString(filter).split('|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
        const QString description = fields[i].trimmed();
        if (description.isEmpty()) {
            break;
        }
        // Qt reads the patterns from the last brackets of an entry, so the pattern field
        // is always appended in Qt's spelling.
        QString shown = description;
        const qsizetype open = shown.lastIndexOf('(');
        if (open >= 0 && shown.endsWith(')')) {
            shown = shown.left(open).trimmed();
        }
        entries << shown + " (" + QtPatterns(fields[i + 1]) + ")";
    }
    return entries.join(";;");
}

std::optional<std::vector<std::string>> CQtFileChooser::ChooseOpenFiles(
    QWidget* owner, const CFileRequest& request) {
    const QString title = QString::fromStdString(request.title);
    const QString filter = QtFilterFromWindowsFilter(request.filter);
    QStringList chosen;
    if (request.multipleSelection) {
        chosen = QFileDialog::getOpenFileNames(owner, title, QString(), filter);
    } else {
        const QString one = QFileDialog::getOpenFileName(owner, title, QString(), filter);
        if (!one.isEmpty()) {
            chosen << one;
        }
    }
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
                       QtFilterFromWindowsFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().front().toStdString();
}
