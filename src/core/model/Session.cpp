/*
 * Carries a workspace's state into a CSession and back. CaptureSession reads the workspace into
 * names, ticks and settings, and ApplySession replays them on loaded sets: it matches names to
 * positions, reseats and unticks the sets, rebuilds the matrix, then orders its columns and
 * filters. ApplySessionAttributes restores attribute tables, band and query marks separately.
 * Matching by name goes through SetPositionsByName, so a session survives sets that have moved or
 * gone; what finds no match is returned to the caller as text.
 */
#include "core/model/Session.h"

#include <array>
#include <filesystem>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>

#include "core/matrix/ColumnOrder.h"
#include "core/model/Set.h"
#include "core/model/Workspace.h"
#include "core/stats/EnrichmentBackground.h"

// RankingSettings::criterion is an index into this list, so its default of 1 means "size"; moving
// an entry changes what a stored index selects.
const std::vector<std::string>& RankingCriterionNames() {
    static const std::vector<std::string> names = {"overlap",   "size",    "pvalue",    "qvalue",
                                                   "oddsratio", "jaccard", "enrichment"};
    return names;
}

// Returns one position per name, in the order of names. A set is handed out once: with sets A, B,
// A the names A, A, A give 0, 2, -1.
std::vector<int> SetPositionsByName(const CWorkspace& workspace,
                                    const std::vector<std::string>& names,
                                    const std::vector<std::string>& labels) {
    const CSetCollection& collection = workspace.collection;
    // The label list may be shorter than the set list, since sets added without a label append
    // none; such a set compares as having an empty label.
    const auto labelOf = [&collection](int k) {
        return static_cast<std::size_t>(k) < collection.labels.size()
                   ? collection.labels[static_cast<std::size_t>(k)]
                   : std::string();
    };
    std::vector<bool> taken(static_cast<std::size_t>(collection.GetCount()), false);
    std::vector<int> positions;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        int found = -1;
        for (int k = 0; k < collection.GetCount() && found < 0; ++k) {
            // Names past the end of labels match by name alone, which is what the default empty
            // list relies on.
            if (!taken[static_cast<std::size_t>(k)] && collection.GetSet(k)->name == name &&
                (i >= labels.size() || labelOf(k) == labels[i])) {
                taken[static_cast<std::size_t>(k)] = true;
                found = k;
            }
        }
        positions.push_back(found);
    }
    return positions;
}

// Writes the form ApplyColumnOrder parses: the key alone, or key:attribute for an order that takes
// an argument.
std::string ColumnOrderName(const CWorkspace& workspace) {
    const CColumnOrderInfo& order = ColumnOrderInfo(workspace.matrix.GetColumnOrder());
    return order.argument != nullptr ? std::string(order.key) + ":" + workspace.orderAttribute
                                     : std::string(order.key);
}

bool ApplyColumnOrder(CWorkspace& workspace, const std::string& name) {
    std::string argument;
    const CColumnOrderInfo* order = ParseColumnOrder(name, argument);
    if (order == nullptr) {
        return false;
    }
    // Refused before anything is stored, so a false return leaves the workspace's order as it was.
    if (order->kind == ColumnOrder::ByCategory && !workspace.chosenCategory.Chosen()) {
        return false;
    }
    if (order->argument != nullptr) {
        // Kept even while the attribute is not loaded yet (a session loads its tables after
        // the order), so that the rebuild once it is re-applies it.
        workspace.orderAttribute = argument;
        workspace.matrix.SetColumnOrder(order->kind);
    }
    workspace.matrix.OrderColumns(order->kind);
    return true;
}

