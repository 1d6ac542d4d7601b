/*
 * Applies the command line's ordering, hiding, filtering and counting steps to the workspace, and
 * prints or exports the matrix's columns and sets. The steps change the shared collection and
 * matrix in place, so each one sees what the earlier ones left. Most go through BuiltMatrix first,
 * which builds the matrix when it does not yet match the collection. A step returns false with a
 * message in error, while the commands write to the output stream and return an exit code.
 */
#include "cli/MatrixCommands.h"

#include <limits>
#include <optional>

#include "cli/AttributeCommands.h"
#include "core/import/CLocaleNumbers.h"
#include "core/matrix/ColumnOrder.h"
#include "core/matrix/MatrixExport.h"
#include "core/matrix/SetOrderings.h"
#include "core/model/Session.h"
#include "core/ranking/Ranking.h"

// Compares only the number of sets, so it notices a newly loaded collection but not a new order of
// the same sets; code that reorders them must rebuild the matrix itself. The reference is to the
// workspace's own matrix, not to a copy.
CPermMatrix& BuiltMatrix(CCliContext& context) {
    CWorkspace& workspace = context.workspace;
    if (workspace.matrix.GetSetCount() != workspace.collection.GetCount()) {
        workspace.matrix.Rebuild();
    }
    return workspace.matrix;
}

namespace {

constexpr int kFailure = 2;

// On failure value becomes 0, which is also a valid index, so callers must go by the returned
// bool.
bool ParseIndex(const std::string& text, int& value) {
    const std::optional<int> parsed =
        ParseWholeNumber<int>(text, 0, std::numeric_limits<int>::max());
    value = parsed.value_or(0);
    return parsed.has_value();
}

// Matches the exact name only and does not read a number as a position, unlike FindCliSet. Among
// sets of the same name the first one wins.
int FirstSetNamed(const CSetCollection& collection, const std::string& name) {
    for (int k = 0; k < collection.GetCount(); ++k) {
        if (collection.GetSet(k)->name == name) {
            return k;
        }
    }
    return -1;
}

int Fail(CCliContext& context, const std::string& message) {
    context.err << "tavrin-cli: " << message << '\n';
    return kFailure;
}

// Expected counts and deviations as the other real values of the program's output.
// The fields after the first five, as key=value in their documented order.
std::string SizeFields(const CPermMatrix& matrix, int column) {
    // The text begins with a tab so that it can follow the memberships directly. Both sizes are
    // printed whatever the mode, whereas expected and deviation are computed for the current mode.
    const CIntersectionSize& size = matrix.IntersectionSizeOf(column);
    const CountMode mode = matrix.GetCountMode();
    return std::string("\tmode=") + CountModeName(mode) +
           "\texclusive=" + std::to_string(size.exclusive) +
           "\tinclusive=" + std::to_string(size.inclusive) +
           "\texpected=" + FormatFixed(size.Expected(mode), 6) +
           "\tdeviation=" + FormatFixed(size.Deviation(mode), 6);
}

}  // namespace

bool ApplyOrderSetsStep(CCliContext& context, const std::vector<std::string>& values,
                        std::string& error) {
    CWorkspace& workspace = context.workspace;
    CSetCollection& collection = workspace.collection;
    // Reads the first value without a check, so the caller must pass at least one; the other steps
    // that take a value do the same.
    const std::string& kind = values[0];
    int top = 0;
    if (kind == "name") {
        SortSetsByName(collection);
    } else if (kind == "cardinality") {
        SortSetsByCardinality(collection);
    } else if (kind == "mst") {
        OrderSetsBySpanningTree(workspace);
    } else if (kind == "hac") {
        OrderSetsByClustering(workspace);
    } else if (kind.rfind("top:", 0) == 0 && ParseIndex(kind.substr(4), top) &&
               top < collection.GetCount()) {
        // Reached only with a readable index below the set count: among five sets, top:4 is
        // accepted, while top:5 and top:x end in the error below.
        MoveSetToTop(collection, top);
    } else {
        error =
            "--order-sets takes name, cardinality, mst, hac or top:K with K a set index, not '" +
            kind + "'";
        return false;
    }
    // Rebuilt directly because reordering leaves the set count unchanged, and BuiltMatrix would
    // see nothing to do.
    workspace.matrix.Rebuild();
    return true;
}

bool ApplyHideStep(CCliContext& context, const std::vector<std::string>& values,
                   std::string& error) {
    // Any pending rebuild is done before the set is hidden, not after it by a later step.
    BuiltMatrix(context);
    const int k = FirstSetNamed(context.workspace.collection, values[0]);
    if (k < 0) {
        error = "--hide: no set named '" + values[0] + "'";
        return false;
    }
    context.workspace.collection.HideSet(k);
    return true;
}

bool ApplyFilterStep(CCliContext& context, const std::vector<std::string>& values,
                     std::string& error) {
    int threshold = 0;
    // The number is checked before anything is built or filtered, so a bad value leaves the
    // workspace untouched.
    if (!ParseIndex(values[0], threshold)) {
        error = "--filter takes a whole number of sets, not '" + values[0] + "'";
        return false;
    }
    BuiltMatrix(context);
    context.workspace.collection.ApplyFilter(threshold, -1, FilterMode::Hide);
    return true;
}

bool ApplyGrayStep(CCliContext& context, const std::vector<std::string>&, std::string&) {
    const CPermMatrix& matrix = BuiltMatrix(context);
    // Takes no threshold of its own: it applies the one the matrix holds at this moment, which
    // makes its place among the steps matter.
    context.workspace.collection.ApplyFilter(matrix.GetFilterThreshold(), -1, FilterMode::Grey);
    return true;
}

