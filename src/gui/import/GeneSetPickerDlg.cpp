/*
 * Lets the user tick sets in a table that can be searched, sorted and limited by size. The table
 * model owns the tick marks and their count, and refuses ticks at the limit; a filter proxy
 * between it and the view decides which rows show and in what order. Tick changes come back
 * through dataChanged and refresh the count label and the OK button. Rows of the model are indices
 * into the collection, while rows of the proxy are only positions on screen, so they must be
 * mapped before a tick is read or set.
 */
#include "gui/import/GeneSetPickerDlg.h"

#include <algorithm>

#include <QAbstractTableModel>
#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include "core/import/GeneSetCollection.h"

// The collection as a table: name (with the check box), size, description. Ticks beyond
// the limit are refused with a beep.
class CGeneSetTableModel : public QAbstractTableModel {
public:
    // The values are the column numbers that the view and the proxy use; kColumnCount must stay
    // last to give their number.
    enum Column { kName, kSize, kDescription, kColumnCount };

    CGeneSetTableModel(const CGeneSetCollection& collection, int limit, QObject* parent)
        : QAbstractTableModel(parent),
          collection_(collection),
          ticked_(collection.sets.size(), false),
          limit_(limit),
          beep_([] { QApplication::beep(); }) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        // A flat table has no children, so a valid parent gets zero rows.
        return parent.isValid() ? 0 : static_cast<int>(collection_.sets.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : kColumnCount;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        const CGeneSet& set = collection_.sets[static_cast<std::size_t>(index.row())];
        if (role == Qt::TextAlignmentRole && index.column() == kSize) {
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        }
        if (role == Qt::CheckStateRole && index.column() == kName) {
            return IsTicked(index.row()) ? Qt::Checked : Qt::Unchecked;
        }
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
            switch (index.column()) {
                case kName:
                    return QString::fromStdString(set.name);
                case kSize:
                    // Returned as a number, not as text, so that the proxy sorts 9 before 10.
                    return static_cast<int>(set.genes.size());
                case kDescription:
                    return QString::fromStdString(set.description);
            }
        }
        return {};
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::CheckStateRole || index.column() != kName) {
            return false;
        }
        // Clicks on a check box arrive here, and only they ask for the beep at the limit.
        return SetTicked(index.row(), value.toInt() == Qt::Checked, true);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        return index.column() == kName ? flags | Qt::ItemIsUserCheckable : flags;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
            return {};
        }
        static const char* const titles[] = {"Name", "Size", "Description"};
        return titles[section];
    }

    void SetBeep(std::function<void()> beep) { beep_ = std::move(beep); }
    bool IsTicked(int row) const { return ticked_[static_cast<std::size_t>(row)]; }
    int TickedCount() const { return tickedCount_; }
    int Limit() const { return limit_; }

    // False when nothing changed: the row already was so, or a tick would pass the limit.
    bool SetTicked(int row, bool tick, bool beepWhenFull) {
        auto slot = ticked_.begin() + row;
        // Stopping here for an unchanged row keeps tickedCount_ equal to the number of true
        // entries in ticked_.
        if (*slot == tick) {
            return false;
        }
        // With a limit of 50 the fiftieth tick passes, since the count is still 49, and the next
        // one is refused. Unticking is possible at the limit too.
        if (tick && tickedCount_ >= limit_) {
            if (beepWhenFull) {
                beep_();
            }
            return false;
        }
        *slot = tick;
        tickedCount_ += tick ? 1 : -1;
        const QModelIndex changed = index(row, kName);
        // Sent only after the mark and the count are both updated, because the dialog's slot reads
        // the count at once.
        emit dataChanged(changed, changed, {Qt::CheckStateRole});
        return true;
    }

    const CGeneSet& SetAt(int row) const { return collection_.sets[static_cast<std::size_t>(row)]; }

private:
    // Held by reference: the collection must outlive the model and keep its sets unchanged, since
    // ticked_ is sized once in the constructor.
    const CGeneSetCollection& collection_;
    std::vector<bool> ticked_;
    int tickedCount_ = 0;
    int limit_;
    std::function<void()> beep_;
};

namespace {

// Shows the rows whose name or description holds the search text and whose size lies in
// the range.
class CGeneSetFilterModel : public QSortFilterProxyModel {
public:
    // The typed reference is kept beside the proxy's own source pointer so that filtering can
    // reach the sets directly instead of going through data().
    CGeneSetFilterModel(CGeneSetTableModel& source, QObject* parent)
        : QSortFilterProxyModel(parent), source_(source) {
        setSourceModel(&source);
    }