// The diagram, ranking, enrichment and listed-set members keep their defaults here.
CSession CaptureSession(const CWorkspace& workspace, const CImportRecord& import) {
    CSession session;
    session.import = import;
    const CSetCollection& collection = workspace.collection;
    for (int k = 0; k < collection.GetCount(); ++k) {
        const auto position = static_cast<std::size_t>(k);
        session.sets.push_back(
            {collection.GetSet(k)->name,
             position < collection.labels.size() ? collection.labels[position] : std::string(),
             collection.IsVisible(static_cast<unsigned>(k))});
    }
    session.columnOrder = ColumnOrderName(workspace);
    session.filterThreshold = workspace.matrix.GetFilterThreshold();
    session.filterMode = workspace.matrix.GetFilterMode();
    session.elementShape = workspace.GetElementShape();
    session.columns = workspace.matrix.Elements();
    session.countMode = workspace.matrix.GetCountMode();
    session.narrowing = workspace.matrix.GetNarrowing();
    // Each choice is copied, so making its path absolute leaves the workspace's own entry alone. A
    // relative path would stop working once the session is opened from another directory.
    for (CAttributeFileChoice choice : workspace.attributes.Files()) {
        choice.path = std::filesystem::absolute(choice.path).lexically_normal().string();
        session.attributes.files.push_back(std::move(choice));
    }
    session.attributes.bandAttribute = workspace.bandAttribute;
    // Text and colour are pushed in pairs; ApplySessionAttributes uses the colours when the two
    // lists have equal length.
    for (const CQueryMark& mark : workspace.queryMarks) {
        session.attributes.queries.push_back(mark.text);
        session.attributes.queryColours.push_back(mark.colour);
    }
    return session;
}

std::vector<std::string> ApplySessionAttributes(CWorkspace& workspace, const CSession& session) {
    std::vector<std::string> problems;
    const CSession::AttributeSettings& saved = session.attributes;
    // Without tables the band attribute and the queries are passed over too, and nothing is
    // reported.
    if (saved.files.empty()) {
        return problems;
    }
    // The element names come from the loaded sets, so the sets must be in the workspace before
    // this runs.
    const std::vector<std::string> elements = DistinctLoadedElements(workspace.collection);
    for (const CAttributeFileChoice& choice : saved.files) {
        auto loaded = workspace.attributes.Load(choice, elements);
        if (const auto* error = std::get_if<std::string>(&loaded)) {
            problems.push_back("the session's attribute table is not loaded: " + *error);
        }
    }
    // Looked up after the loads, because the column may belong to one of the tables just read.
    // When it is not found, the workspace keeps the band it had.
    if (!saved.bandAttribute.empty()) {
        if (workspace.attributes.FindColumn(saved.bandAttribute) >= 0) {
            workspace.bandAttribute = saved.bandAttribute;
        } else {
            problems.push_back("the session's band attribute " + saved.bandAttribute +
                               " is not loaded");
        }
    }
    const bool coloured = saved.queryColours.size() == saved.queries.size();
    for (std::size_t q = 0; q < saved.queries.size(); ++q) {
        const std::string& query = saved.queries[q];
        if (const auto refused = AddQueryMark(workspace.queryMarks, workspace.attributes, query)) {
            problems.push_back("the session's query " + query + " is left out: " + refused->Text());
        } else if (coloured) {
            // This belongs to the accepted branch: after a refusal the last mark would be another
            // query's, and would take the wrong colour.
            workspace.queryMarks.back().colour = saved.queryColours[q];
        }
    }
    return problems;
}

void RestoreColumnOrder(CPermMatrix& matrix, const std::vector<std::string>& saved) {
    if (saved.empty()) {
        return;
    }
    // The keys are views, so the strings behind them must stay put until the last lookup; the
    // columns are permuted after that. If two columns share a label, emplace keeps the first.
    std::unordered_map<std::string_view, int> columnOfLabel;
    for (int c = 0; c < matrix.GetColumnCount(); ++c) {
        columnOfLabel.emplace(matrix.Elements()[static_cast<std::size_t>(c)], c);
    }
    std::vector<int> order;
    std::vector<bool> placed(static_cast<std::size_t>(matrix.GetColumnCount()), false);
    // Labels the matrix lacks and repeated labels are skipped. With columns a, b, c, d and saved
    // c, x, a the order becomes 2, 0 and, after the loop below, 2, 0, 1, 3.
    for (const std::string& label : saved) {
        const auto found = columnOfLabel.find(label);
        if (found != columnOfLabel.end() && !placed[static_cast<std::size_t>(found->second)]) {
            placed[static_cast<std::size_t>(found->second)] = true;
            order.push_back(found->second);
        }
    }
    // Appending the unnamed columns makes order a full permutation, with each column in it once.
    for (int c = 0; c < matrix.GetColumnCount(); ++c) {
        if (!placed[static_cast<std::size_t>(c)]) {
            order.push_back(c);
        }
    }
    matrix.PermuteColumns(order);
}

