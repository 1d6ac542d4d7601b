#include "cli/RankCommand.h"

#include <cstdio>
#include <map>
#include <optional>

#include "core/diagrams/StripScale.h"
#include "core/import/CLocaleNumbers.h"
#include "core/ranking/Ranking.h"

namespace {

constexpr const char* kSynopsis =
    "rank pairs|triples overlap|size|pvalue|qvalue|oddsratio|jaccard|enrichment "
    "[--universe N] [--top K] [--visible-only]";

int Usage(CCliContext& context, const std::string& problem) {
    context.err << "tavrin-cli: rank: " << problem << " (" << kSynopsis << ")\n";
    return 2;
}

const std::map<std::string, int>& Criteria() {
    static const std::map<std::string, int> criteria = {
        {"overlap", kOverlapMetric}, {"size", kIntersectionSize}, {"pvalue", kPValue},
        {"qvalue", kQValue},         {"oddsratio", kOddsRatio},   {"jaccard", kJaccard},
        {"enrichment", kEnrichment}};
    return criteria;
}

// Digits only: an unsigned parse refuses a sign.
std::optional<long> ParseCount(const std::string& text) {
    const std::optional<unsigned long> count =
        ParseWholeNumber<unsigned long>(text, 0, 999999999999);
    return count ? std::optional<long>(static_cast<long>(*count)) : std::nullopt;
}

std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

struct CRankRequest {
    bool pairs = true;
    int criterion = kIntersectionSize;
    std::optional<long> top;
    long universe = 0;
    bool visibleOnly = false;
};

// The options after the domain and criterion; an error message, or empty when all are good.
std::string ParseOptions(const std::vector<std::string>& args, CRankRequest& request) {
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--visible-only") {
            request.visibleOnly = true;
            continue;
        }
        if (option != "--top" && option != "--universe") {
            return "unknown option " + option;
        }
        const std::optional<long> count =
            i + 1 < args.size() ? ParseCount(args[i + 1]) : std::nullopt;
        if (!count || (option == "--universe" && *count == 0)) {
            return "expected " + option + " and a count" +
                   (i + 1 < args.size() ? ", got " + args[i + 1] : std::string());
        }
        ++i;
        if (option == "--top") {
            request.top = *count;
        } else {
            request.universe = *count;
        }
    }
    return {};
}

// The significance criteria print p or q themselves, then the common elements, the
// expected count, q and -log10 p (which stays exact where p is below a double's range).
void PrintRecord(CCliContext& context, const CSetCollection& collection, int label,
                 const RankingRecord& record, const COverlapStatistics* stats, int criterion) {
    context.out << label << '\t' << collection.GetSet(record.first)->name << '\t'
                << collection.GetSet(record.second)->name;
    if (record.third >= 0) {
        context.out << '\t' << collection.GetSet(record.third)->name;
    }
    if (stats == nullptr) {
        context.out << '\t' << Format("%.6f", record.value) << '\n';
        return;
    }
    const std::string value = criterion == kPValue ? Format("%.6e", ProbabilityFromLog(stats->logP))
                              : criterion == kQValue
                                  ? Format("%.6e", ProbabilityFromLog(stats->logQ))
                                  : Format("%.6f", record.value);
    context.out << '\t' << value << '\t' << stats->observed << '\t'
                << Format("%.6f", stats->expected) << '\t'
                << Format("%.6e", ProbabilityFromLog(stats->logQ)) << '\t'
                << Format("%.6f", MinusLog10(stats->logP)) << '\n';
}

}  // namespace

int RunRankCommand(CCliContext& context, const std::vector<std::string>& args) {
    if (args.size() < 2) {
        return Usage(context, "wrong number of arguments");
    }
    CRankRequest request;
    if (args[0] != "pairs" && args[0] != "triples") {
        return Usage(context, "unknown domain " + args[0]);
    }
    request.pairs = args[0] == "pairs";
    const auto criterion = Criteria().find(args[1]);
    if (criterion == Criteria().end()) {
        return Usage(context, "unknown criterion " + args[1]);
    }
    request.criterion = criterion->second;
    if (!request.pairs && !HasTripleForm(request.criterion)) {
        return Usage(context, "the odds ratio is for pairs only");
    }
    if (const std::string problem = ParseOptions(args, request); !problem.empty()) {
        return Usage(context, problem);
    }
    const CSetCollection& collection = context.workspace.collection;
    const long loaded = LoadedElementCount(collection);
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
    const std::vector<int> labels = RankLabels(records);
    const std::size_t shown = request.top
                                  ? std::min(records.size(), static_cast<std::size_t>(*request.top))
                                  : records.size();
    for (std::size_t r = 0; r < shown; ++r) {
        PrintRecord(context, collection, labels[r], records[r],
                    withStatistics ? &ranking.Statistics()[r] : nullptr, request.criterion);
    }
    return 0;
}