bool ApplyOrderColumnsStep(CCliContext& context, const std::vector<std::string>& values,
                           std::string& error) {
    BuiltMatrix(context);
    std::string attribute;
    // Also splits off the attribute name for orders that need one. Unknown orders and those meant
    // for the window alone get the same message.
    const CColumnOrderInfo* order = ParseColumnOrder(values[0], attribute);
    if (order == nullptr || order->windowOnly) {
        error =
            "--order-columns takes " + std::string(ColumnOrderKeys()) + ", not '" + values[0] + "'";
        return false;
    }
    const CElementAttributes& attributes = context.workspace.attributes;
    // A non-null argument marks an order that needs an attribute. The index is tested before the
    // column is read, and the attribute must be numeric.
    if (order->argument != nullptr) {
        const int a = attributes.FindColumn(attribute);
        if (a < 0 || !attributes.Column(a).IsNumeric()) {
            error = "--order-columns " + std::string(order->key) +
                    ": no numeric attribute named '" + attribute + "'" +
                    (attributes.Empty() ? " (no attribute table is loaded: --attributes)" : "");
            return false;
        }
    }
    // Reached only after all the checks, so a refused order leaves the columns as they were.
    ApplyColumnOrder(context.workspace, values[0]);
    return true;
}

bool ApplyIntersectionStep(CCliContext& context, const CIntersectionOption& option,
                           const std::string& value, std::string& error) {
    CPermMatrix& matrix = BuiltMatrix(context);
    // Works on a copy of the current settings, in which the option changes its own part. The
    // matrix takes the copy only after both checks, so an error leaves it unchanged and earlier
    // options are kept.
    CIntersectionOptions options = IntersectionOptionsOf(matrix);
    error = option.read(value, options);
    if (!error.empty()) {
        return false;
    }
    const long loaded = LoadedElementCount(context.workspace.collection);
    // A background of 0 means none was given. With 1000 distinct elements loaded, 900 is refused
    // and 1000 is accepted.
    if (options.background > 0 && options.background < loaded) {
        error = "--universe " + std::to_string(options.background) + " is smaller than the " +
                std::to_string(loaded) + " distinct elements loaded";
        return false;
    }
    ApplyIntersectionOptions(matrix, options);
    return true;
}

int RunColumnsCommand(CCliContext& context, const std::vector<std::string>& args) {
    std::vector<std::string> attributeFields;
    // The attribute fields are prepared before the first line is printed, so an unusable attribute
    // leaves the output empty.
    if (args.size() == 2 && args[0] == "--attribute") {
        std::string error;
        attributeFields = AttributeColumnFields(context, args[1], error);
        if (!error.empty()) {
            return RefuseCommandLine(context, "columns " + error);
        }
    } else if (!args.empty()) {
        return RefuseCommandLine(context, "columns takes no arguments but --attribute NAME");
    }
    const CPermMatrix& matrix = BuiltMatrix(context);
    const MembershipBits& visible = context.workspace.collection.visibleSets;
    // Goes through all matrix columns, hidden ones included; those carry -1 in place of a
    // position. The attribute fields are indexed by the same column number and follow the sizes
    // without an added tab.
    for (int c = 0; c < matrix.GetColumnCount(); ++c) {
        const std::size_t i = static_cast<std::size_t>(c);
        // The degree and memberships among the visible sets, the rows the column shows.
        const MembershipBits rows = matrix.Membership()[i] & visible;
        // Counted after the hidden sets are masked out: an element of sets 0, 1 and 3 has degree 2
        // while set 1 is hidden.
        const int degree = rows.Count();
        context.out << (matrix.IsColumnShown(c) ? matrix.ScreenColumn(c) : -1) << '\t'
                    << matrix.Elements()[i] << '\t' << matrix.ShownCount(c) << '\t' << degree
                    << '\t' << FormatMemberships(context.workspace.collection, rows, degree)
                    << SizeFields(matrix, c)
                    << (attributeFields.empty() ? std::string() : attributeFields[i]) << '\n';
    }
    return 0;
}

int RunExportSetCommand(CCliContext& context, const std::vector<std::string>& args) {
    if (args.size() != 1) {
        return RefuseCommandLine(context, "export-set takes one set name");
    }
    BuiltMatrix(context);
    const int k = FirstSetNamed(context.workspace.collection, args[0]);
    if (k < 0) {
        return RefuseCommandLine(context, "export-set: no set named '" + args[0] + "'");
    }
    context.out << SetElementsText(context.workspace.collection, k, &context.workspace.attributes);
    return 0;
}

int RunExportColumnCommand(CCliContext& context, const std::vector<std::string>& args) {
    const CPermMatrix& matrix = BuiltMatrix(context);
    // The positions `columns` prints: among the shown columns.
    int position = 0;
    // The argument count is tested first, so args[0] is read only when it exists. A wrong count,
    // an unreadable number and a position that names no shown column all end as a negative column.
    const int column = args.size() == 1 && ParseIndex(args[0], position)
                           ? matrix.ColumnAtScreenPosition(position)
                           : -1;
    // The case of no shown column has its own message, since the range in the other one would run
    // from 0 to -1.
    if (column < 0) {
        return RefuseCommandLine(context,
                                 matrix.GetVisibleColumnCount() == 0
                                     ? std::string("export-column: no column is shown")
                                     : "export-column takes a shown column's position from 0 to " +
                                           std::to_string(matrix.GetVisibleColumnCount() - 1));
    }
    // Exports by the matrix's column index found above, not by the position typed.
    context.out << ColumnElementsText(matrix, context.workspace.collection, column,
                                      &context.workspace.attributes);
    return 0;
}
