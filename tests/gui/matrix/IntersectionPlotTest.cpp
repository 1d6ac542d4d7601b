#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ranking/FigureCaptions.h"
#include "gui/frames/DataTip.h"
#include "gui/frames/FigureOptionsDlg.h"
#include "gui/frames/MainFrame.h"
#include "gui/matrix/PermMatrixView.h"
#include "gui/support/GuiTestSupport.h"
#include "support/RecordingDrawContext.h"

namespace {

using Kind = CRecordingDrawContext::Kind;
using Call = CRecordingDrawContext::Call;

// Sets A, B and C whose six intersections all differ in size. Exclusive counts: only A 5,
// only B 3, only C 1, A and B 4, A and C 2, all three 1 (16 elements). Inclusive: A 12,
// B 8, C 4, AB 5, AC 3, ABC 1. The first element of each column names it: a1, b1, c1,
// ab1, ac1, abc1.
class IntersectionPlotTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        Start();
        const auto list = [](std::initializer_list<std::pair<const char*, int>> parts) {
            std::string text;
            for (const auto& [prefix, count] : parts) {
                for (int i = 1; i <= count; ++i)
                    text += prefix + std::to_string(i) + "\n";
            }
            return text;
        };
        view = OpenSetsInTheMatrix(std::vector<std::string>{
            temp.Write("A.txt", list({{"a", 5}, {"ab", 4}, {"ac", 2}, {"abc", 1}})),
            temp.Write("B.txt", list({{"b", 3}, {"ab", 4}, {"abc", 1}})),
            temp.Write("C.txt", list({{"c", 1}, {"ac", 2}, {"abc", 1}}))});
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(Matrix().GetColumnCount(), 6);
    }

    CPermMatrix& Matrix() { return workspace.matrix; }
    QWidget* Port() const { return view->viewport(); }

    std::vector<Call> Recorded() const {
        CRecordingDrawContext dc;
        view->Draw(dc);
        return dc.DrawingCalls();
    }
    bool Draws(const std::string& text) const {
        const std::vector<Call> calls = Recorded();
        return std::any_of(calls.begin(), calls.end(), [&text](const Call& c) {
            return c.kind == Kind::TextOut && c.text == text;
        });
    }
    std::string TextStartingWith(const std::string& start) const {
        for (const Call& c : Recorded()) {
            if (c.kind == Kind::TextOut && c.text.rfind(start, 0) == 0)
                return c.text;
        }
        return {};
    }
    // The first element of every shown column, in screen order.
    std::vector<std::string> ShownColumns() {
        std::vector<std::string> shown;
        for (int c = 0; c < Matrix().GetColumnCount(); ++c) {
            if (Matrix().IsColumnShown(c))
                shown.push_back(Matrix().Elements()[static_cast<std::size_t>(c)]);
        }
        return shown;
    }
    int Column(const std::string& label) const {
        const auto& e = workspace.matrix.Elements();
        return static_cast<int>(std::find(e.begin(), e.end(), label) - e.begin());
    }
    QPoint OverHeader(int column) const {
        const int s = view->Layout().CellSize();
        return {workspace.matrix.ScreenColumn(column) * s + s / 2 - view->ScrollX(),
                view->Layout().LabelBand() + s / 2};
    }

    // Opens the menu bar's menu of that title as a click would and clicks the entry of the
    // action.
    void ClickMenuEntry(const QString& title, QAction* action) {
        QMenuBar* bar = Frame().menuBar();
        QAction* top = nullptr;
        for (QAction* entry : bar->actions()) {
            if (entry->text() == title)
                top = entry;
        }
        ASSERT_NE(top, nullptr) << title.toStdString();
        QMenu* menu = top->menu();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
        ASSERT_TRUE(menu->isVisible()) << title.toStdString();
        const QRect entry = menu->actionGeometry(action);
        ASSERT_TRUE(entry.isValid()) << action->text().toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, {}, entry.center());
        ProcessEvents();
    }

    CPermMatrixView* view = nullptr;
};

