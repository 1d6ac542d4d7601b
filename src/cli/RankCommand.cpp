/*
 * Answers one rank command: ParseRequest turns the words into a CRankRequest, CRanking ranks the
 * workspace's sets by it, and PrintRecord writes one tab-separated line per record. The operands
 * can only be judged once all the words have been read, and the universe only against the loaded
 * collection, so checking goes in two stages. Both end in Usage before any ranking starts, which
 * means a refused command prints no records. The table of criterion names also serves other
 * commands through RankingCriterionByName.
 */
#include "cli/RankCommand.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

#include "core/diagrams/StripScale.h"
#include "core/import/CLocaleNumbers.h"
#include "core/options/OptionParser.h"
#include "core/ranking/Ranking.h"

namespace {

constexpr const char* kSynopsis =
    "rank pairs|triples overlap|size|pvalue|qvalue|oddsratio|jaccard|enrichment "
    "[--universe N] [--top K] [--visible-only]";
// Twelve digits at most: a longer count is a slip of the keyboard, not a request.
constexpr long kLargestCount = 999999999999;

int Usage(CCliContext& context, const std::string& problem) {
    return RefuseCommandLine(context, "rank: " + problem + " (" + kSynopsis + ")");
}

// One table from word to criterion number, built on the first call. Names match exactly and in
// lower case, so "PValue" is unknown. A name added here must also go into kSynopsis, which is
// separate text.
const std::map<std::string, int>& Criteria() {
    static const std::map<std::string, int> criteria = {
        {"overlap", kOverlapMetric}, {"size", kIntersectionSize}, {"pvalue", kPValue},
        {"qvalue", kQValue},         {"oddsratio", kOddsRatio},   {"jaccard", kJaccard},
        {"enrichment", kEnrichment}};
    return criteria;
}

}  // namespace

std::optional<int> RankingCriterionByName(const std::string& name) {
    const auto found = Criteria().find(name);
    return found == Criteria().end() ? std::nullopt : std::optional<int>(found->second);
}

namespace {

// A universe of 0 means that none was given, which works because the option itself starts at 1.
// top needs an optional instead: --top 0 is accepted and prints no record, while leaving it out
// prints them all.
struct CRankRequest {
    std::vector<std::string> operands;  // the domain and the criterion
    bool pairs = true;
    int criterion = kIntersectionSize;
    std::optional<long> top;
    long universe = 0;
    bool visibleOnly = false;
};

// Stores a count of at least `least` through `store`, or names what was wrong.
std::function<std::string(const std::string&)> CountOption(const std::string& name, long least,
                                                           std::function<void(long)> store) {
    // name and store are captured by value because the returned function runs later, during Parse,
    // when this call's arguments are gone. An empty string tells the parser that the value was
    // taken.
    return [name, least, store = std::move(store)](const std::string& value) {
        const std::optional<long> count = ParseWholeNumber<long>(value, least, kLargestCount);
        if (!count) {
            return "expected " + name + " and a count of at least " + std::to_string(least) +
                   ", got " + value;
        }
        store(*count);
        return std::string();
    };
}

// The domain, the criterion and the options, in any order; an error message, or empty.
std::string ParseRequest(const std::vector<std::string>& args, CRankRequest& request) {
    COptionParser parser;
    parser.AddFlag("--visible-only", [&request] { request.visibleOnly = true; });
    parser.AddValue("--top", CountOption("--top", 0, [&request](long k) { request.top = k; }));
    parser.AddValue("--universe",
                    CountOption("--universe", 1, [&request](long n) { request.universe = n; }));
    // A third operand is refused as soon as it turns up. Too few can only be noticed after Parse,
    // since options may stand between the operands or after them.
    parser.OnOperand([&request](const std::string& operand) {
        if (request.operands.size() == 2) {
            return "unexpected argument " + operand;
        }
        request.operands.push_back(operand);
        return std::string();
    });
    std::string error;
    if (!parser.Parse(args, error)) {
        return error;
    }
    if (request.operands.size() < 2) {
        return "wrong number of arguments";
    }
    const std::string& domain = request.operands[0];
    if (domain != "pairs" && domain != "triples") {
        return "unknown domain " + domain;
    }
    request.pairs = domain == "pairs";
    const std::optional<int> criterion = RankingCriterionByName(request.operands[1]);
    if (!criterion) {
        return "unknown criterion " + request.operands[1];
    }
    request.criterion = *criterion;
    // This needs both operands, so it follows the reading of the domain and the criterion.
    if (!request.pairs && !HasTripleForm(request.criterion)) {
        return "the odds ratio is for pairs only";
    }
    return {};
}

// The significance criteria print p or q themselves, then the common elements, the
// expected count, q and -log10 p (which stays exact where p is below a double's range).
void PrintRecord(CCliContext& context, const CSetCollection& collection, int label,
                 const RankingRecord& record, const COverlapStatistics* stats, int criterion) {
    context.out << label << '\t' << collection.GetSet(record.first)->name << '\t'
                << collection.GetSet(record.second)->name;
    // A pair has a negative third index and prints two names; a triple prints three, which moves
    // the value one column to the right.
    if (record.third >= 0) {
        context.out << '\t' << collection.GetSet(record.third)->name;
    }
    if (stats == nullptr) {
        context.out << '\t' << FormatFixed(record.value, 6) << '\n';
        return;
    }
    // p and q are worked out from their logarithms and printed in scientific form, since six fixed
    // decimals would show 1e-9 as 0.000000. Under qvalue the same q appears twice, here and after
    // the expected count, so the columns stay in place for every statistical criterion.
    const std::string value =
        criterion == kPValue   ? FormatScientific(ProbabilityFromLog(stats->logP), 6)
        : criterion == kQValue ? FormatScientific(ProbabilityFromLog(stats->logQ), 6)
                               : FormatFixed(record.value, 6);
    context.out << '\t' << value << '\t' << stats->observed << '\t'
                << FormatFixed(stats->expected, 6) << '\t'
                << FormatScientific(ProbabilityFromLog(stats->logQ), 6) << '\t'
                << FormatFixed(MinusLog10(stats->logP), 6) << '\n';
}

}  // namespace