// Matches by name without labels. A name listed twice while one such set is loaded is reported
// missing once.
std::vector<std::string> MissingDiagramSets(const CWorkspace& workspace, const CSession& session) {
    std::vector<std::string> missing;
    const std::vector<int> positions = SetPositionsByName(workspace, session.diagramSets);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (positions[i] < 0) {
            missing.push_back(session.diagramSets[i]);
        }
    }
    return missing;
}

std::vector<std::string> ApplySession(CWorkspace& workspace, const CSession& session) {
    CSetCollection& collection = workspace.collection;
    // The order, the ticks and the filter are one change.
    const CCollectionChange change(collection);
    std::vector<std::string> names;
    std::vector<std::string> labels;
    for (const CSession::SetEntry& entry : session.sets) {
        names.push_back(entry.name);
        labels.push_back(entry.label);
    }
    // With A, B, C loaded and B, X, A saved this gives 1, -1, 0: X is reported missing, and the
    // new order is 1, 0, 2.
    const std::vector<int> positions = SetPositionsByName(workspace, names, labels);

    std::vector<std::string> missing;
    std::vector<int> order;
    std::vector<bool> ticked;
    std::vector<bool> placed(static_cast<std::size_t>(collection.GetCount()), false);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (positions[i] < 0) {
            missing.push_back(names[i]);
            continue;
        }
        // order and ticked grow together, so ticked[p] belongs to the set that ends up at position
        // p.
        order.push_back(positions[i]);
        ticked.push_back(session.sets[i].ticked);
        placed[static_cast<std::size_t>(positions[i])] = true;
    }
    for (int k = 0; k < collection.GetCount(); ++k) {
        if (!placed[static_cast<std::size_t>(k)]) {
            order.push_back(k);
            ticked.push_back(true);
        }
    }
    // From here on positions are the new ones, which is how ticked is indexed.
    collection.ReseatSets(order);
    // All ticks at once, so that the columns are regrouped once rather than per set.
    for (int k = 0; k < collection.GetCount(); ++k) {
        // Sets are unticked here but never ticked: ReseatSets carries the old visibility over, so
        // the workspace should arrive with its sets visible, as loading leaves them. Writing the
        // bits directly sends no OnVisibleSetsChanged, and the rebuild below makes the columns
        // follow.
        if (!ticked[static_cast<std::size_t>(k)]) {
            collection.visibleSets.Reset(static_cast<std::size_t>(k));
        }
    }
    // Before the ordering: the size orders sort by the mode's counts.
    workspace.matrix.SetCountMode(session.countMode);
    workspace.matrix.SetNarrowing(session.narrowing);
    workspace.matrix.Rebuild();
    ApplyColumnOrder(workspace, session.columnOrder);
    // Comes after the named ordering, which would otherwise undo the saved order; columns the
    // session does not name keep the places that ordering gave them.
    RestoreColumnOrder(workspace.matrix, session.columns);
    // A threshold of 0 in Hide mode is what reseated sets start with, so it needs no call. The -1
    // addresses all sets.
    if (session.filterThreshold > 0 || session.filterMode != FilterMode::Hide) {
        collection.ApplyFilter(session.filterThreshold, -1, session.filterMode);
    }
    workspace.SetElementShape(session.elementShape);
    return missing;
}