// Types a value into a spin box as a user would: select what is there, type over it.
void TypeInto(QSpinBox* box, int value) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, value == 0 ? QString("0") : QString::number(value));
}

}  // namespace

// View > Intersections... narrows the shown columns by what its fields say, typed and
// confirmed as a user would, and the counter line says what is left out; the dialog opens
// with the narrowing in force, and Cancel keeps it.
TEST_F(IntersectionPlotTest, IntersectionsDialogNarrowsTheColumnsAndTheCounterSaysWhatIsLeft) {
    struct Case {
        CColumnNarrowing narrowing;      // the N largest, at least k, degree from a to b
        std::vector<std::string> shown;  // in name order
        const char* counter;
    };
    const Case cases[] = {
        {{2, 0, 0, 128}, {"a1", "ab1"}, "2 of 6 intersections shown, 9 of 16 elements"},
        {{0, 3, 0, 128}, {"a1", "ab1", "b1"}, "3 of 6 intersections shown, 12 of 16 elements"},
        {{0, 0, 2, 3}, {"ab1", "abc1", "ac1"}, "3 of 6 intersections shown, 7 of 16 elements"},
        {{1, 2, 1, 1}, {"a1"}, "1 of 6 intersections shown, 5 of 16 elements"},
    };
    Matrix().SortColumnsByName();
    std::optional<CColumnNarrowing> opened;
    bool cancel = false;
    const Case* answer = nullptr;
    app->SetDialogRunner([&](QDialog& dialog) {
        dialog.show();
        auto* largest = Named<QSpinBox>(dialog, "topColumns");
        auto* minCount = Named<QSpinBox>(dialog, "minCount");
        auto* minDegree = Named<QSpinBox>(dialog, "minDegree");
        auto* maxDegree = Named<QSpinBox>(dialog, "maxDegree");
        if (!largest || !minCount || !minDegree || !maxDegree)
            return static_cast<int>(QDialog::Rejected);
        opened = CColumnNarrowing{largest->value(), minCount->value(), minDegree->value(),
                                  maxDegree->value()};
        TypeInto(largest, answer->narrowing.largest);
        TypeInto(minCount, answer->narrowing.minCount);
        TypeInto(minDegree, answer->narrowing.minDegree);
        TypeInto(maxDegree, answer->narrowing.maxDegree);
        QDialogButtonBox* buttons = dialog.findChild<QDialogButtonBox*>();
        QTest::mouseClick(buttons->button(cancel ? QDialogButtonBox::Cancel : QDialogButtonBox::Ok),
                          Qt::LeftButton);
        return dialog.result();
    });
    ASSERT_TRUE(Actions().intersections->isEnabled());
    CColumnNarrowing before;
    for (const Case& c : cases) {
        answer = &c;
        ClickMenuEntry("&View", Actions().intersections);
        SCOPED_TRACE(c.counter);
        ASSERT_TRUE(opened);
        EXPECT_EQ(*opened, before);
        EXPECT_EQ(Matrix().GetNarrowing(), c.narrowing);
        EXPECT_EQ(ShownColumns(), c.shown);
        EXPECT_TRUE(Draws(c.counter));
        // Narrowing changes what is drawn, never a count.
        EXPECT_EQ(Matrix().IntersectionSizeOf(Column("a1")).inclusive, 12);
        before = c.narrowing;
        opened.reset();
    }
    // Cancelled, the fields' new values are dropped.
    cancel = true;
    const Case widen{{0, 0, 0, 128}, {}, ""};
    answer = &widen;
    ClickMenuEntry("&View", Actions().intersections);
    EXPECT_EQ(ShownColumns(), cases[3].shown);
    // Widened to everything, the counter line is the plain one again.
    cancel = false;
    ClickMenuEntry("&View", Actions().intersections);
    EXPECT_EQ(ShownColumns().size(), 6u);
    EXPECT_TRUE(Draws("{ 16 } of { 16 } elements"));
}

