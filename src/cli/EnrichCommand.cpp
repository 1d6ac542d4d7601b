/*
 * Runs enrichment tests of gene-set collections, either on one selection of elements or on each
 * shown column of the matrix. Both commands fill a CEnrichRequest through ParseRequest, prepare
 * the categories against the chosen background, run the test and print tab-separated lines. The
 * single-selection command first turns its operands into element names, from a column, a set, a
 * region or an attribute query, and can also save a figure. Tables go to the output stream, while
 * statements and errors go to the error stream. Helpers that return nothing or false have already
 * reported why, so their callers just return the failure code.
 */
#include "cli/EnrichCommand.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <variant>

#include <QGuiApplication>
#include <QPainter>

#include "cli/CliCommands.h"
#include "cli/DiagramCommand.h"
#include "cli/MatrixCommands.h"
#include "cli/RenderCommand.h"
#include "core/attributes/AttributeQuery.h"
#include "core/attributes/ElementAttributes.h"
#include "core/import/CLocaleNumbers.h"
#include "core/options/OptionParser.h"
#include "core/stats/EnrichmentRun.h"
#include "core/stats/EnrichmentSelections.h"
#include "qt/FigureWriter.h"
#include "qt/QtDrawContext.h"
#include "qt/SaveWholeFile.h"
#include "render/stats/EnrichmentFigure.h"

