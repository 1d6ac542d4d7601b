/*
 * Shows one diagram and turns pointer events into a highlighted region. A move or click is
 * hit-tested in the diagram's own coordinates, the region found is stored through SetHighlight,
 * the view is repainted, and Announce then passes the region's sets to the collection, the matrix,
 * the ranking panel and the document's views. SetHighlight itself neither repaints nor announces,
 * so the event handlers do that after it. FitToView keeps the size and origin that painting and
 * hit tests must agree on.
 */
#include "gui/diagrams/DiagramView.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <optional>

#include "core/model/Workspace.h"
#include "core/ranking/FigureCaptions.h"
#include "gui/app/TavrinDoc.h"
#include "gui/app/ViewLinks.h"
#include "gui/frames/DataTip.h"
#include "qt/QtDrawContext.h"
#include "qt/ViewFigures.h"
#include "render/diagrams/DiagramRenderer.h"

namespace {
constexpr const char* kSeparator = "________________";
constexpr const char* kSeparatorOfThree = "_______________";
constexpr const char* kAnd = "   AND";

QString CountLine(long count) {
    return count > 1 ? QString::asprintf("[ %ld elements ] ", count)
                     : QString::asprintf("[ %ld element] ", count);
}

// "p = 3.2e-05", or for a probability below the range of a double its -log10.
QString ProbabilityText(const char* name, double logP) {
    const double p = ProbabilityFromLog(logP);
    if (p == 0.0) {
        return QString::asprintf("%s < 1e-308 (-log10 %s = %.1f)", name, name, MinusLog10(logP));
    }
    return QString::asprintf("%s = %.3g", name, p);
}

// Expected size, fold enrichment and p- and q-value of an intersection.
QStringList SignificanceLines(const COverlapStatistics& stats) {
    // Without a p-value the tip ends with the set names.
    if (!stats.hasPValue) {
        return {};
    }
    // Three significant digits: an expected count of 3.7e-4 must not read "0.0".
    return {QString::asprintf("expected %.3g, enrichment %.3g", stats.expected, stats.Enrichment()),
            ProbabilityText("p", stats.logP) + ", " +
                (stats.hasQValue ? ProbabilityText("q", stats.logQ)
                                 : QString("q after ranking by p-value"))};
}

}  // namespace

CDiagramView::CDiagramView(CWorkspace& workspace, CViewLinks* links, QWidget* parent)
    : QWidget(parent), workspace_(workspace), links_(links), tip_(new CDataTip(this)) {
    // paintEvent covers the whole view, so Qt need not erase the background first, which would
    // flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends moves only while a button is held, and hovering would highlight
    // nothing.
    setMouseTracking(true);
    tip_->CreateTip(this);
    tip_->enabled = true;
    tip_->tolerance = QSize(1, 1);
}

void CDiagramView::SetDiagram(DiagramKind kind, int first, int second, int third) {
    diagram_.SetDiagram(workspace_.collection, kind, first, second, third);
    // A region number means other sets in the new diagram, so the highlight, the last click and
    // the pin are dropped together. A pin and last click left over would make the first click on
    // the new diagram count as a repeated one.
    highlight_ = kRegionNone;
    lastClicked_ = kRegionNone;
    pinned_ = false;
    // Two or three sets need legends of different heights.
    if (IsLabelled()) {
        FitToView();
    }
}

void CDiagramView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitToView();
}

// A pending resize of the size the diagram already has must keep a common scale.
void CDiagramView::FitToView() {
    if (IsLabelled()) {
        const CDiagramFigureLayout layout =
            CDiagramRenderer::FitLabelled(diagram_, width(), height());
        origin_ = {layout.diagram.left, layout.diagram.top};
        return;
    }
    origin_ = {};
    const CDiagramModel& model = diagram_.Model();
    if (model.width != width() || model.height != height()) {
        diagram_.SetSize(width(), height());
    }
}

void CDiagramView::AllowLabels(bool allowed) {
    labelsAllowed_ = allowed;
    FitToView();
}

// Both switches must be on: the view's own, set by AllowLabels, and the workspace's.
bool CDiagramView::IsLabelled() const {
    return labelsAllowed_ && workspace_.diagramLabels;
}

void CDiagramView::RefreshLabels() {
    FitToView();
    update();
}