// The count-mode entries of the View menu switch what every column counts: its label's count,
// the axis title and the data tip, and the check marks follow.
TEST_F(IntersectionPlotTest, CountModeEntriesSwitchTheLabelsTheAxisAndTheTip) {
    Matrix().SortColumnsByName();
    view->RebuildMatrix();
    EXPECT_TRUE(Actions().countExclusive->isChecked());
    EXPECT_EQ(TextStartingWith("Intersection size"), "Intersection size (exclusive)");
    EXPECT_EQ(TextStartingWith("a1,"), "a1,...(5)");

    ClickMenuEntry("&View", Actions().countInclusive);
    EXPECT_EQ(Matrix().GetCountMode(), CountMode::Inclusive);
    EXPECT_TRUE(Actions().countInclusive->isChecked());
    EXPECT_FALSE(Actions().countExclusive->isChecked());
    EXPECT_EQ(TextStartingWith("Intersection size"), "Intersection size (inclusive)");
    // Every label carries its inclusive count; a single element in at least all three sets
    // has no count, as a single exclusive one has none.
    EXPECT_EQ(TextStartingWith("a1,"), "a1,...(12)");
    EXPECT_EQ(TextStartingWith("c1,"), "c1,...(4)");
    EXPECT_EQ(TextStartingWith("ac1,"), "ac1,...(3)");
    EXPECT_TRUE(Draws("abc1"));

    // The data tip over a column gives both counts and the mode's deviation.
    QTest::mouseMove(Port(), OverHeader(Column("ab1")));
    const QStringList lines = view->Tip().Lines();
    ASSERT_GE(lines.size(), 3) << lines.join(" | ").toStdString();
    EXPECT_EQ(lines[0], "ab1 and 3 more elements");
    EXPECT_EQ(lines[1], "exclusive 4, inclusive 5");
    // Written with a point whatever the user's locale.
    EXPECT_TRUE(QRegularExpression(R"(^inclusive expected \d+\.\d, deviation [+-]\d+\.\d$)")
                    .match(lines[2])
                    .hasMatch())
        << lines[2].toStdString();

    ClickMenuEntry("&View", Actions().countExclusive);
    EXPECT_EQ(Matrix().GetCountMode(), CountMode::Exclusive);
    EXPECT_TRUE(Actions().countExclusive->isChecked());
    EXPECT_EQ(TextStartingWith("a1,"), "a1,...(5)");
}

// Pressed on the foot of the size band and pulled, the band follows the pointer between 60
// and 240 pixels, and the window remembers the height as it does the View menu's.
TEST_F(IntersectionPlotTest, DraggingTheSizeBandsFootSetsItsHeight) {
    ASSERT_EQ(view->Layout().Look().barBand, CMatrixLook::kDefaultBarBand);
    const auto drag = [this](int by) {
        const QPoint from{5, view->EdgePosition(CPermMatrixView::Edge::kSizeBand)};
        QTest::mouseMove(Port(), from);
        EXPECT_EQ(Port()->cursor().shape(), Qt::SizeVerCursor);
        QTest::mousePress(Port(), Qt::LeftButton, {}, from);
        QTest::mouseMove(Port(), from + QPoint(0, by / 2));
        QTest::mouseMove(Port(), from + QPoint(0, by));
        QTest::mouseRelease(Port(), Qt::LeftButton, {}, from + QPoint(0, by));
        return view->Layout().Look().barBand;
    };
    EXPECT_EQ(drag(40), 160);
    EXPECT_EQ(view->Layout().BarBandHeight(), 160);
    EXPECT_EQ(settings->MatrixSizeBand(0), 160);
    EXPECT_EQ(drag(-30), 130);
    EXPECT_EQ(drag(500), CMatrixLook::kLargestBarBand);
    EXPECT_EQ(drag(-500), CMatrixLook::kSmallestBarBand);
    EXPECT_EQ(settings->MatrixSizeBand(0), CMatrixLook::kSmallestBarBand);
    // Away from the edge the pointer hovers as before, and a press there drags nothing.
    const QPoint cell{5, view->Layout().GridTop() + 10};
    QTest::mouseMove(Port(), cell);
    EXPECT_NE(Port()->cursor().shape(), Qt::SizeVerCursor);
    QTest::mousePress(Port(), Qt::LeftButton, {}, cell);
    QTest::mouseMove(Port(), cell + QPoint(0, 50));
    QTest::mouseRelease(Port(), Qt::LeftButton, {}, cell + QPoint(0, 50));
    EXPECT_EQ(view->Layout().Look().barBand, CMatrixLook::kSmallestBarBand);
}

