/*
 * Turns the attribute queries in its rows into the workspace's query marks, and hands a query's
 * elements on to a file, a new set or an enrichment test. A row reports the user's action through
 * its hooks; the bar evaluates the text against the loaded attributes and answers with ShowMarked
 * or ShowRefused. MarkRows then rebuilds the mark list from the rows' marked texts and colours,
 * and the views learn of a change only there. ShowWorkspace goes the other way and makes rows from
 * the marks when the two differ.
 */
#include "gui/matrix/QueryBar.h"

#include <algorithm>
#include <numeric>
#include <variant>

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/attributes/QueryMarks.h"
#include "core/model/Workspace.h"
#include "gui/app/ViewLinks.h"
#include "gui/help/HelpWindow.h"
#include "gui/matrix/QueryRow.h"
#include "qt/FileChooser.h"
#include "qt/MessageService.h"
#include "qt/QtDrawContext.h"
#include "qt/SaveWholeFile.h"

namespace {

constexpr const char* kListFilter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";

// A cancelled dialog returns an invalid colour, which becomes nullopt here, so the row keeps the
// colour it has.
std::optional<COLORREF> AskForColour(COLORREF current) {
    const QColor chosen = QColorDialog::getColor(ToQColor(current), nullptr, "Query Colour");
    if (!chosen.isValid()) {
        return std::nullopt;
    }
    return Rgb(chosen.red(), chosen.green(), chosen.blue());
}

int MatchCount(const CQueryMark& mark) {
    return std::accumulate(mark.matches.begin(), mark.matches.end(), 0);
}

}  // namespace

CQueryBar::CQueryBar(CWorkspace& workspace, CViewLinks* links, CFileChooser& files,
                     CMessageService& messages, QWidget* parent)
    : QWidget(parent),
      workspace_(workspace),
      links_(links),
      files_(files),
      messages_(messages),
      chooseColour_(AskForColour) {
    setObjectName("queryBar");
    setProperty(kHelpPageProperty, "attributes.html#querybar");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 3, 4, 3);
    layout->setSpacing(2);
    // The rows get a layout of their own above the foot, so a row added later still lands above
    // the button.
    rowsLayout_ = new QVBoxLayout;
    rowsLayout_->setSpacing(2);
    layout->addLayout(rowsLayout_);
    auto* foot = new QHBoxLayout;
    addQuery_ = new QPushButton("Add Query", this);
    addQuery_->setObjectName(kAddQuery);
    addQuery_->setToolTip("Add a query on the element attributes (up to four)");
    connect(addQuery_, &QPushButton::clicked, this, [this] { AddRow(); });
    foot->addWidget(addQuery_);
    auto* hint = new QLabel(
        "Queries mark their elements in every view; right-click a query for its elements.", this);
    hint->setEnabled(false);
    foot->addWidget(hint, 1);
    layout->addLayout(foot);
    // Has to come last: it adds rows to rowsLayout_ and enables or disables addQuery_, which must
    // both exist by then.
    ShowWorkspace();
}

// Compares the texts of the marked rows, in order, with those of the workspace's marks. Rows that
// are not marked are left out, so with two marked rows, one draft and the same two marks in the
// workspace, all three rows stay as they are.
void CQueryBar::ShowWorkspace() {
    const std::vector<CQueryMark>& marks = workspace_.queryMarks;
    std::vector<std::string> shown;
    for (const CQueryRow* row : rows_) {
        if (!row->MarkedText().empty()) {
            shown.push_back(row->MarkedText());
        }
    }
    std::vector<std::string> marked;
    for (const CQueryMark& mark : marks) {
        marked.push_back(mark.text);
    }
    if (shown != marked) {
        for (CQueryRow* row : rows_) {
            row->hide();
            // Deletion waits for the event loop, so the old rows are hidden at once to keep them
            // from showing beside the new ones.
            row->deleteLater();
        }
        rows_.clear();
        for (const CQueryMark& mark : marks) {
            CQueryRow* row = AddRow();
            if (row == nullptr) {
                break;
            }
            // Replaces the free colour AddRow picked. SetColour runs no hook, so the marks being
            // read in this loop are not rebuilt meanwhile.
            row->SetColour(mark.colour);
            row->ShowExpression(mark.text);
            row->ShowMarked(mark.text, MatchCount(mark));
        }
    }
    for (CQueryRow* row : rows_) {
        row->ShowAttributes(workspace_.attributes);
    }
    if (rows_.empty() && !workspace_.attributes.Empty()) {
        AddRow();
    }
    setVisible(!workspace_.attributes.Empty());
    FollowRowCount();
}

// Takes the first palette slot whose colour no row shows now: with slots 0 and 2 in use it returns
// slot 1. AddRow calls this with fewer rows than slots, so the last line is reached only if
// palette colours repeat.
COLORREF CQueryBar::FreeColour() const {
    for (std::size_t slot = 0; slot < kMaxQueryMarks; ++slot) {
        const COLORREF colour = QueryMarkColour(slot);
        if (std::none_of(rows_.begin(), rows_.end(),
                         [colour](const CQueryRow* row) { return row->Colour() == colour; })) {
            return colour;
        }
    }
    return QueryMarkColour(rows_.size());
}

