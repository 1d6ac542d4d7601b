/*
 * Shows one enrichment run as a sortable, searchable table and passes the user's choices on
 * through callbacks. ShowRun stores the run, fills the table, reapplies the search and updates the
 * buttons. Sorting moves table rows, so each row's first item carries its index in the result, and
 * RowAt uses it to get from the screen back to the data. The table export and the figure both go
 * through ShownRows, so they follow the current search and order. The callbacks are public members
 * that may be left empty; each is checked before it is called.
 */
#include "gui/stats/EnrichmentResultsView.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "qt/FileChooser.h"
#include "qt/MessageService.h"
#include "qt/QtDrawContext.h"
#include "qt/SaveWholeFile.h"
#include "render/stats/EnrichmentFigure.h"

namespace {

// The value a column sorts by, kept beside the text it shows.
constexpr int kSortRole = Qt::UserRole;
// The index of the row in the result, on the first column's item.
constexpr int kResultRowRole = Qt::UserRole + 1;

// An item that sorts by its number, not its text.
class CNumberItem : public QTableWidgetItem {
public:
    CNumberItem(const QString& text, double value) : QTableWidgetItem(text) {
        setData(kSortRole, value);
        setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Called by the table when it sorts. Comparing the text instead would place "10" before "9".
    // Both operands carry kSortRole, because FillTable puts only this class in the numeric
    // columns.
    bool operator<(const QTableWidgetItem& other) const override {
        return data(kSortRole).toDouble() < other.data(kSortRole).toDouble();
    }
};

QString Fixed(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

QString Scientific(double logP) {
    return QString::fromStdString(ScientificFromLog(logP));
}

}  // namespace

// The widgets are made without parents; the layouts installed on the view adopt them, so Qt
// deletes them with it.
CEnrichmentResultsView::CEnrichmentResultsView(CFileChooser& files, CMessageService& messages,
                                               QWidget* parent)
    : QWidget(parent),
      files_(files),
      messages_(messages),
      statement_(new QLabel),
      search_(new QLineEdit),
      table_(new QTableWidget(0, kElements + 1)),
      exportTable_(new QPushButton("Export...")),
      exportFigure_(new QPushButton("Export Figure...")),
      addAsSet_(new QPushButton("Add as a set")),
      sortColumns_(new QPushButton("Sort Columns by Category")) {
    setObjectName("enrichmentResults");
    statement_->setObjectName("enrichmentStatement");
    search_->setObjectName("enrichmentSearch");
    search_->setPlaceholderText("Find a category");
    search_->setClearButtonEnabled(true);
    table_->setObjectName("enrichmentTable");
    // The labels must stay in the order of the Column enum: kElements is 8, so the table has 9
    // columns for these 9 labels.
    table_->setHorizontalHeaderLabels(
        {"Category", "Description", "K", "k", "Expected", "Fold", "p", "q", "Elements"});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    // One line a category: the elements run on to the right, in full in the tooltip.
    table_->setWordWrap(false);
    // Row height follows the font with 6 pixels to spare, for example 22 for a font 16 high.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setStretchLastSection(true);
    exportTable_->setObjectName("exportEnrichment");
    exportFigure_->setObjectName("exportEnrichmentFigure");
    addAsSet_->setObjectName("addCategoryAsSet");
    sortColumns_->setObjectName("sortColumnsByCategory");
    sortColumns_->setToolTip(
        "Order the matrix's columns by the p of their own elements for this category, smallest "
        "first");

    auto* top = new QHBoxLayout;
    top->addWidget(statement_, 1);
    top->addWidget(search_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(sortColumns_);
    buttons->addWidget(addAsSet_);
    buttons->addWidget(exportFigure_);
    buttons->addWidget(exportTable_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(top);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);

    connect(search_, &QLineEdit::textChanged, this, [this] { ApplySearch(); });
    connect(table_, &QTableWidget::itemSelectionChanged, this, [this] { ChoiceChanged(); });
    connect(exportTable_, &QPushButton::clicked, this, [this] { ExportTable(); });
    // The callback is looked up at each click, since the owner sets it after construction and may
    // clear it later.
    connect(exportFigure_, &QPushButton::clicked, this, [this] {
        if (onExportFigure) {
            onExportFigure(Figure());
        }
    });
    connect(addAsSet_, &QPushButton::clicked, this, [this] { AddChosenAsSet(); });
    connect(sortColumns_, &QPushButton::clicked, this, [this] {
        if (onSortColumns && ChosenCategoryIndex() >= 0) {
            onSortColumns(ChosenCategoryIndex());
        }
    });
    // No run is present yet, so this first call disables all four buttons.
    UpdateButtons();
}

// The run must not be null, as it is read at once. It has to be stored before FillTable, which
// reads run_, and the search comes after the fill because it hides rows of the new table. Text
// left in the search field therefore filters the new run too.
void CEnrichmentResultsView::ShowRun(std::shared_ptr<const CEnrichmentRun> run,
                                     const QString& selection) {
    run_ = std::move(run);
    selection_ = selection;
    statement_->setText(selection + ": " + QString::fromStdString(run_->result.statement));
    FillTable();
    ApplySearch();
    UpdateButtons();
}

void CEnrichmentResultsView::FillTable() {
    // With sorting on, setting an item in the sorted column could move its row at once, and the
    // remaining items for r would then land in another category's row.
    table_->setSortingEnabled(false);
    table_->clearContents();
    const std::vector<CEnrichmentRow>& rows = run_->result.rows;
    table_->setRowCount(static_cast<int>(rows.size()));
    const CGeneSetEnrichment& enrichment = run_->enrichment;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const CEnrichmentRow& row = rows[static_cast<std::size_t>(r)];
        const CGeneSetEnrichment::CCategory& category = enrichment.Category(row.category);
        auto* name = new QTableWidgetItem(QString::fromStdString(category.name));
        // At this point the table row equals the result row; after sorting, this stored index is
        // the only link between them.
        name->setData(kResultRowRole, r);
        QStringList elements;
        for (const std::uint32_t id : row.elements) {
            elements << QString::fromStdString(enrichment.ElementName(id));
        }
        table_->setItem(r, kCategory, name);
        table_->setItem(r, kDescription,
                        new QTableWidgetItem(QString::fromStdString(category.description)));
        table_->setItem(r, kSize,
                        new CNumberItem(QString::number(row.categorySize),
                                        static_cast<double>(row.categorySize)));
        table_->setItem(
            r, kOverlap,
            new CNumberItem(QString::number(row.overlap), static_cast<double>(row.overlap)));
        table_->setItem(r, kExpected, new CNumberItem(Fixed(row.expected, 2), row.expected));
        table_->setItem(r, kFold, new CNumberItem(Fixed(row.fold, 2), row.fold));
        // The p and q columns show formatted text but sort by the logarithm. A logarithm rises
        // with its value, so the order is the same: -700 sorts before -3, the smaller p first.
        table_->setItem(r, kP, new CNumberItem(Scientific(row.logP), row.logP));
        table_->setItem(r, kQ, new CNumberItem(Scientific(row.logQ), row.logQ));
        auto* members = new QTableWidgetItem(elements.join(", "));
        members->setToolTip(members->text());
        table_->setItem(r, kElements, members);
    }
    table_->setSortingEnabled(true);
    // Each new run starts with the smallest p on top, whatever column the user had sorted by
    // before. Without a search, the figure then begins with those rows.
    table_->sortByColumn(kP, Qt::AscendingOrder);
    table_->resizeColumnsToContents();
    // A long description or element list must not push the numbers out of view.
    for (const int column : {kCategory, kDescription}) {
        // This only narrows: a column of 500 becomes 320, while one of 90 stays at 90.
        table_->setColumnWidth(column, std::min(table_->columnWidth(column), 320));
    }
}

// Matches a category's name or description, ignoring case and outer spaces; element names are not
// searched. Rows are hidden, not removed, so clearing the text brings them all back.
void CEnrichmentResultsView::ApplySearch() {
    const QString text = search_->text().trimmed();
    for (int r = 0; r < table_->rowCount(); ++r) {
        const bool shown =
            text.isEmpty() ||
            table_->item(r, kCategory)->text().contains(text, Qt::CaseInsensitive) ||
            table_->item(r, kDescription)->text().contains(text, Qt::CaseInsensitive);
        table_->setRowHidden(r, !shown);
    }
}

// Gives null for a negative row, a row without an item, or no run. The pointer leads into the run
// held by run_, so do not keep it past the next ShowRun, which may release that run.
const CEnrichmentRow* CEnrichmentResultsView::RowAt(int tableRow) const {
    const QTableWidgetItem* item = tableRow < 0 ? nullptr : table_->item(tableRow, kCategory);
    if (run_ == nullptr || item == nullptr) {
        return nullptr;
    }
    return &run_->result.rows[static_cast<std::size_t>(item->data(kResultRowRole).toInt())];
}

std::vector<const CEnrichmentRow*> CEnrichmentResultsView::ShownRows() const {
    std::vector<const CEnrichmentRow*> rows;
    for (int r = 0; r < table_->rowCount(); ++r) {
        if (!table_->isRowHidden(r)) {
            // FillTable gives every row a category item, and rows exist only once a run is stored,
            // so RowAt does not return null here.
            rows.push_back(RowAt(r));
        }
    }
    return rows;
}

std::vector<std::string> CEnrichmentResultsView::ChosenElements() const {
    const QList<QTableWidgetItem*> chosen = table_->selectedItems();
    // Selection is by whole rows, one at a time, so all selected items share a row and the first
    // is enough to find it.
    const CEnrichmentRow* row = chosen.isEmpty() ? nullptr : RowAt(chosen.front()->row());
    std::vector<std::string> names;
    if (row != nullptr) {
        for (const std::uint32_t id : row->elements) {
            names.push_back(run_->enrichment.ElementName(id));
        }
    }
    return names;
}

int CEnrichmentResultsView::ChosenCategoryIndex() const {
    const QList<QTableWidgetItem*> chosen = table_->selectedItems();
    const CEnrichmentRow* row = chosen.isEmpty() ? nullptr : RowAt(chosen.front()->row());
    // This is the category's index in the enrichment, not its position in the table or in the
    // result rows.
    return row == nullptr ? -1 : row->category;
}

std::string CEnrichmentResultsView::ChosenCategory() const {
    const QList<QTableWidgetItem*> chosen = table_->selectedItems();
    const CEnrichmentRow* row = chosen.isEmpty() ? nullptr : RowAt(chosen.front()->row());
    return row == nullptr ? std::string() : run_->enrichment.Category(row->category).name;
}

// The buttons are updated first, so they already match the new choice when the callback acts on
// it.
void CEnrichmentResultsView::ChoiceChanged() {
    UpdateButtons();
    if (onCategoryChosen) {
        onCategoryChosen(ChosenElements());
    }
}

void CEnrichmentResultsView::UpdateButtons() {
    // Hidden rows count as well, so the export buttons depend on the run and not on the search.
    const bool hasRows = run_ != nullptr && table_->rowCount() > 0;
    exportTable_->setEnabled(hasRows);
    exportFigure_->setEnabled(hasRows);
    // A category with no overlapping elements cannot be added. An empty canAddSet means no limit
    // is known and does not block the button; when set, it is asked only if there are elements to
    // add.
    addAsSet_->setEnabled(!ChosenElements().empty() && (!canAddSet || canAddSet()));
    sortColumns_->setEnabled(ChosenCategoryIndex() >= 0 && onSortColumns != nullptr);
}

void CEnrichmentResultsView::ExportTable() {
    const auto path = files_.ChooseSaveFile(
        this, {"Export Enrichment", "tsv",
               "Tab-separated text (*.tsv)|*.tsv|Text (*.txt)|*.txt|All files (*.*)|*.*||", false,
               "enrichment"});
    if (!path) {
        return;
    }
    // The whole text is built in memory before anything is written, with one line per shown row in
    // the table's order.
    std::string text = EnrichmentTableHeader();
    for (const CEnrichmentRow* row : ShownRows()) {
        text += EnrichmentTableLine(run_->enrichment, *row);
    }
    std::string error;
    // The list of data files is fetched at the moment of saving, so it reflects what is open now
    // and not what was open when the run was made.
    if (!SaveWholeFile(*path, text, error, dataFiles ? dataFiles() : std::vector<std::string>{})) {
        messages_.ShowMessage(this, "Cannot write " + *path + ": " + error);
    }
}

void CEnrichmentResultsView::AddChosenAsSet() {
    const std::vector<std::string> elements = ChosenElements();
    if (elements.empty() || !onAddAsSet) {
        return;
    }
    onAddAsSet(ChosenCategory(), elements);
    // The addition may have used the last free place: going from 127 sets to 128 must disable the
    // button although the chosen row has not changed.
    UpdateButtons();
}

CFigure CEnrichmentResultsView::Figure() const {
    std::vector<CEnrichmentRow> top;
    for (const CEnrichmentRow* row : ShownRows()) {
        // With 35 rows shown, the first 20 are taken; with 7, all 7. The rows are copied, so top
        // does not depend on pointers into the run.
        if (static_cast<int>(top.size()) == kFigureRows) {
            break;
        }
        top.push_back(*row);
    }
    const std::string title = selection_.toStdString() + "; " +
                              (run_ == nullptr ? std::string() : run_->result.statement);
    // Without a run, the figure is still built, with no rows and only the selection in its title.
    auto figure = std::make_shared<CEnrichmentFigure>(
        title, run_ == nullptr ? std::vector<CEnrichmentFigureRow>{}
                               : CEnrichmentFigure::RowsOf(run_->enrichment, top, -1));
    const CSize size = figure->NaturalSize();
    // The drawing function shares ownership of the figure and copies its size, so it can be called
    // after this method has returned. The size reported to the writer is the same one the figure
    // is drawn into.
    return {"Tavrin enrichment",
            size.cx,
            size.cy,
            [figure, size](QPainter& painter, std::string&) {
                CQtDrawContext dc(painter);
                dc.SetFigureFonts(true);
                figure->Draw(dc, {0, 0, size.cx, size.cy});
                return true;
            },
            {}};
}