// Pointer positions are in view coordinates and regions in the diagram's, so the origin is taken
// off first: with an origin of 40, 60 the pointer at 140, 160 is tested at 100, 100.
int CDiagramView::HitTest(const QPoint& at) const {
    return diagram_.HitTest(at.x() - origin_.x, at.y() - origin_.y);
}

void CDiagramView::Draw(CDrawContext& dc) const {
    // The marked queries' counts go before each region's count.
    std::optional<RegionQueryCounts> queryCounts;
    if (!workspace_.queryMarks.empty()) {
        queryCounts = QueryCountsPerRegion(workspace_.collection, diagram_.Model(),
                                           workspace_.attributes, workspace_.queryMarks);
    }
    // The chosen enrichment category's marked elements come after the queries'.
    if (workspace_.chosenCategory.Chosen()) {
        // The category's count is appended as the last of each region: counts of 3 and 1 for the
        // queries become 3, 1, 5 when five elements are marked. With no marked queries the lists
        // are created empty first, so the category's count stands alone.
        const std::array<int, 8> marked = MarkedCountsPerRegion(
            workspace_.collection, diagram_.Model(), workspace_.chosenCategory);
        if (!queryCounts) {
            queryCounts.emplace();
        }
        for (std::size_t region = 0; region < marked.size(); ++region) {
            (*queryCounts)[region].push_back(marked[region]);
        }
    }
    // The renderer gets null when there are neither marked queries nor a chosen category.
    const CDiagramRenderer renderer(workspace_.collection, queryCounts ? &*queryCounts : nullptr);
    if (IsLabelled()) {
        renderer.DrawLabelledView(dc, diagram_, width(), height());
    } else {
        renderer.DrawView(dc, diagram_);
    }
}

CFigure CDiagramView::Figure() const {
    // The paint function can run after this method has returned, so it holds copies of the model
    // and the label switch and does not refer to the view. The workspace is held by reference: it
    // must still exist then, and its sets and marks are read at that time.
    const CDiagramModel m = diagram_.Model();
    const CWorkspace& workspace = workspace_;
    const bool labels = workspace_.diagramLabels;
    CFigure figure{m.kind == DiagramKind::kVenn ? "Tavrin Venn diagram" : "Tavrin Fan diagram",
                   kFigureWidth,
                   kFigureHeight,
                   [&workspace, m, labels](QPainter& painter, std::string&) {
                       PaintDiagramFigure(painter, workspace.collection, m.kind, m.a, m.b, m.c,
                                          kFigureWidth, kFigureHeight, labels, &workspace);
                       return true;
                   },
                   {}};
    figure.caption = DiagramCaption(workspace.collection, m.a, m.b, m.c, workspace_.backgroundSize);
    return figure;
}

// Views in a strip leave the menu to the strip.
void CDiagramView::contextMenuEvent(QContextMenuEvent* event) {
    if (!labelsAllowed_ || links_ == nullptr || !diagram_.Model().HasSets()) {
        // An ignored event goes on to the parent widget.
        event->ignore();
        return;
    }
    QMenu menu(this);
    QAction* exportFigure = menu.addAction("Export Figure...");
    QAction* copyFigure = menu.addAction("Copy Figure");
    QAction* enrich = nullptr;
    // A region that is merely hovered is not offered, as it changes with the next move.
    if (pinned_ && highlight_ != kRegionNone) {
        menu.addSeparator();
        enrich = menu.addAction("Enrichment...");
        enrich->setObjectName("enrichRegion");
    }
    // A dismissed menu gives null, and enrich is null when its entry was not offered, so the last
    // branch below rules out null before it compares the two.
    QAction* chosen =
        menuTracker_ ? menuTracker_(menu, event->globalPos()) : menu.exec(event->globalPos());
    if (chosen == exportFigure) {
        links_->ExportFigure(Figure());
    } else if (chosen == copyFigure) {
        links_->CopyFigure(Figure());
    } else if (chosen != nullptr && chosen == enrich) {
        EnrichPinnedRegion();
    }
}