namespace {

// Returned by Fail, and by the commands when a helper has already printed its message and has no
// exit code to hand on.
constexpr int kFailure = 2;
constexpr long kLargestCount = 999999999999;
// The figure shows this many categories unless --top says otherwise.
constexpr long kFigureRows = 20;

// Filled by ParseRequest alone and read-only afterwards. The option callbacks keep references into
// it, so it has to outlive the parser.
struct CEnrichRequest {
    std::vector<std::string> operands;  // the selector and its arguments
    CEnrichmentSettings settings;
    // Unset and 0 differ: unset prints every row of the table and draws kFigureRows rows in the
    // figure, while 0 prints the header alone.
    std::optional<long> top;
    double qMax = 0.05;
    std::string figure;    // enrich only: the file of the figure of the top categories
    std::string category;  // enrich-columns only: the one category to rank the columns by
};

// A failure of the run (a file that cannot be read or written, data that do not allow the
// test): one line.
int Fail(CCliContext& context, const std::string& command, const std::string& message) {
    context.err << "tavrin-cli: " << command << ": " << message << '\n';
    return kFailure;
}

// A command line that asks for what cannot be (a wrong option, a set or column that is not
// there): the error with the usage line and the --help hint, as every wrong command line.
int Refuse(CCliContext& context, const std::string& command, const std::string& message) {
    return RefuseCommandLine(context, command + ": " + message);
}

// Builds a parser callback that checks a whole number and hands it to store. The name, the limit
// and store are held by value, since the callback runs after this function has returned. An empty
// string means the value was accepted; --universe 0, with a least of 1, gives "--universe takes a
// count of at least 1, not 0".
std::function<std::string(const std::string&)> CountOption(const std::string& name, long least,
                                                           std::function<void(long)> store) {
    return [name, least, store = std::move(store)](const std::string& value) {
        const std::optional<long> count = ParseWholeNumber<long>(value, least, kLargestCount);
        if (!count) {
            return name + " takes a count of at least " + std::to_string(least) + ", not " + value;
        }
        store(*count);
        return std::string();
    };
}

// The options both commands take (and --q-max for enrich-columns); an error, or empty.
std::string ParseRequest(const std::vector<std::string>& args, bool columns,
                         CEnrichRequest& request) {
    COptionParser parser;
    parser.Add({"--collection", 1, COptionParser::kAnyNumber,
                [&request](const COptionParser::Values& files) {
                    // Appends instead of assigning, so a repeated --collection adds its files to
                    // the earlier ones, in command-line order.
                    request.settings.collections.insert(request.settings.collections.end(),
                                                        files.begin(), files.end());
                    return std::string();
                }});
    CEnrichmentSettings& settings = request.settings;
    // Only the count switches the background kind at once. The file option just stores its path,
    // which lets the check after parsing notice both options whatever their order.
    parser.AddValue("--universe", CountOption("--universe", 1, [&settings](long n) {
                        settings.background = CEnrichmentBackground::Kind::kCount;
                        settings.backgroundCount = n;
                    }));
    parser.AddValue("--universe-file", [&settings](const std::string& file) {
        settings.backgroundFile = file;
        return std::string();
    });
    // A bound beyond any category's size saturates.
    const auto bound = [](int& field) {
        // The parameter is a reference to the bound itself, so the returned callback writes into
        // the settings. The clamp comes before the narrowing: 3000000000 is stored as 2147483647
        // instead of wrapping on a 32-bit int.
        return [&field](long n) { field = static_cast<int>(std::min<long>(n, INT_MAX)); };
    };
    parser.AddValue("--category-min",
                    CountOption("--category-min", 0, bound(settings.bounds.minSize)));
    parser.AddValue("--category-max",
                    CountOption("--category-max", 0, bound(settings.bounds.maxSize)));
    parser.AddValue("--top", CountOption("--top", 0, [&request](long k) { request.top = k; }));
    // Each command registers only the options it can use, so the parser does not know those that
    // belong to the other.
    if (!columns) {
        parser.AddValue("--figure", [&request](const std::string& file) {
            // Checked while parsing, before any test is run. WriteFigure relies on it when it
            // dereferences the format without a test.
            if (!FigureFormatOf(file)) {
                return "--figure wants a file ending in .png, .svg or .pdf, not " + file;
            }
            request.figure = file;
            return std::string();
        });
    } else {
        parser.AddValue("--category", [&request](const std::string& name) {
            request.category = name;
            return std::string();
        });
        parser.AddValue("--q-max", [&request](const std::string& value) {
            const std::optional<double> q = ParseNumber(value);
            // Both ends are allowed: 0 and 1 are valid limits.
            if (!q || *q < 0.0 || *q > 1.0) {
                return "--q-max takes a q-value from 0 to 1, not " + value;
            }
            request.qMax = *q;
            return std::string();
        });
    }
    // Operands are collected for both commands; enrich-columns, which has no selector, refuses
    // them after the parse.
    parser.OnOperand([&request](const std::string& operand) {
        request.operands.push_back(operand);
        return std::string();
    });
    std::string error;
    if (!parser.Parse(args, error)) {
        return error;
    }
    if (settings.collections.empty()) {
        return "--collection FILE... is required";
    }
    // These checks wait until the whole command line is read, because the options may come in any
    // order and a later one may replace an earlier value.
    if (!settings.backgroundFile.empty()) {
        if (settings.background == CEnrichmentBackground::Kind::kCount) {
            return "--universe and --universe-file exclude each other";
        }
        settings.background = CEnrichmentBackground::Kind::kList;
    }
    // When only one bound is given, it is compared with the default of the other. Equal bounds
    // pass.
    if (settings.bounds.minSize > settings.bounds.maxSize) {
        return "--category-min " + std::to_string(settings.bounds.minSize) +
               " is above --category-max " + std::to_string(settings.bounds.maxSize);
    }
    if (columns && !request.operands.empty()) {
        return "unexpected argument " + request.operands.front();
    }
    return {};
}

// The categories prepared against the background the request names; nothing after one
// line on err.
std::optional<CGeneSetEnrichment> Prepare(CCliContext& context, const char* command,
                                          const CEnrichRequest& request) {
    std::string error;
    auto enrichment = PrepareEnrichment(request.settings, context.workspace.collection, error);
    // The message comes from PrepareEnrichment. It is reported through Fail, without the usage
    // line, because the trouble lies in the files or data and not in the way the command was
    // typed.
    if (!enrichment) {
        Fail(context, command, error);
    }
    return enrichment;
}

// The elements of the visible sets that match the query, as the query command lists them;
// nothing after one line on err.
std::optional<std::vector<std::string>> QuerySelection(CCliContext& context,
                                                       const std::string& expression) {
    const CElementAttributes& attributes = context.workspace.attributes;
    // Refuse's return value is dropped here and in the selectors below, since the optional cannot
    // carry an exit code; the command returns kFailure instead.
    if (attributes.Empty()) {
        Refuse(context, "enrich", "query: no attribute table is loaded (--attributes)");
        return std::nullopt;
    }
    const auto parsed = CAttributeQuery::Parse(expression, attributes);
    // The parse yields either a query or an error, so the std::get below can only run once the
    // error case has returned.
    if (const auto* error = std::get_if<CQueryError>(&parsed)) {
        Refuse(context, "enrich", "query: " + error->Text());
        return std::nullopt;
    }
    const std::vector<std::uint8_t> matches =
        std::get<CAttributeQuery>(parsed).Evaluate(attributes);
    // The views borrow the names held by the attribute table, which must therefore stay unchanged
    // until the loop over the sets is done. The result itself holds copies.
    std::unordered_set<std::string_view> matching;
    for (std::size_t e = 0; e < matches.size(); ++e) {
        if (matches[e]) {
            matching.insert(attributes.ElementNames()[e]);
        }
    }
    // Called for its effect: a pending rebuild of the matrix happens before the visibility of the
    // sets is read.
    BuiltMatrix(context);
    const CSetCollection& collection = context.workspace.collection;
    std::vector<std::string> names;
    // Walks the sets instead of the attribute table, so an element that matches but belongs to no
    // visible set is left out, and the names follow the order of the sets.
    for (int k = 0; k < collection.GetCount(); ++k) {
        if (!collection.IsVisible(static_cast<unsigned>(k))) {
            continue;
        }
        for (const std::string& name : collection.GetSet(k)->elements) {
            if (matching.contains(name)) {
                names.push_back(name);
            }
        }
    }
    return names;
}

// The elements the selector names; nothing after one line on err.
std::optional<std::vector<std::string>> Selection(CCliContext& context,
                                                  const std::vector<std::string>& operands) {
    const CSetCollection& collection = context.workspace.collection;
    // Missing operands give an empty kind that matches no branch. A known selector with the wrong
    // number of operands falls through in the same way to the usage message at the end.
    const std::string kind = operands.empty() ? std::string() : operands[0];
    if (kind == "column" && operands.size() == 2) {
        const CPermMatrix& matrix = BuiltMatrix(context);
        const std::vector<int> shown = ShownColumns(matrix);
        // With 12 shown columns, positions 0 to 11 are accepted. The maximum keeps the range valid
        // when no column is shown; 0 would then parse, which is why emptiness is tested separately
        // before shown is indexed.
        const std::optional<int> position =
            ParseWholeNumber<int>(operands[1], 0, std::max(0, static_cast<int>(shown.size()) - 1));
        if (!position || shown.empty()) {
            Refuse(context, "enrich",
                   "column takes a shown column's position from 0 to " +
                       std::to_string(static_cast<long>(shown.size()) - 1) + ", as columns prints");
            return std::nullopt;
        }
        // The position counts shown columns only, so it is translated to the matrix's own column
        // index before the names are fetched.
        return ColumnElementNames(matrix, shown[static_cast<std::size_t>(*position)]);
    }
    if (kind == "set" && operands.size() == 2) {
        const int k = FindCliSet(collection, operands[1]);
        if (k < 0) {
            Refuse(context, "enrich", "no set " + operands[1]);
            return std::nullopt;
        }
        return collection.GetSet(k)->elements;
    }
    if (kind == "region" && (operands.size() == 4 || operands.size() == 5)) {
        std::vector<int> sets;
        // The loop stops before the last operand, which is the region. In "region A B ab" it
        // resolves A and B, and with five operands it resolves three sets.
        for (std::size_t o = 1; o + 1 < operands.size(); ++o) {
            const int k = FindCliSet(collection, operands[o]);
            if (k < 0) {
                Refuse(context, "enrich", "no set " + operands[o]);
                return std::nullopt;
            }
            // Compares positions in the collection, not the text typed, so a set given once by
            // name and once by number is caught too.
            if (std::find(sets.begin(), sets.end(), k) != sets.end()) {
                Refuse(context, "enrich", "region: the set " + operands[o] + " is named twice");
                return std::nullopt;
            }
            sets.push_back(k);
        }
        // The order of sets gives the letters their meaning, a being the first set named. Only an
        // unknown region is refused here; a known region without elements still returns a list.
        auto names = RegionElementNames(collection, sets, operands.back());
        if (!names) {
            Refuse(context, "enrich",
                   "region: " + operands.back() + " names no region of " +
                       std::to_string(sets.size()) + " sets (a, b, ab, ... in the order given)");
        }
        return names;
    }
    if (kind == "query" && operands.size() == 2) {
        return QuerySelection(context, operands[1]);
    }
    Refuse(context, "enrich",
           "expected column POS, set NAME, region SET SET [SET] REGION or query EXPR, then "
           "--collection FILE...");
    return std::nullopt;
}

// Writes the figure of the result's top categories; false after one line on err.
bool WriteFigure(CCliContext& context, const CEnrichRequest& request,
                 const CGeneSetEnrichment& enrichment, const CEnrichmentResult& result) {
    // Joins the selector as it was typed, so "set A" becomes the title "set A; " followed by the
    // statement of the test.
    std::string title;
    for (const std::string& operand : request.operands) {
        title += (title.empty() ? "" : " ") + operand;
    }
    const CEnrichmentFigure figure(
        title + "; " + result.statement,
        CEnrichmentFigure::RowsOf(enrichment, result.rows,
                                  static_cast<int>(std::min(request.top.value_or(kFigureRows),
                                                            static_cast<long>(INT_MAX)))));
    // Qt needs an application object before it can work with fonts and painted text, so this comes
    // ahead of the drawing. The pointer is held to the end of the function, past SaveFigure.
    const std::unique_ptr<QGuiApplication> app = EnsureFigureApplication();
    const CSize size = figure.NaturalSize();
    // The format can be dereferenced because ParseRequest accepted only file names that have one.
    // The size is the same one the drawing callback fills.
    const CFigureRequest figureRequest{*FigureFormatOf(request.figure), size.cx, size.cy, 1,
                                       "Tavrin enrichment"};
    std::string error;
    const bool saved = SaveFigure(
        request.figure, figureRequest,
        [&](QPainter& painter, std::string&) {
            CQtDrawContext dc(painter);
            dc.SetFigureFonts(true);
            figure.Draw(dc, {0, 0, size.cx, size.cy});
            return true;
        },
        error);
    if (!saved) {
        Fail(context, "enrich", "cannot write " + request.figure + ": " + error);
    }
    return saved;
}

// One line per shown column: its position, n, k, p and q of the category (q over the
// columns), -log10(p).
int PrintCategoryAcrossColumns(CCliContext& context, const CGeneSetEnrichment& enrichment,
                               const std::string& name,
                               const std::vector<std::vector<std::string>>& columns) {
    // Looked up before anything is printed, so an unknown category leaves the output stream empty.
    const int category = enrichment.FindCategory(name);
    if (category < 0) {
        return Refuse(context, "enrich-columns",
                      "no category " + name + " within the size bounds of the collections");
    }
    context.err << "tavrin-cli: background: " << enrichment.Background().Describe() << '\n';
    context.out << "column\tn\tk\tp\tq\t-log10(p)\n";
    // The results are in the order of columns, which the caller builds from the shown ones, so the
    // index c is the printed column position.
    const auto across = enrichment.CategoryAcross(category, columns);
    for (std::size_t c = 0; c < across.size(); ++c) {
        // The p and q values are held as logarithms and converted only for printing. A p of 0.001
        // appears as 3.000000 in the last field.
        context.out << c << '\t' << across[c].selected << '\t' << across[c].overlap << '\t'
                    << ScientificFromLog(across[c].logP) << '\t'
                    << ScientificFromLog(across[c].logQ) << '\t'
                    << FormatFixed(MinusLog10(across[c].logP), 6) << '\n';
    }
    return 0;
}

}  // namespace

