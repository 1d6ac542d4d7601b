#pragma once

#include <QString>

// Turns a filter written the Windows way, pairs of description and patterns separated by
// '|' and closed by "||" ("Sets (*.se;*.txt)|*.se;*.txt||"), into a Qt name filter
// ("Sets (*.se *.txt)"), entries separated by ";;". Qt filters by the patterns in the
// description's parentheses, so those are replaced by the pair's own patterns.
QString ToQtNameFilter(const QString& windowsFilter);
