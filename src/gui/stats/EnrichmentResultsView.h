#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/stats/EnrichmentRun.h"
#include "qt/FigureWriter.h"

class CFileChooser;
class CMessageService;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The results tab of an enrichment: the background statement, a search field, and the
// table of every tested category (category, description, K, k, expected, fold, p, q, the
// overlapping elements), sortable by any column, numbers by value. Clicking a category
// hands its elements on to be marked; the buttons export the shown rows as tab-separated
// text, export the figure of the shown rows at the top, and add the chosen category's
// elements as a set.
class CEnrichmentResultsView : public QWidget {
public:
    enum Column { kCategory, kDescription, kSize, kOverlap, kExpected, kFold, kP, kQ, kElements };
    // Rows of the figure: the first shown rows of the table, in its order.
    static constexpr int kFigureRows = 20;

    CEnrichmentResultsView(CFileChooser& files, CMessageService& messages,
                           QWidget* parent = nullptr);

    // Shows the run's result, which the view keeps; selection names what was tested.
    void ShowRun(std::shared_ptr<const CEnrichmentRun> run, const QString& selection);
    const CEnrichmentRun* Run() const { return run_.get(); }
    const std::shared_ptr<const CEnrichmentRun>& SharedRun() const { return run_; }

    // The category of the chosen row and its elements in the selection, as names.
    std::vector<std::string> ChosenElements() const;
    std::string ChosenCategory() const;
    // The chosen row's category index in the run, -1 for none.
    int ChosenCategoryIndex() const;

    CFigure Figure() const;

    // Told when the user picks a category (its elements; none when the choice goes).
    std::function<void(const std::vector<std::string>& elements)> onCategoryChosen;
    // The data files of the open sets and attributes, which the table's export refuses.
    std::function<std::vector<std::string>()> dataFiles;
    // Adds a set of that name and elements; false when it was not added.
    std::function<bool(const std::string& name, const std::vector<std::string>& elements)>
        onAddAsSet;
    // Whether a set can be added at all (there are fewer than 128).
    std::function<bool()> canAddSet;
    std::function<void(const CFigure& figure)> onExportFigure;
    // Orders the matrix's columns by the chosen category (its index in the run).
    std::function<void(int category)> onSortColumns;

    // Enables "Add as a set" as the choice and the number of sets allow.
    void UpdateButtons();

private:
    void FillTable();
    void ApplySearch();
    void ExportTable();
    void AddChosenAsSet();
    void ChoiceChanged();
    // The result rows of the table rows that are shown, in the table's order.
    std::vector<const CEnrichmentRow*> ShownRows() const;
    const CEnrichmentRow* RowAt(int tableRow) const;

    CFileChooser& files_;
    CMessageService& messages_;
    std::shared_ptr<const CEnrichmentRun> run_;
    QString selection_;
    QLabel* statement_;
    QLineEdit* search_;
    QTableWidget* table_;
    QPushButton* exportTable_;
    QPushButton* exportFigure_;
    QPushButton* addAsSet_;
    QPushButton* sortColumns_;
};
