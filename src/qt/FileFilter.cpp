/*
 * Splits the filter at '|' and reads it two fields at a time, turning each description and its
 * patterns into one Qt entry.
 */
#include "qt/FileFilter.h"

#include <QStringList>

namespace {

// Windows matches every file with "*.*"; on Linux that pattern would skip names without a dot.
QString QtPatterns(const QString& patterns) {
    QStringList list = patterns.split(';', Qt::SkipEmptyParts);
    for (QString& pattern : list) {
        pattern = pattern.trimmed();
        if (pattern == "*.*") {
            pattern = "*";
        }
    }
    return list.join(' ');
}

QString DescriptionWithoutPatterns(const QString& description) {
    const QString trimmed = description.trimmed();
    // Only the last parenthesis is cut: "Data (old) (*.dat)" keeps "Data (old)".
    const qsizetype open = trimmed.lastIndexOf('(');
    if (trimmed.endsWith(')') && open >= 0) {
        return trimmed.left(open).trimmed();
    }
    return trimmed;
}

}  // namespace

QString ToQtNameFilter(const QString& windowsFilter) {
    const QStringList fields = windowsFilter.split('|');
    QStringList entries;
    // The bound asks for a full pair, so a single field left at the end is ignored. "A|*.a||"
    // splits into A, *.a and two empty fields, giving one entry, "A (*.a)".
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
        if (fields[i].isEmpty() && fields[i + 1].isEmpty()) {
            break;  // the closing "||"
        }
        const QString patterns = QtPatterns(fields[i + 1]);
        const QString description = DescriptionWithoutPatterns(fields[i]);
        // A pair without a description is shown as its bare patterns.
        entries << (description.isEmpty() ? patterns
                                          : QString("%1 (%2)").arg(description, patterns));
    }
    return entries.join(";;");
}