// The pinned region's elements, as its count and the element list give them: those of
// every set of the region.
void CDiagramView::EnrichPinnedRegion() {
    const CDiagramModel& m = diagram_.Model();
    const int sets[] = {m.a, m.b, m.c};
    const std::vector<DiagramSlot> regionSlots = SlotsOfRegion(highlight_);
    if (regionSlots.empty()) {
        return;
    }
    MembershipBits region;
    std::string names;
    for (DiagramSlot slot : regionSlots) {
        const CSet* set = workspace_.collection.GetSet(sets[slot]);
        // One missing set drops the whole request, because a mask without its bit would select the
        // elements of a larger region.
        if (set == nullptr) {
            return;
        }
        region.Set(static_cast<std::size_t>(sets[slot]));
        names += (names.empty() ? "" : " and ") + set->name;
    }
    // An element of the region is in each of its sets, so a scan of the first set finds them all.
    // The loop above has already checked that this set exists.
    const CSet* first = workspace_.collection.GetSet(sets[regionSlots.front()]);
    std::vector<std::string> elements;
    for (std::size_t j = 0; j < first->elements.size(); ++j) {
        // The element must have every bit of the region, while further sets do not matter: for
        // sets 2 and 5, an element in 2, 5 and 7 is taken and one in 2 and 7 is not.
        if ((first->membership[j] & region) == region) {
            elements.push_back(first->elements[j]);
        }
    }
    links_->EnrichSelection("the region of " + names, elements);
}

// Painted off screen in one go, so that hovering never shows a half-drawn diagram.
void CDiagramView::paintEvent(QPaintEvent* /*event*/) {
    QPainter target(this);
    if (!isEnabled()) {
        target.fillRect(rect(), Qt::white);
        return;
    }
    // The image starts with undefined pixels, so Draw has to cover all of it. The block below ends
    // the painter before the image is copied to the view.
    QImage image(size(), QImage::Format_RGB32);
    {
        QPainter painter(&image);
        CQtDrawContext dc(painter);
        Draw(dc);
    }
    target.drawImage(0, 0, image);
}

void CDiagramView::RedrawNow() {
    // Unlike update, repaint paints before it returns, so the new highlight is on screen before
    // Announce starts its work.
    repaint();
}

void CDiagramView::SetHighlight(int region) {
    // The view and its diagram each hold the region; both are set here so that they agree.
    highlight_ = region;
    diagram_.SetHighlight(region);
}

void CDiagramView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (!diagram_.Model().HasSets()) {
        SetHighlight(kRegionNone);
        Announce();
        return;
    }
    // A pinned region ignores moves, and just the tip follows the pointer. Otherwise the repaint
    // and the announcement run when the region changes, not for every pixel moved.
    if (!pinned_) {
        const int hit = HitTest(at);
        if (hit != highlight_) {
            SetHighlight(hit);
            RedrawNow();
            Announce();
        }
    }
    ShowTipAt(at.x(), at.y());
}

void CDiagramView::ShowTipAt(int x, int y) {
    if (highlight_ == kRegionNone) {
        return;
    }
    tip_->ClearLines();
    for (const QString& line : TipLines(highlight_)) {
        tip_->AddLine(line);
    }
    tip_->ShowTip(x, y, CDataTip::kTextStyle, 0, QRect(), 2);
}

// An index with no set gives "{}".
QString CDiagramView::SetLine(int set) const {
    const CSet* s = workspace_.collection.GetSet(set);
    return "{" + QString::fromStdString(s == nullptr ? std::string() : s->name) + "}";
}

QStringList CDiagramView::TipLines(int region) const {
    const CDiagramModel& m = diagram_.Model();
    // Indexed by region number, so the order must follow the region constants: single sets, pairs,
    // then the triple. The range check below has to come before the lookup.
    const long counts[] = {0, m.sizeA, m.sizeB, m.sizeC, m.nAB, m.nAC, m.nBC, m.nABC};
    if (region <= kRegionNone || region > kRegionABC) {
        return {};
    }
    const int sets[] = {m.a, m.b, m.c};
    // For 12 elements shared by sets named up and down, the lines are an empty one, "[ 12 elements
    // ] ", the separator, "{up}", "   AND" and "{down}", followed by any significance lines.
    QStringList lines{QString(), CountLine(counts[region]),
                      region == kRegionABC ? kSeparatorOfThree : kSeparator};
    bool first = true;
    for (DiagramSlot slot : SlotsOfRegion(region)) {
        if (!first) {
            lines << kAnd;
        }
        lines << SetLine(sets[slot]);
        first = false;
    }
    return lines + SignificanceLines(RegionStatistics(region));
}