// The set labels' edge away from them sets their maximum width: their right end while they
// stand right of the columns, their left end while they are pinned over a matrix wider than
// the view. Labels stay within the width, the window remembers it, and the data tip over a
// cut label holds the set's whole name.
TEST_F(IntersectionPlotTest, DraggingTheSetLabelsEdgeSetsTheirMaximumWidth) {
    const std::string longName = "NEGATIVE_REGULATION_OF_" + std::string(300, 'X') + "_END";
    workspace.collection.AddSetFromList(longName, {"a1", "z1"});
    view->RebuildMatrix();
    const int longSet = workspace.collection.GetCount() - 1;
    const auto rowMiddle = [this](int set) {
        return view->Layout().GridTop() + Matrix().RowOfSet(set) * view->Layout().CellSize() +
               view->Layout().CellSize() / 2;
    };
    const auto drag = [&](int by) {
        const QPoint from{view->EdgePosition(CPermMatrixView::Edge::kSetLabels), rowMiddle(0)};
        QTest::mouseMove(Port(), from);
        EXPECT_EQ(Port()->cursor().shape(), Qt::SizeHorCursor);
        QTest::mousePress(Port(), Qt::LeftButton, {}, from);
        QTest::mouseMove(Port(), from + QPoint(by, 0));
        QTest::mouseRelease(Port(), Qt::LeftButton, {}, from + QPoint(by, 0));
        return view->Layout().Look().maxSetLabelWidth;
    };
    ASSERT_FALSE(view->LabelWidthChosen());
    const int followed = view->Layout().SetLabelWidth();
    ASSERT_GT(followed, CPermMatrixView::kNarrowestSetLabels + 60);
    EXPECT_EQ(drag(-60), followed - 60);
    EXPECT_TRUE(view->LabelWidthChosen());
    EXPECT_LE(view->Layout().SetLabelWidth(), followed - 60);
    EXPECT_EQ(settings->MatrixSetLabelWidth(), followed - 60);
    EXPECT_EQ(drag(-10000), CPermMatrixView::kNarrowestSetLabels);
    EXPECT_LE(view->Layout().SetLabelWidth(), CPermMatrixView::kNarrowestSetLabels);
    // Resizing no longer moves a width the user chose.
    Frame().resize(Frame().width() + 200, Frame().height());
    ProcessEvents();
    EXPECT_EQ(view->Layout().Look().maxSetLabelWidth, CPermMatrixView::kNarrowestSetLabels);

    QTest::mouseMove(
        Port(), {view->EdgePosition(CPermMatrixView::Edge::kSetLabels) - 20, rowMiddle(longSet)});
    ASSERT_FALSE(view->Tip().Lines().isEmpty());
    EXPECT_EQ(view->Tip().Lines().front().toStdString(), longName + " (2 elements)");

    // 300 more columns than fit: the labels are pinned at the view's right, and pulling
    // their left edge further left widens them.
    std::vector<std::vector<std::string>> sets(9);
    for (int i = 1; i <= 300; ++i) {
        for (int k = 0; k < 9; ++k) {
            if ((i >> k) & 1)
                sets[static_cast<std::size_t>(k)].push_back("e" + std::to_string(i));
        }
    }
    for (int k = 0; k < 9; ++k)
        workspace.collection.AddSetFromList("w" + std::to_string(k), sets[k]);
    view->RebuildMatrix();
    ProcessEvents();
    const int edge = view->EdgePosition(CPermMatrixView::Edge::kSetLabels);
    ASSERT_LT(edge, Port()->width());
    ASSERT_GT(Matrix().GetVisibleColumnCount() * view->Layout().CellSize(), Port()->width());
    const int before = view->Layout().SetLabelWidth();
    EXPECT_EQ(drag(-80), before + 80);
    // The edge follows, but no further than the titles above the labels, which are wider
    // than the narrowest labels with their bars, let it.
    EXPECT_LT(view->EdgePosition(CPermMatrixView::Edge::kSetLabels), edge);
    EXPECT_GE(view->EdgePosition(CPermMatrixView::Edge::kSetLabels), edge - 80);
    EXPECT_EQ(settings->MatrixSetLabelWidth(), before + 80);
}