// The order is parse, select, prepare, test, figure, table. Each step returns on failure, and
// nothing reaches the output stream until all that can fail has succeeded.
int RunEnrichCommand(CCliContext& context, const std::vector<std::string>& args) {
    CEnrichRequest request;
    if (const std::string problem = ParseRequest(args, false, request); !problem.empty()) {
        return Refuse(context, "enrich", problem);
    }
    const auto selection = Selection(context, request.operands);
    if (!selection) {
        return kFailure;
    }
    const auto enrichment = Prepare(context, "enrich", request);
    if (!enrichment) {
        return kFailure;
    }
    std::string error;
    const auto result = enrichment->Test(*selection, error);
    if (!result) {
        return Fail(context, "enrich", error);
    }
    // The figure is written before the table, so a figure that cannot be saved gives a failure
    // code and no table.
    if (!request.figure.empty() && !WriteFigure(context, request, *enrichment, *result)) {
        return kFailure;
    }
    context.err << "tavrin-cli: " << result->statement << '\n';
    context.out << EnrichmentTableHeader();
    // Without --top the limit is LONG_MAX and the row count decides. With 300 rows, --top 50
    // prints the first 50 and --top 1000 prints all 300.
    const std::size_t shown =
        std::min(result->rows.size(), static_cast<std::size_t>(request.top.value_or(LONG_MAX)));
    for (std::size_t r = 0; r < shown; ++r) {
        context.out << EnrichmentTableLine(*enrichment, result->rows[r]);
    }
    return 0;
}