// The significance of the pair or triple an intersection region shows; none for a region
// of one set.
COverlapStatistics CDiagramView::RegionStatistics(int region) const {
    const CDiagramModel& m = diagram_.Model();
    CSignificanceBook& book = workspace_.significance;
    // A pair is described by itself even in a diagram of three sets: the third set is passed as -1
    // with size 0.
    switch (region) {
        case kRegionAB:
            return book.Describe(m.a, m.b, -1, m.sizeA, m.sizeB, 0, m.nAB);
        case kRegionAC:
            return book.Describe(m.a, m.c, -1, m.sizeA, m.sizeC, 0, m.nAC);
        case kRegionBC:
            return book.Describe(m.b, m.c, -1, m.sizeB, m.sizeC, 0, m.nBC);
        case kRegionABC:
            return book.Describe(m.a, m.b, m.c, m.sizeA, m.sizeB, m.sizeC, m.nABC);
        default:
            return {};
    }
}

// Repeated clicks on an intersection step through it and its two sets.
int CDiagramView::NextOnRepeatedClick(int clicked) const {
    // Each row starts with the clicked intersection, and the highlight moves one place along it,
    // wrapping at the end. Repeated clicks on AB thus give A, B and AB again: from B, at index 2,
    // (2 + 1) % 3 leads back to 0.
    static constexpr int kCycles[][3] = {{kRegionAB, kRegionSetA, kRegionSetB},
                                         {kRegionAC, kRegionSetA, kRegionSetC},
                                         {kRegionBC, kRegionSetB, kRegionSetC}};
    for (const auto& cycle : kCycles) {
        if (cycle[0] != clicked) {
            continue;
        }
        for (int i = 0; i < 3; ++i) {
            if (cycle[i] == highlight_) {
                return cycle[(i + 1) % 3];
            }
        }
    }
    // The triple has no row, so repeated clicks on it leave its highlight as it is.
    return highlight_;
}

void CDiagramView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    const int clicked = HitTest(at);
    // Saved before lastClicked_ is overwritten. A repeated click is known by the region hit last
    // time, not by highlight_, which may have stepped on to one of the intersection's sets.
    const int previous = lastClicked_;
    lastClicked_ = clicked;
    const int old = highlight_;
    if (clicked == kRegionNone) {
        pinned_ = false;
        SetHighlight(kRegionNone);
    } else if (pinned_ && clicked == previous) {
        // Relies on single sets being numbered below the intersections. A second click on a pinned
        // set releases it but leaves it highlighted, whereas an intersection stays pinned while
        // its highlight steps on.
        if (clicked <= kRegionSetC) {
            pinned_ = false;
            SetHighlight(clicked);
        } else {
            SetHighlight(NextOnRepeatedClick(clicked));
        }
    } else {
        pinned_ = true;
        SetHighlight(clicked);
    }
    // Pinning a region that hovering has already highlighted changes nothing to show, so it is
    // neither repainted nor announced.
    if (highlight_ != old) {
        RedrawNow();
        Announce();
    }
}

void CDiagramView::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    // A leave event can arrive with the pointer still inside, for instance when another window
    // opens over the view; the highlight then stays, as it does when pinned.
    if (pinned_ || rect().contains(mapFromGlobal(QCursor::pos()))) {
        return;
    }
    SetHighlight(kRegionNone);
    RedrawNow();
    Announce();
}

void CDiagramView::Announce() {
    CSetCollection& collection = workspace_.collection;
    const CDiagramModel& m = diagram_.Model();
    const int sets[] = {m.a, m.b, m.c};
    // The region's sets fill the places from the front and the rest stay -1: a region of the first
    // and third sets, with indices 4 and 7, gives 4, 7, -1.
    int group[3] = {-1, -1, -1};
    MembershipBits mask;
    int n = 0;
    for (DiagramSlot slot : SlotsOfRegion(highlight_)) {
        const int set = sets[slot];
        group[n++] = set;
        // An index without a set must not reach the cast, where -1 would become a huge bit number.
        if (collection.GetSet(set) != nullptr) {
            mask.Set(static_cast<std::size_t>(set));
        }
    }
    collection.HighlightGroup(mask);
    workspace_.matrix.SetDiagramSets(group[0], group[1], group[2]);
    // A view made without links still informs the collection and the matrix.
    if (links_ != nullptr) {
        links_->ShowGroupElements(group[0], group[1], group[2]);
    }
    // The views come last, when the collection, the matrix and the ranking panel have already been
    // given the new highlight.
    if (CTavrinDoc* document = links_ == nullptr ? nullptr : links_->GetActiveDocument()) {
        document->UpdateAllViews(UpdateHint::kHighlightChanged);
    }
}
