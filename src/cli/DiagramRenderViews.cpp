/*
 * Paints the set views of the render command, works out their natural sizes and writes their
 * automatic captions. Each entry point first checks the request's set operands: the diagrams need
 * two or three known sets, while the overview and the strip refuse any. Fan and Venn then share
 * one painting path that differs only in the diagram kind. The strip's sizing, painting and
 * caption all go through RankedStrip, which keeps its result on the request, so whichever runs
 * first does the ranking for the others. Failure is reported by a false or empty result with the
 * message in error.
 */
#include "cli/DiagramRenderViews.h"

#include <algorithm>
#include <array>
#include <optional>

#include "cli/DiagramCommand.h"
#include "cli/ProgressLine.h"
#include "core/diagrams/StripScale.h"
#include "core/ranking/FigureCaptions.h"
#include "core/ranking/Ranking.h"
#include "qt/ViewFigures.h"
#include "render/diagrams/StripRenderer.h"

namespace {

// Refuses rather than ignores stray set names, quoting the first one, so that a mistyped command
// line is not mistaken for a request the view honoured.
bool TakesNoSets(const CRenderRequest& request, const char* view, std::string& error) {
    if (!request.sets.empty()) {
        error = "render: " + std::string(view) + " takes no sets, got " + request.sets.front();
        return false;
    }
    return true;
}

// The two or three sets a diagram's request names, by position; nothing with a message
// when it names fewer, more or unknown ones.
std::optional<std::array<int, 3>> DiagramSets(const CSetCollection& collection,
                                              const CRenderRequest& request, std::string& error) {
    // The count is checked before the lookup, which keeps the loop below within the three slots of
    // the array.
    if (request.sets.size() != 2 && request.sets.size() != 3) {
        error = "render: " + request.view + " takes two or three sets";
        return std::nullopt;
    }
    // With two sets the third slot keeps its -1 and is passed on like that to the figure and the
    // caption. Sets found at positions 0 and 2, for instance, give {0, 2, -1}.
    std::array<int, 3> sets = {-1, -1, -1};
    for (std::size_t i = 0; i < request.sets.size(); ++i) {
        sets[i] = FindCliSet(collection, request.sets[i]);
        if (sets[i] < 0) {
            error = "render: no set " + request.sets[i];
            return std::nullopt;
        }
    }
    return sets;
}

// Resolves the names first, so nothing is painted when one of them is unknown.
bool PaintDiagramView(CCliContext& context, const CRenderRequest& request, QPainter& painter,
                      std::string& error, DiagramKind kind) {
    const CSetCollection& collection = context.workspace.collection;
    const std::optional<std::array<int, 3>> sets = DiagramSets(collection, request, error);
    if (!sets) {
        return false;
    }
    PaintDiagramFigure(painter, collection, kind, (*sets)[0], (*sets)[1], (*sets)[2], request.width,
                       request.height, request.labels, &context.workspace);
    return true;
}

// The best ten pairs or triples of the request's ranking (as the ranking panel starts:
// triples by intersection size) as Fan diagrams on one scale, with their rank labels;
// ranked once per request.
std::optional<CStripFigure> RankedStrip(const CSetCollection& collection,
                                        const CRenderRequest& request, std::string& error) {
    // A stored strip is returned without looking at the request again: changing the criterion, the
    // universe or the choice of pairs or triples after the first call would have no effect here.
    if (request.rankedStrip) {
        return request.rankedStrip;
    }
    // A universe of 0 or less counts as not given. With 500 distinct elements loaded, 400 is
    // refused, 500 is accepted, and without a universe the strip's background becomes 500.
    const long loaded = LoadedElementCount(collection);
    if (request.universe > 0 && request.universe < loaded) {
        error = "render: --universe " + std::to_string(request.universe) + " is smaller than the " +
                std::to_string(loaded) + " distinct elements loaded";
        return std::nullopt;
    }
    CRankingOptions options;
    options.universe = request.universe;
    CRanking ranking(collection);
    if (request.rankTriples) {
        ranking.RankTriples(request.criterion, options);
    } else {
        ranking.RankPairs(request.criterion, options);
    }
    CStripFigure strip;
    // The number ranked is taken before the cut below. If the ranking yields 45 records, ranked
    // stays 45 while records shrinks to the first ten. The minimum in the resize keeps a shorter
    // list from being padded with blank records.
    strip.records = ranking.Records();
    strip.ranked = static_cast<int>(strip.records.size());
    strip.background = request.universe > 0 ? request.universe : loaded;
    strip.records.resize(std::min<std::size_t>(strip.records.size(), CStripRenderer::kMaxDiagrams));
    // The labels are made after the cut, from the very records that will be drawn.
    strip.ranks = RankLabels(strip.records);
    strip.kind = DiagramKind::kFan;
    strip.criterion = request.criterion;
    // Only a finished strip is stored; a refused universe leaves the request as it was and is
    // checked again on the next call.
    request.rankedStrip = strip;
    return strip;
}

}  // namespace