CQueryRow* CQueryBar::AddRow() {
    if (rows_.size() >= kMaxQueryMarks) {
        return nullptr;
    }
    CQueryRow::CHooks hooks;
    hooks.apply = [this](CQueryRow& row) { Apply(row); };
    hooks.remove = [this](CQueryRow& row) { Remove(row); };
    // Which row changed does not matter, since MarkRows reads the colours of all rows again.
    hooks.colourChosen = [this](CQueryRow&) { MarkRows(); };
    hooks.exportElements = [this](CQueryRow& row) { ExportElements(row); };
    hooks.addAsSet = [this](CQueryRow& row) { AddAsSet(row); };
    hooks.enrich = [this](CQueryRow& row) { Enrich(row); };
    hooks.chooseColour = [this](COLORREF current) {
        // The chooser is looked up at the click, so one set later also serves rows that exist
        // already.
        return chooseColour_ ? chooseColour_(current) : std::nullopt;
    };
    // The colour is picked before the row joins rows_, so that its own colour does not count as
    // taken.
    auto* row = new CQueryRow(FreeColour(), std::move(hooks), this);
    row->ShowAttributes(workspace_.attributes);
    rows_.push_back(row);
    rowsLayout_->addWidget(row);
    FollowRowCount();
    return row;
}

void CQueryBar::FollowRowCount() {
    addQuery_->setEnabled(rows_.size() < kMaxQueryMarks && !workspace_.attributes.Empty());
}

void CQueryBar::Apply(CQueryRow& row) {
    const std::string text = row.Text();
    if (text.empty()) {
        row.ShowRefused({1, "choose an attribute, or type an expression"});
        // ShowRefused has cleared the row's marked text, so this drops the mark an earlier query
        // of the row had left.
        MarkRows();
        return;
    }
    auto made = MakeQueryMark(workspace_.attributes, text, row.Colour());
    if (const auto* error = std::get_if<CQueryError>(&made)) {
        row.ShowRefused(*error);
    } else {
        // Only the count is used from this evaluation; MarkRows evaluates the stored text again to
        // make the mark itself.
        row.ShowMarked(text, MatchCount(std::get<CQueryMark>(made)));
    }
    MarkRows();
}

void CQueryBar::Remove(CQueryRow& row) {
    std::erase(rows_, &row);
    // The call comes from a click on the row's own button, so the row must outlive this function;
    // deleting it directly would destroy the sender during its signal.
    row.deleteLater();
    row.hide();
    MarkRows();
    FollowRowCount();
}

void CQueryBar::MarkRows() {
    std::vector<CQueryMark> marks;
    for (const CQueryRow* row : rows_) {
        if (row->MarkedText().empty()) {
            continue;
        }
        // Evaluated anew against the attributes loaded now. A query they no longer allow adds no
        // mark, while its row keeps its text.
        auto made = MakeQueryMark(workspace_.attributes, row->MarkedText(), row->Colour());
        if (auto* mark = std::get_if<CQueryMark>(&made)) {
            marks.push_back(std::move(*mark));
        }
    }
    // The new marks are in place before the views are told, so a view reading them during the call
    // finds the current ones.
    workspace_.queryMarks = std::move(marks);
    if (links_ != nullptr) {
        links_->QueryMarksChanged();
    }
}

// The row's marked query, or what it says now when it is not marked.
std::string CQueryBar::QueryOf(const CQueryRow& row) {
    // An edit not yet applied does not count: a row marked with "padj < 0.05" and since changed to
    // "padj < 0.01" still gives the first.
    return row.MarkedText().empty() ? row.Text() : row.MarkedText();
}

std::vector<std::string> CQueryBar::ElementsOf(const CQueryRow& row) const {
    auto made = MakeQueryMark(workspace_.attributes, QueryOf(row), row.Colour());
    if (const auto* mark = std::get_if<CQueryMark>(&made)) {
        return QueryElementNames(*mark, workspace_.attributes, workspace_.collection);
    }
    // A refused query gives the same empty list as one without matches, so callers need only one
    // check.
    return {};
}

void CQueryBar::ExportElements(CQueryRow& row) {
    const std::vector<std::string> elements = ElementsOf(row);
    if (elements.empty()) {
        messages_.ShowMessage(this, "The query marks no element of the visible sets.");
        return;
    }
    const auto path = files_.ChooseSaveFile(
        this, CFileRequest{"Export Query Elements", "txt", kListFilter, false, "query"});
    if (!path) {
        return;
    }
    std::string text;
    for (const std::string& element : elements) {
        text += element + '\n';
    }
    std::string error;
    if (!SaveWholeFile(*path, text, error, workspace_.DataFiles())) {
        messages_.ShowMessage(this, "Cannot save the query's elements to " + *path + ": " + error);
    }
}

void CQueryBar::AddAsSet(CQueryRow& row) {
    // Checked before the elements are worked out, so that a full collection gets its own message
    // rather than the general one below.
    if (workspace_.collection.GetCount() >= kMaxSets) {
        messages_.ShowMessage(
            this, "The query's elements cannot be added as a set: " + std::to_string(kMaxSets) +
                      " sets are loaded, the most there can be.");
        return;
    }
    const std::vector<std::string> elements = ElementsOf(row);
    if (elements.empty()) {
        messages_.ShowMessage(this, "The query marks no element of the visible sets.");
        return;
    }
    if (links_ == nullptr || !links_->AddListedSet(QueryOf(row), elements)) {
        messages_.ShowMessage(this, "The query's elements could not be added as a set.");
    }
}

void CQueryBar::Enrich(CQueryRow& row) {
    const std::vector<std::string> elements = ElementsOf(row);
    if (elements.empty()) {
        messages_.ShowMessage(this, "The query marks no element of the visible sets.");
        return;
    }
    if (links_ != nullptr) {
        links_->EnrichSelection("the query " + QueryOf(row), elements);
    }
}