int RunRankCommand(CCliContext& context, const std::vector<std::string>& args) {
    CRankRequest request;
    if (const std::string problem = ParseRequest(args, request); !problem.empty()) {
        return Usage(context, problem);
    }
    const CSetCollection& collection = context.workspace.collection;
    const long loaded = LoadedElementCount(collection);
    // A universe of 0 skips this test and goes on to the ranking as it is. With 1000 distinct
    // elements loaded, 999 is refused and 1000 accepted.
    if (request.universe > 0 && request.universe < loaded) {
        return Usage(context, "--universe " + std::to_string(request.universe) +
                                  " is smaller than the " + std::to_string(loaded) +
                                  " distinct elements loaded");
    }
    // The first two criteria keep their plain output; the others come with their statistics.
    const bool withStatistics =
        request.criterion != kOverlapMetric && request.criterion != kIntersectionSize;
    CRankingOptions options;
    options.universe = request.universe;
    options.visibleOnly = request.visibleOnly;
    options.withPValues = withStatistics;
    CRanking ranking(collection);
    if (request.pairs) {
        ranking.RankPairs(request.criterion, options);
    } else {
        ranking.RankTriples(request.criterion, options);
    }
    const std::vector<RankingRecord>& records = ranking.Records();
    // The labels come from the full list, before --top cuts it, so a record shows the same rank
    // however many lines are printed.
    const std::vector<int> labels = RankLabels(records);
    // --top 10 with three records prints three. The cast cannot meet a negative number, as
    // CountOption refuses anything below 0.
    const std::size_t shown = request.top
                                  ? std::min(records.size(), static_cast<std::size_t>(*request.top))
                                  : records.size();
    for (std::size_t r = 0; r < shown; ++r) {
        // Labels, records and statistics are matched by index r. The statistics are read only when
        // withPValues was set for the ranking above; a null pointer selects the short line.
        PrintRecord(context, collection, labels[r], records[r],
                    withStatistics ? &ranking.Statistics()[r] : nullptr, request.criterion);
    }
    return 0;
}