bool PaintOverviewView(CCliContext& context, const CRenderRequest& request, QPainter& painter,
                       std::string& error) {
    if (!TakesNoSets(request, "overview", error)) {
        return false;
    }
    // The progress goes to the error stream. The callback holds a reference to this local line, so
    // it must not be called after this function returns.
    CProgressLine line(context.err, "render overview");
    PaintOverviewFigure(painter, context.workspace, request.width, request.height, request.labels,
                        [&line](double done) { line.Report(done); });
    return true;
}

bool PaintFanView(CCliContext& context, const CRenderRequest& request, QPainter& painter,
                  std::string& error) {
    return PaintDiagramView(context, request, painter, error, DiagramKind::kFan);
}

bool PaintVennView(CCliContext& context, const CRenderRequest& request, QPainter& painter,
                   std::string& error) {
    return PaintDiagramView(context, request, painter, error, DiagramKind::kVenn);
}

// With --size all ten cells share the picture's width, as in the window; at the natural
// size the strip is as wide as its diagrams.
bool PaintStripView(CCliContext& context, const CRenderRequest& request, QPainter& painter,
                    std::string& error) {
    if (!TakesNoSets(request, "strip", error)) {
        return false;
    }
    const CSetCollection& collection = context.workspace.collection;
    const std::optional<CStripFigure> strip = RankedStrip(collection, request, error);
    if (!strip) {
        return false;
    }
    // The cell count is at least 1 even when the ranking is empty. With four records, a sized
    // picture is divided into ten cells and an unsized one into four.
    const int cells = request.sized ? CStripRenderer::kMaxDiagrams
                                    : std::max<int>(1, static_cast<int>(strip->records.size()));
    PaintStripFigure(painter, collection, *strip, request.width, request.height, cells,
                     request.labels);
    return true;
}

// Writes the size back into the request, where PaintStripView reads it. The labels are passed
// along because the size depends on whether they are drawn.
bool NaturalStripSize(CCliContext& context, CRenderRequest& request, std::string& /*note*/,
                      std::string& error) {
    if (!TakesNoSets(request, "strip", error)) {
        return false;
    }
    const CSetCollection& collection = context.workspace.collection;
    const std::optional<CStripFigure> strip = RankedStrip(collection, request, error);
    if (!strip) {
        return false;
    }
    const CSize size = NaturalStripFigureSize(collection, *strip, request.labels);
    request.width = size.cx;
    request.height = size.cy;
    return true;
}

bool NaturalOverviewSize(CCliContext& context, CRenderRequest& request, std::string& note,
                         std::string& error) {
    if (!TakesNoSets(request, "overview", error)) {
        return false;
    }
    bool capped = false;
    const CSize size =
        NaturalOverviewFigureSize(context.workspace, request.labels, kMaxFigureSide, capped);
    // A capped overview is still a success: the note tells the user what is left out, and the size
    // is set all the same. The division drops any fraction of a megapixel, so a limit of 2,500,000
    // pixels would be shown as 2.
    if (capped) {
        note = "the overview does not show every element in " +
               std::to_string(kMaxNaturalOverviewPixels / 1'000'000) +
               " megapixels at glyphs of 3 pixels; each cut tile says how many it shows (--size "
               "draws larger pictures)";
    }
    request.width = size.cx;
    request.height = size.cy;
    return true;
}

// Resolves the sets again rather than relying on a painting call, so the caption can be asked for
// on its own.
std::string DiagramViewCaption(CCliContext& context, const CRenderRequest& request,
                               std::string& error) {
    const CSetCollection& collection = context.workspace.collection;
    const std::optional<std::array<int, 3>> sets = DiagramSets(collection, request, error);
    if (!sets) {
        return {};
    }
    return DiagramCaption(collection, (*sets)[0], (*sets)[1], (*sets)[2], request.universe);
}

std::string StripViewCaption(CCliContext& context, const CRenderRequest& request,
                             std::string& error) {
    if (!TakesNoSets(request, "strip", error)) {
        return {};
    }
    const std::optional<CStripFigure> strip =
        RankedStrip(context.workspace.collection, request, error);
    // An empty caption here means that RankedStrip has put its message in error.
    return strip ? StripFigureCaption(*strip) : std::string();
}