namespace {

// How the Export Figure dialog is to be answered, field by field, as a user would.
struct CFigureAnswer {
    bool onPaper = false;
    QString width;      // typed over the width field
    int unitSteps = 0;  // arrow keys down the unit box: mm, in
    QString dpi;
    bool caption = false;
};

// Clicks a check box or radio button on its box, which a row wider than its text does not
// take clicks beyond.
void ClickBox(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

}  // namespace

// File > Export Figure... asks first how: as shown, or as wide on paper as typed at a dpi,
// with a caption line in place of the counts. 180 mm at 300 dpi is 2,126 pixels and the PNG
// records its dpi; 7 in at 100 dpi 700; a width the shown columns do not fit is refused as
// the command line refuses it, before any file is asked for; "@2x" does not go with a width.
TEST_F(IntersectionPlotTest, ExportFigureDialogLaysTheMatrixOutForAPage) {
    CFigureAnswer answer;
    bool widthFieldsEnabled = true;
    bool captionOffered = false;
    app->SetDialogRunner([&](QDialog& dialog) {
        dialog.show();
        auto* onPaper = Named<QRadioButton>(dialog, CFigureOptionsDlg::kIdcOnPaper);
        auto* width = Named<QDoubleSpinBox>(dialog, CFigureOptionsDlg::kIdcWidth);
        auto* unit = Named<QComboBox>(dialog, CFigureOptionsDlg::kIdcUnit);
        auto* dpi = Named<QSpinBox>(dialog, CFigureOptionsDlg::kIdcDpi);
        auto* caption = Named<QCheckBox>(dialog, CFigureOptionsDlg::kIdcCaption);
        auto* asShown = Named<QRadioButton>(dialog, CFigureOptionsDlg::kIdcAsShown);
        if (!onPaper || !width || !unit || !dpi || !caption || !asShown)
            return static_cast<int>(QDialog::Rejected);
        captionOffered = caption->isEnabled();
        ClickBox(answer.onPaper ? onPaper : asShown);
        widthFieldsEnabled = width->isEnabled() && unit->isEnabled() && dpi->isEnabled();
        if (answer.onPaper) {
            width->setFocus();
            QTest::keyClick(width, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(width, answer.width);
            unit->setFocus();
            QTest::keyClick(unit, Qt::Key_Home);
            for (int i = 0; i < answer.unitSteps; ++i)
                QTest::keyClick(unit, Qt::Key_Down);
            dpi->setFocus();
            QTest::keyClick(dpi, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(dpi, answer.dpi);
        }
        if (caption->isChecked() != answer.caption)
            ClickBox(caption);
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
        return dialog.result();
    });
    const auto exportTo = [&](const std::string& name) {
        files.answers.push_back(std::vector<std::string>{temp.PathOf(name)});
        ClickMenuEntry("&File", Actions().exportFigure);
        return QImage(QString::fromStdString(temp.PathOf(name)));
    };

    answer = {true, "180", 0, "300", false};
    const QImage page = exportTo("page.png");
    EXPECT_TRUE(widthFieldsEnabled);
    EXPECT_TRUE(captionOffered);
    EXPECT_EQ(page.width(), 2126);
    EXPECT_NEAR(page.dotsPerMeterX() * 0.0254, 300.0, 0.5);
    answer = {true, "7", 1, "100", false};
    EXPECT_EQ(exportTo("inches.png").width(), 700);

    // As shown, the width fields rest; the caption replaces the counts.
    answer = {false, "", 0, "", true};
    files.answers.push_back(std::vector<std::string>{temp.PathOf("captioned.svg")});
    ClickMenuEntry("&File", Actions().exportFigure);
    EXPECT_FALSE(widthFieldsEnabled);
    const std::string svg = ReadWholeFile(temp.PathOf("captioned.svg"));
    EXPECT_NE(svg.find("A, B, C; exclusive counts; 6 of 6 intersections shown, 16 of 16 elements"),
              std::string::npos);
    EXPECT_EQ(svg.find("} of {"), std::string::npos);

    // 20 mm hold none of the columns: refused before any file is asked for.
    const std::size_t asked = files.requests.size();
    answer = {true, "20", 0, "300", false};
    ClickMenuEntry("&File", Actions().exportFigure);
    EXPECT_EQ(files.requests.size(), asked);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().rfind("Could not export the figure: at 20 mm only 0 of the 6 "
                                          "shown intersections fit; show fewer with View",
                                          0),
              0u)
        << messages.shown.back();
    answer = {true, "180", 0, "300", false};
    EXPECT_TRUE(exportTo("twice@2x.png").isNull());
    EXPECT_NE(messages.shown.back().find("@2x"), std::string::npos) << messages.shown.back();
}

// A figure that cannot be laid out for a page (a diagram's) offers no width; its caption
// goes in a band under it.
TEST_F(IntersectionPlotTest, ExportFigureDialogPutsADiagramsCaptionUnderIt) {
    bool onPaperOffered = true;
    app->SetDialogRunner([&](QDialog& dialog) {
        dialog.show();
        auto* onPaper = Named<QRadioButton>(dialog, CFigureOptionsDlg::kIdcOnPaper);
        auto* caption = Named<QCheckBox>(dialog, CFigureOptionsDlg::kIdcCaption);
        if (!onPaper || !caption)
            return static_cast<int>(QDialog::Rejected);
        onPaperOffered = onPaper->isEnabled();
        ClickBox(caption);
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
        return dialog.result();
    });
    CFigure figure{"diagram",
                   400,
                   300,
                   [](QPainter& painter, std::string&) {
                       painter.fillRect(0, 0, 400, 300, Qt::blue);
                       return true;
                   },
                   {},
                   {},
                   {}};
    figure.caption = DiagramCaption(workspace.collection, 0, 1, -1, 0);
    ASSERT_FALSE(figure.caption.empty());
    files.answers.push_back(std::vector<std::string>{temp.PathOf("d.png")});
    Frame().ExportFigure(figure);
    EXPECT_FALSE(onPaperOffered);
    const QImage image(QString::fromStdString(temp.PathOf("d.png")));
    ASSERT_EQ(image.width(), 400);
    EXPECT_GT(image.height(), 300);
    EXPECT_EQ(image.pixelColor(200, 150), QColor(Qt::blue));
    // Dark caption text on white below the diagram.
    int dark = 0;
    for (int y = 300; y < image.height(); ++y) {
        for (int x = 0; x < 400; ++x)
            dark += image.pixelColor(x, y).lightness() < 128 ? 1 : 0;
    }
    EXPECT_GT(dark, 50);
}
