/*
 * Joins attribute tables to the elements of the loaded sets and reports on them as tab-separated
 * text. Tables and query marks go into the workspace first, and the two reporting functions then
 * read them from there, so loading has to come before either. One report summarises an attribute
 * per matrix column, the other lists the elements that match an expression. Both work on the
 * visible sets and call BuiltMatrix before they read memberships or columns.
 */
#include "cli/AttributeCommands.h"

#include <unordered_map>
#include <variant>

#include "cli/MatrixCommands.h"
#include "core/attributes/AttributeQuery.h"
#include "core/attributes/ColumnAttributeStats.h"
#include "core/attributes/QueryMarks.h"
#include "core/import/CLocaleNumbers.h"
#include "core/import/SetFile.h"
#include "core/matrix/MatrixExport.h"
#include "core/stats/EnrichmentBackground.h"

namespace {

// Attribute values as the other real values of the output, p and q as rank prints them.
std::string SixDecimals(double value) {
    return FormatFixed(value, 6);
}
std::string Scientific(double value) {
    return FormatScientific(value, 6);
}

// Two independent conditions decide what becomes NA: the box figures need at least one value,
// while p, q and the median difference need the column to have been tested. The keys and their
// order stay the same either way, so the fields line up from column to column. An untested column
// without values gives n=0 and NA for the other seven.
std::vector<std::string> NumericFields(const CColumnAttributeStats& stats) {
    std::vector<std::string> fields = {"n=" + std::to_string(stats.WithValues())};
    if (stats.WithValues() > 0) {
        fields.push_back("mean=" + SixDecimals(stats.box.mean));
        fields.push_back("median=" + SixDecimals(stats.box.median));
        fields.push_back("q1=" + SixDecimals(stats.box.q1));
        fields.push_back("q3=" + SixDecimals(stats.box.q3));
    } else {
        for (const char* key : {"mean=NA", "median=NA", "q1=NA", "q3=NA"}) {
            fields.emplace_back(key);
        }
    }
    fields.push_back("p=" + (stats.tested ? Scientific(stats.p) : std::string("NA")));
    fields.push_back("q=" + (stats.tested ? Scientific(stats.q) : std::string("NA")));
    fields.push_back("median_difference=" +
                     (stats.tested ? SixDecimals(stats.medianDifference) : std::string("NA")));
    return fields;
}

}  // namespace

// Stops at the first failure and leaves what was already loaded in the workspace, so the caller
// has to end the run on false.
bool LoadAttributeTables(CCliContext& context, std::string& error) {
    CWorkspace& workspace = context.workspace;
    for (const CAttributeFileChoice& choice : context.arguments.attributeFiles) {
        auto loaded =
            workspace.attributes.Load(choice, DistinctLoadedElements(workspace.collection));
        if (auto* message = std::get_if<std::string>(&loaded)) {
            error = *message;
            return false;
        }
        context.err << "tavrin-cli: " << BaseNameOfPath(choice.path) << ": "
                    << std::get<CAttributeLoadReport>(loaded).Message() << '\n';
    }
    // Marks come after all tables because a query is resolved against the attributes loaded. The
    // check for an empty table sits inside the loop, so a run with neither option passes.
    for (const std::string& query : context.arguments.queries) {
        if (workspace.attributes.Empty()) {
            error = "--query: no attribute table is loaded (--attributes)";
            return false;
        }
        if (const auto refused = AddQueryMark(workspace.queryMarks, workspace.attributes, query)) {
            error = "--query " + query + ": " + refused->Text();
            return false;
        }
    }
    return true;
}

// Gives one string per matrix column, in the order of the computed statistics, each starting with
// a tab so that it can be appended to an existing line. On an unknown name the result is empty and
// error is set.
std::vector<std::string> AttributeColumnFields(CCliContext& context, const std::string& name,
                                               std::string& error) {
    const CElementAttributes& attributes = context.workspace.attributes;
    const int a = attributes.FindColumn(name);
    if (a < 0) {
        error = attributes.Empty()
                    ? "--attribute " + name + ": no attribute table is loaded (--attributes)"
                    : "--attribute: no attribute named '" + name + "'";
        return {};
    }
    const CPermMatrix& matrix = BuiltMatrix(context);
    const CAttributeColumn& attribute = attributes.Column(a);
    const auto stats = ComputeColumnAttributeStats(
        attribute,
        MatrixColumnElements(matrix, context.workspace.collection.visibleSets, attributes));
    std::vector<std::string> lines;
    for (const CColumnAttributeStats& column : stats) {
        std::vector<std::string> fields;
        if (attribute.IsNumeric()) {
            fields = NumericFields(column);
        } else {
            fields.push_back("n=" + std::to_string(column.WithValues()));
            // categoryCounts runs parallel to categories, and a category with no elements is still
            // written. With categories low and high counted 3 and 0, the line is n=3, low=3,
            // high=0.
            for (std::size_t k = 0; k < attribute.categories.size(); ++k) {
                fields.push_back(attribute.categories[k] + "=" +
                                 std::to_string(column.categoryCounts[k]));
            }
        }
        std::string line;
        for (const std::string& field : fields) {
            line += '\t' + field;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

int RunQueryCommand(CCliContext& context, const std::vector<std::string>& args) {
    // Every fault here is in the command line, so it gets the usage line and the hint.
    if (args.size() != 1) {
        return RefuseCommandLine(context, "query takes one expression (quote it for the shell)");
    }
    const CElementAttributes& attributes = context.workspace.attributes;
    if (attributes.Empty()) {
        return RefuseCommandLine(context, "query: no attribute table is loaded (--attributes)");
    }
    const auto parsed = CAttributeQuery::Parse(args[0], attributes);
    if (const auto* error = std::get_if<CQueryError>(&parsed)) {
        return RefuseCommandLine(context, "query: " + error->Text());
    }
    // One flag per element of the attribute tables, in the order of ElementNames, which the loop
    // below relies on.
    const std::vector<std::uint8_t> matches =
        std::get<CAttributeQuery>(parsed).Evaluate(attributes);
    // Called for its effect on the workspace, as the returned matrix is dropped here.
    BuiltMatrix(context);
    const CSetCollection& collection = context.workspace.collection;
    // Each element's sets, from the first set holding it.
    std::unordered_map<std::string_view, MembershipBits> setsOf;
    // The map's keys are views into the sets' own strings, so the collection must not change while
    // it is in use.
    for (int k = 0; k < collection.GetCount(); ++k) {
        const CSet& set = *collection.GetSet(k);
        for (std::size_t j = 0; j < set.elements.size(); ++j) {
            setsOf.try_emplace(set.elements[j], set.membership[j]);
        }
    }
    std::vector<std::string> names;
    for (std::size_t e = 0; e < matches.size(); ++e) {
        if (matches[e]) {
            names.push_back(attributes.ElementNames()[e]);
        }
    }
    // Matches arrive in table order; sorting gives the output its name order.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        // A name found in no set gets a default entry here. Masking then removes hidden sets: an
        // element of sets 0 and 2 with only set 2 visible is printed with that one membership, and
        // with neither visible it is left out.
        const MembershipBits rows = setsOf[name] & collection.visibleSets;
        if (rows.Any()) {
            context.out << name << '\t' << FormatMemberships(collection, rows, rows.Count())
                        << '\n';
        }
    }
    // A query that matches nothing prints nothing and still counts as success.
    return 0;
}
