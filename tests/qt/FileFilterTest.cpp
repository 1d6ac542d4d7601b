/*
 * Runs ToQtNameFilter over a table of Windows filter strings, in which bars divide labels from
 * semicolon-separated patterns, and compares the result with Qt's form.
 */
#include "qt/FileFilter.h"

#include <gtest/gtest.h>

TEST(FileFilter, WindowsFiltersBecomeQtNameFilters) {
    struct Case {
        const char* windows;
        const char* qt;
    };
    // Qt reads *.* as requiring a dot in the name, so the all-files pattern has to become a plain
    // *.
    const Case cases[] = {
        {"Text (*.txt)|*.txt||", "Text (*.txt)"},
        {"GO Category Summary Report File (*.se;*.txt)|*.se;*.txt||",
         "GO Category Summary Report File (*.se *.txt)"},
        {"Sets (*.se)|*.se|All Files (*.*)|*.*||", "Sets (*.se);;All Files (*)"},
        // The patterns that filter are the pair's second half, not what the text claims.
        {"Sets (*.se)|*.se;*.txt||", "Sets (*.se *.txt)"},
        {"Lists|*.lst||", "Lists (*.lst)"},
        {"Lists|*.lst", "Lists (*.lst)"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToQtNameFilter(c.windows).toStdString(), c.qt) << c.windows;
    }
}
