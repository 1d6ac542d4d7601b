#pragma once

#include <functional>
#include <vector>

#include <QDialog>

class CGeneSetCollection;
class CGeneSetTableModel;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSortFilterProxyModel;
class QSpinBox;
class QTableView;

// Picks the sets to load from a gene-set collection too large to load whole: a table of
// name, size and description with a check box per set, sortable by any column, narrowed by
// a search text (in names and descriptions, any case) and a size range, with a running
// count of the ticked sets against the collection's limit. OK loads the ticked sets.
class CGeneSetPickerDlg : public QDialog {
public:
    CGeneSetPickerDlg(const CGeneSetCollection& collection, int limit, QWidget* parent);

    // The ticked sets as indices into the collection, in file order.
    std::vector<int> PickedIndices() const;

    // How a tick refused at the limit is told; a plain beep unless set.
    void SetBeep(std::function<void()> beep);

    // Ticks the shown rows from the top, as far as the limit allows.
    void TickShown();
    void UntickAll();

    QLineEdit* SearchEdit() const { return search_; }
    QSpinBox* MinSizeBox() const { return minSize_; }
    QSpinBox* MaxSizeBox() const { return maxSize_; }
    QTableView* Table() const { return table_; }
    QLabel* CountLabel() const { return count_; }

private:
    // The count follows every tick and every change of the search or the size range.
    void UpdateFilter();
    void UpdateCount();
    int ShownTickedCount() const;

    CGeneSetTableModel* model_;
    QSortFilterProxyModel* proxy_;
    QLineEdit* search_;
    QSpinBox* minSize_;
    QSpinBox* maxSize_;
    QTableView* table_;
    QLabel* count_;
    QDialogButtonBox* buttons_;
    int limit_;
    int skippedSets_;
    bool tickShownStopped_ = false;  // "Tick shown" stopped at the limit before the last row
};
