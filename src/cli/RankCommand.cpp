#include "cli/RankCommand.h"

#include <cstdio>
#include <optional>

#include "core/diagrams/StripScale.h"
#include "core/import/CLocaleNumbers.h"
#include "core/ranking/Ranking.h"

namespace {

int Usage(CCliContext& context, const std::string& problem) {
    context.err << "tavrin-cli: rank: " << problem
                << " (rank pairs|triples overlap|size [--top K])\n";
    return 2;
}

// Digits only: an unsigned parse refuses a sign.
std::optional<int> ParseCount(const std::string& text) {
    const std::optional<unsigned> count = ParseWholeNumber<unsigned>(text, 0, 999999999);
    return count ? std::optional<int>(static_cast<int>(*count)) : std::nullopt;
}

std::string FormatValue(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

}  // namespace

int RunRankCommand(CCliContext& context, const std::vector<std::string>& args) {
    if (args.size() != 2 && args.size() != 4) {
        return Usage(context, "wrong number of arguments");
    }
    if (args[0] != "pairs" && args[0] != "triples") {
        return Usage(context, "unknown domain " + args[0]);
    }
    if (args[1] != "overlap" && args[1] != "size") {
        return Usage(context, "unknown criterion " + args[1]);
    }
    std::optional<int> top;
    if (args.size() == 4) {
        top = args[2] == "--top" ? ParseCount(args[3]) : std::nullopt;
        if (!top) {
            return Usage(context, "expected --top and a count, got " + args[2] + " " + args[3]);
        }
    }
    const CSetCollection& collection = context.workspace.collection;
    CRanking ranking(collection);
    const int criterion = args[1] == "overlap" ? kOverlapMetric : kIntersectionSize;
    if (args[0] == "pairs") {
        ranking.RankPairs(criterion);
    } else {
        ranking.RankTriples(criterion);
    }
    const std::vector<RankingRecord>& records = ranking.Records();
    const std::vector<int> labels = RankLabels(records);
    const std::size_t shown =
        top ? std::min(records.size(), static_cast<std::size_t>(*top)) : records.size();
    for (std::size_t r = 0; r < shown; ++r) {
        const RankingRecord& record = records[r];
        context.out << labels[r] << '\t' << collection.GetSet(record.first)->name << '\t'
                    << collection.GetSet(record.second)->name;
        if (record.third >= 0) {
            context.out << '\t' << collection.GetSet(record.third)->name;
        }
        context.out << '\t' << FormatValue(record.value) << '\n';
    }
    return 0;
}