int RunEnrichColumnsCommand(CCliContext& context, const std::vector<std::string>& args) {
    CEnrichRequest request;
    if (const std::string problem = ParseRequest(args, true, request); !problem.empty()) {
        return Refuse(context, "enrich-columns", problem);
    }
    const CPermMatrix& matrix = BuiltMatrix(context);
    const auto enrichment = Prepare(context, "enrich-columns", request);
    if (!enrichment) {
        return kFailure;
    }
    std::vector<std::vector<std::string>> columns;
    // Collects the element names in the order of the shown columns, which makes each index below
    // the position of a shown column.
    for (const int column : ShownColumns(matrix)) {
        columns.push_back(ColumnElementNames(matrix, column));
    }
    // With a category named, the question is turned round: one line per shown column for that
    // category. This path reads neither the q limit nor --top.
    if (!request.category.empty()) {
        return PrintCategoryAcrossColumns(context, *enrichment, request.category, columns);
    }
    context.err << "tavrin-cli: background: " << enrichment->Background().Describe() << '\n';
    // The q limit goes into the test, and --top then cuts the remaining rows of each column
    // separately. A column with no rows prints nothing, so results of 2, 0 and 1 rows give lines
    // for columns 0, 0 and 2.
    const auto results = enrichment->TestEach(columns, request.qMax);
    context.out << "column\t" << EnrichmentTableHeader();
    for (std::size_t c = 0; c < results.size(); ++c) {
        const std::size_t shown =
            std::min(results[c].size(), static_cast<std::size_t>(request.top.value_or(LONG_MAX)));
        for (std::size_t r = 0; r < shown; ++r) {
            context.out << c << '\t';
            context.out << EnrichmentTableLine(*enrichment, results[c][r]);
        }
    }
    return 0;
}