    void SetFilter(const QString& text, int minSize, int maxSize) {
        text_ = text.toStdString();
        // The search text is lowered once here, byte by byte, and Holds lowers only the field. A
        // search for "KINASE" becomes "kinase" and finds "Protein Kinase".
        std::transform(text_.begin(), text_.end(), text_.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        minSize_ = minSize;
        maxSize_ = maxSize;
        // Makes the proxy test its rows again, so the new text and bounds must be in place first.
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex&) const override {
        const CGeneSet& set = source_.SetAt(row);
        const int size = static_cast<int>(set.genes.size());
        // Both bounds are inclusive: 15 to 200 keeps sets of 15 and of 200 genes. A minimum above
        // the maximum shows nothing.
        if (size < minSize_ || size > maxSize_) {
            return false;
        }
        return text_.empty() || Holds(set.name) || Holds(set.description);
    }

private:
    bool Holds(const std::string& field) const {
        return std::search(field.begin(), field.end(), text_.begin(), text_.end(),
                           [](char a, char b) {
                               return std::tolower(static_cast<unsigned char>(a)) == b;
                           }) != field.end();
    }

    CGeneSetTableModel& source_;
    std::string text_;
    int minSize_ = 0;
    int maxSize_ = INT_MAX;
};

// Gives 0 for an empty collection.
int LargestSize(const CGeneSetCollection& collection) {
    std::size_t largest = 0;
    for (const CGeneSet& set : collection.sets)
        largest = std::max(largest, set.genes.size());
    return static_cast<int>(largest);
}

}  // namespace

// The models and widgets belong to the dialog as their parent, but the collection does not: it
// must outlive the dialog.
CGeneSetPickerDlg::CGeneSetPickerDlg(const CGeneSetCollection& collection, int limit,
                                     QWidget* parent)
    : QDialog(parent),
      model_(new CGeneSetTableModel(collection, limit, this)),
      limit_(limit),
      skippedSets_(collection.skippedSets) {
    setWindowTitle("Pick gene sets to explore");
    auto* filter = new CGeneSetFilterModel(*model_, this);
    proxy_ = filter;

    search_ = new QLineEdit(this);
    search_->setObjectName("search");
    search_->setPlaceholderText("Search names and descriptions");
    search_->setClearButtonEnabled(true);
    const int largest = LargestSize(collection);
    minSize_ = new QSpinBox(this);
    minSize_->setObjectName("minSize");
    maxSize_ = new QSpinBox(this);
    maxSize_->setObjectName("maxSize");
    for (QSpinBox* box : {minSize_, maxSize_}) {
        // The upper end is at least 1, even if the largest set has no genes.
        box->setRange(0, std::max(largest, 1));
        box->setKeyboardTracking(true);
    }
    // A spin box starts at its minimum, here 0, which as an upper bound would hide every set that
    // has genes.
    maxSize_->setValue(maxSize_->maximum());

    table_ = new QTableView(this);
    table_->setModel(proxy_);
    table_->setSortingEnabled(true);
    table_->sortByColumn(-1, Qt::AscendingOrder);  // file order until a header is clicked
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    // Fixed row heights and column widths keep a table of thousands of rows quick to show.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setColumnWidth(CGeneSetTableModel::kName, 320);
    table_->setColumnWidth(CGeneSetTableModel::kSize, 60);
    table_->setWordWrap(false);

    count_ = new QLabel(this);
    count_->setObjectName("count");
    auto* tickShown = new QPushButton("Tick shown", this);
    tickShown->setObjectName("tickShown");
    auto* untickAll = new QPushButton("Untick all", this);
    untickAll->setObjectName("untickAll");
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* filters = new QHBoxLayout;
    filters->addWidget(search_, 1);
    filters->addWidget(new QLabel("Size from", this));
    filters->addWidget(minSize_);
    filters->addWidget(new QLabel("to", this));
    filters->addWidget(maxSize_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(tickShown);
    bottom->addWidget(untickAll);
    bottom->addWidget(count_, 1);
    bottom->addWidget(buttons_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(table_, 1);
    layout->addLayout(bottom);
    resize(820, 560);

    connect(search_, &QLineEdit::textChanged, this, [this] { UpdateFilter(); });
    connect(minSize_, &QSpinBox::valueChanged, this, [this] { UpdateFilter(); });
    connect(maxSize_, &QSpinBox::valueChanged, this, [this] { UpdateFilter(); });
    // A refused or unchanged tick sends no dataChanged and so does not come through here.
    connect(model_, &QAbstractItemModel::dataChanged, this, [this] { UpdateCount(); });
    connect(tickShown, &QPushButton::clicked, this, [this] { TickShown(); });
    connect(untickAll, &QPushButton::clicked, this, [this] { UntickAll(); });
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The signals were connected after the boxes got their values, so the first filter and count
    // are set by hand.
    UpdateFilter();
    UpdateCount();
}

void CGeneSetPickerDlg::SetBeep(std::function<void()> beep) {
    model_->SetBeep(std::move(beep));
}

void CGeneSetPickerDlg::UpdateFilter() {
    // The cast holds because the constructor gives proxy_ a CGeneSetFilterModel; keep the two
    // together.
    static_cast<CGeneSetFilterModel*>(proxy_)->SetFilter(search_->text(), minSize_->value(),
                                                         maxSize_->value());
    tickShownStopped_ = false;
    UpdateCount();
}

// Counts only ticks on rows that pass the filter, whereas the model's TickedCount includes hidden
// ones.
int CGeneSetPickerDlg::ShownTickedCount() const {
    int ticked = 0;
    for (int row = 0; row < proxy_->rowCount(); ++row) {
        ticked += model_->IsTicked(proxy_->mapToSource(proxy_->index(row, 0)).row()) ? 1 : 0;
    }
    return ticked;
}

void CGeneSetPickerDlg::UpdateCount() {
    const int ticked = model_->TickedCount();
    QString text = QString("%1 of %2 sets ticked, %3 shown of %4")
                       .arg(ticked)
                       .arg(limit_)
                       .arg(proxy_->rowCount())
                       .arg(model_->rowCount());
    if (skippedSets_ > 0) {
        text += QString(" (%1 without genes left out)").arg(skippedSets_);
    }
    if (tickShownStopped_) {
        // Fixes the digit grouping whatever the user's locale, as in "500 of 1,200 shown ticked".
        const QLocale grouped(QLocale::English, QLocale::UnitedStates);
        text += QString("; %1 of %2 shown ticked (at most %3 sets)")
                    .arg(grouped.toString(ShownTickedCount()))
                    .arg(grouped.toString(proxy_->rowCount()))
                    .arg(limit_);
    }
    count_->setText(text);
    // Ticked sets hidden by the filter count as well, so OK can be enabled while no visible row is
    // ticked.
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(ticked > 0);
}

// Goes down the rows in their present order on screen. Rows already ticked use up nothing, but
// hidden ticks do: with a limit of 5, three hidden ticks and ten shown rows, the first two get
// ticked and the label adds "2 of 10 shown ticked (at most 5 sets)". Ticks play no part in the
// filter, so the rows stay in place during the loop.
void CGeneSetPickerDlg::TickShown() {
    for (int row = 0; row < proxy_->rowCount() && model_->TickedCount() < limit_; ++row) {
        model_->SetTicked(proxy_->mapToSource(proxy_->index(row, 0)).row(), true, false);
    }
    // The limit may leave shown rows unticked: the count says so until the filter changes.
    tickShownStopped_ = ShownTickedCount() < proxy_->rowCount();
    // The refreshes during the loop ran before the flag was set, so the label needs one more.
    UpdateCount();
}

void CGeneSetPickerDlg::UntickAll() {
    // Cleared before the loop, so the refresh after each untick leaves out the note and its scan
    // of the shown rows.
    tickShownStopped_ = false;
    // Runs over the model rather than the proxy to reach the hidden rows too.
    for (int row = 0; row < model_->rowCount(); ++row) {
        model_->SetTicked(row, false, false);
    }
    // If nothing was ticked the loop sent no signal, yet the note may still have to go.
    UpdateCount();
}

// Walks the model's rows, so the result is ascending whatever the sorting on screen and includes
// ticked sets that the filter hides.
std::vector<int> CGeneSetPickerDlg::PickedIndices() const {
    std::vector<int> picked;
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (model_->IsTicked(row)) {
            picked.push_back(row);
        }
    }
    return picked;
}
