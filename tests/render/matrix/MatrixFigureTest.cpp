#include "render/matrix/MatrixFigure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/matrix/MatrixFixture.h"
#include "render/draw/OffsetDrawContext.h"
#include "support/RecordingDrawContext.h"

namespace {

using Kind = CRecordingDrawContext::Kind;
using Call = CRecordingDrawContext::Call;

bool Same(const Call& a, const Call& b) {
    return a.kind == b.kind && a.rect == b.rect && a.from == b.from && a.to == b.to &&
           a.points == b.points && a.path == b.path && a.pen == b.pen && a.brush == b.brush &&
           a.color == b.color && a.color2 == b.color2 && a.text == b.text && a.font == b.font &&
           a.align == b.align && a.hAlign == b.hAlign;
}

std::vector<Call> Recorded(const CRecordingDrawContext& dc) {
    return dc.DrawingCalls();
}

// Three sets over a..f drawn at 20-pixel cells.
class MatrixFigureTest : public ::testing::Test {
protected:
    MatrixFigureTest() {
        LoadSets(workspace,
                 {{"S0", {"a", "b", "c", "d"}}, {"S1", {"b", "c", "e"}}, {"S2", {"c", "f"}}});
        workspace.matrix.SetColumnOrder(ColumnOrder::ByName);
        workspace.matrix.Rebuild();
    }

    static constexpr int kCellSize = 20;

    CWorkspace workspace{1};
};

// The figure is the view's own drawing of the same state, as a view exactly as large as
// the matrix draws it at the view's cell size without a hover, moved by the figure's
// margin.
TEST_F(MatrixFigureTest, EqualsTheViewsDrawingMovedByTheMargin) {
    CMatrixFigure figure(workspace, kCellSize, false);
    CRecordingDrawContext measuring;
    const CSize size = figure.Measure(measuring);
    const CSize matrix = figure.MatrixSize();
    EXPECT_EQ(size, (CSize{matrix.cx + 2 * CMatrixFigure::kMargin,
                           matrix.cy + 2 * CMatrixFigure::kMargin}));

    constexpr int kMargin = CMatrixFigure::kMargin;
    CRecordingDrawContext screen({kMargin, kMargin, kMargin + matrix.cx, kMargin + matrix.cy});
    {
        COffsetDrawContext moved(screen, kMargin, kMargin);
        CMatrixLayout layout(workspace.matrix);
        layout.SetCellSize(kCellSize);
        CMatrixRenderer renderer(workspace, layout);
        renderer.Measure(moved);
        renderer.Draw(moved, CMatrixWindow{0, 0, matrix.cx, matrix.cy});
    }
    CRecordingDrawContext exported({0, 0, size.cx, size.cy});
    figure.Draw(exported);

    const std::vector<Call> expected = Recorded(screen);
    const std::vector<Call> actual = Recorded(exported);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_TRUE(Same(actual[i], expected[i])) << "call " << i << ": " << actual[i].text;
    }
}

// With labels the legend of the three sets follows the matrix, beside it.
TEST_F(MatrixFigureTest, LabelledFigureAddsTheLegendBesideTheMatrix) {
    CMatrixFigure plain(workspace, kCellSize, false);
    CMatrixFigure labelled(workspace, kCellSize, true);
    CRecordingDrawContext dc;
    const CSize without = plain.Measure(dc);
    const CSize with = labelled.Measure(dc);
    EXPECT_GT(with.cx, without.cx);
    CRecordingDrawContext drawn;
    labelled.Draw(drawn);
    std::vector<std::string> legend;
    for (const Call& call : drawn.CallsOf(Kind::TextOut)) {
        if (call.from.x >= without.cx - CMatrixFigure::kMargin) {
            legend.push_back(call.text);
        }
    }
    EXPECT_EQ(legend, (std::vector<std::string>{"S0", "S1", "S2"}));
}

// 17 sets and 279 columns at the smallest cells: every set label and every column label
// starts inside the picture, and the widest set label ends inside it.
TEST(MatrixFigure, WideMatrixKeepsEveryRowAndColumnInside) {
    CWorkspace workspace{1};
    std::vector<CNamedList> sets(17);
    for (int k = 0; k < 17; ++k) {
        sets[static_cast<std::size_t>(k)].name = "pathway_number_" + std::to_string(k);
    }
    for (int e = 0; e < 279; ++e) {
        for (int k = 0; k < 17; ++k) {
            if ((e + 1) & (1 << (k % 9)) || e % 17 == k) {
                sets[static_cast<std::size_t>(k)].elements.push_back("GENE" + std::to_string(e));
            }
        }
    }
    LoadSets(workspace, sets);
    workspace.matrix.Rebuild();
    CMatrixFigure figure(workspace, 10, true);
    CRecordingDrawContext measuring;
    const CSize size = figure.Measure(measuring);
    CRecordingDrawContext dc({0, 0, size.cx, size.cy});
    figure.Draw(dc);

    int setLabels = 0;
    int columnLabels = 0;
    for (const Call& call : dc.CallsOf(Kind::TextOut)) {
        EXPECT_GE(call.from.x, 0) << call.text;
        EXPECT_GE(call.from.y, 0) << call.text;
        EXPECT_LT(call.from.y, size.cy) << call.text;
        EXPECT_LE(call.from.x + measuring.GetTextExtent(call.text, call.font).cx, size.cx)
            << call.text;
        setLabels +=
            call.text.find("pathway_number_") != std::string::npos && call.text.front() == '[' ? 1
                                                                                               : 0;
        columnLabels += call.font.escapement != 0 ? 1 : 0;
    }
    EXPECT_EQ(setLabels, 17);
    // Thinned to every few columns at 10-pixel cells, as on screen.
    EXPECT_GE(columnLabels * 5, workspace.matrix.GetVisibleColumnCount());
    EXPECT_GE(workspace.matrix.GetVisibleColumnCount(), 200);
    EXPECT_LE(workspace.matrix.GetVisibleColumnCount() * 10 + CMatrixFigure::kMargin, size.cx);
}

}  // namespace

namespace {

// A caption replaces the counts: it says what is shown of how much, under the matrix.
TEST_F(MatrixFigureTest, CaptionReplacesTheCounts) {
    EXPECT_EQ(MatrixCaption(workspace),
              "S0, S1, S2; exclusive counts; 5 of 5 intersections shown, 6 of 6 elements; "
              "columns Alphabetically");
    CMatrixFigure figure(workspace, kCellSize, false);
    figure.SetCaption(MatrixCaption(workspace));
    CRecordingDrawContext measuring;
    const CSize size = figure.Measure(measuring);
    CRecordingDrawContext dc({0, 0, size.cx, size.cy});
    figure.Draw(dc);
    bool caption = false;
    for (const Call& c : dc.CallsOf(Kind::TextOut)) {
        EXPECT_EQ(c.text.find(" of [ "), std::string::npos) << c.text;
        // Cut in its middle where it is wider than the matrix.
        if (c.text.rfind("S0, S1", 0) == 0 && c.text.find("Alphabetically") != std::string::npos) {
            caption = true;
            EXPECT_GE(c.from.y, figure.MatrixOrigin().y + figure.MatrixSize().cy);
        }
    }
    EXPECT_TRUE(caption);
}

}  // namespace
