#include "qt/FigureWriter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <random>

#include "core/model/Workspace.h"
#include "qt/MatrixPageFit.h"
#include "qt/PngEncoder.h"
#include "qt/ViewFigures.h"
#include "qt/support/GuiApplication.h"

namespace {

// Pictures whose rows need more than one compressed chunk, with noise that deflate cannot
// pack, flat runs, and odd sizes: the encoder's PNG reads back pixel for pixel.
TEST(PngEncoder, ReadsBackPixelForPixel) {
    std::mt19937 random(3u);
    for (const QSize size : {QSize(1, 1), QSize(3, 700), QSize(1201, 803)}) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); x += 1 + (y % 5)) {
                image.setPixel(x, y, qRgb(random() & 255, random() & 255, random() & 255));
            }
        }
        QByteArray png;
        std::string error;
        ASSERT_TRUE(EncodePng(image, png, error)) << error;
        const QImage read = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(read.size(), size);
        EXPECT_TRUE(read == image) << size.width() << "x" << size.height();
    }
}

// Every format paints the figure on white at its size; a PNG at twice the scale has twice
// the pixels, painted in figure pixels.
TEST(FigureWriter, MakesEachFormatAtTheFiguresSize) {
    EnsureGuiApplication();
    const FigurePainter paint = [](QPainter& painter, std::string&) {
        painter.fillRect(10, 10, 20, 10, Qt::black);
        return true;
    };
    QByteArray bytes;
    std::string error;
    ASSERT_TRUE(MakeFigure({FigureFormat::kPng, 60, 40, 2, "t"}, paint, bytes, error)) << error;
    const QImage twice = QImage::fromData(bytes, "PNG");
    ASSERT_EQ(twice.size(), QSize(120, 80));
    EXPECT_EQ(twice.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(twice.pixelColor(20, 20), QColor(Qt::black));
    EXPECT_EQ(twice.pixelColor(59, 39), QColor(Qt::black));
    EXPECT_EQ(twice.pixelColor(60, 40), QColor(Qt::white));

    ASSERT_TRUE(MakeFigure({FigureFormat::kSvg, 60, 40, 1, "t"}, paint, bytes, error)) << error;
    EXPECT_EQ(QSvgRenderer(bytes).viewBox(), QRect(0, 0, 60, 40));
    ASSERT_TRUE(MakeFigure({FigureFormat::kPdf, 60, 40, 1, "t"}, paint, bytes, error)) << error;
    EXPECT_TRUE(bytes.startsWith("%PDF-"));

    const FigurePainter refuse = [](QPainter&, std::string& why) {
        why = "no";
        return false;
    };
    EXPECT_FALSE(MakeFigure({FigureFormat::kPng, 60, 40, 1, "t"}, refuse, bytes, error));
    EXPECT_EQ(error, "no");
}

// Characters XML does not allow, drawn as text or given as the title, become U+FFFD, so
// the document stays well-formed.
TEST(FigureWriter, SvgHoldsOnlyCharactersXmlAllows) {
    EnsureGuiApplication();
    const QString bad = QString::fromUtf8(
                            "a\x01"
                            "b\x1F"
                            "c") +
                        QChar(0xFFFE);
    const FigurePainter paint = [&bad](QPainter& painter, std::string&) {
        painter.drawText(5, 20, bad);
        return true;
    };
    QByteArray bytes;
    std::string error;
    ASSERT_TRUE(MakeFigure({FigureFormat::kSvg, 60, 40, 1, "t" + bad}, paint, bytes, error));
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_FALSE(bytes.contains('\x01'));
    EXPECT_TRUE(bytes.contains("\xEF\xBF\xBD"));
}

TEST(FigureWriter, FormatFollowsTheExtensionInAnyCase) {
    EXPECT_EQ(FigureFormatOf("a/b.png"), FigureFormat::kPng);
    EXPECT_EQ(FigureFormatOf("B.SVG"), FigureFormat::kSvg);
    EXPECT_EQ(FigureFormatOf("x@2x.Pdf"), FigureFormat::kPdf);
    EXPECT_EQ(FigureFormatOf("figure.jpg"), std::nullopt);
    EXPECT_EQ(FigureFormatOf("png"), std::nullopt);
}

}  // namespace

namespace {

// A page figure's cells shrink down to 1 mm, below a line of the set labels (which then take
// a font that fits their rows), and the whole figure, legend too, keeps within the width;
// below 1 mm the figure is refused, saying how many fit.
TEST(MatrixPageFit, CellsShrinkDownToOneMillimetre) {
    EnsureGuiApplication();
    CWorkspace workspace(1u);
    // Sixty sets of two elements, one of a's and one of b's: 120 columns of their own and
    // more over 62 rows.
    std::vector<std::string> a;
    std::vector<std::string> b;
    for (int i = 0; i < 240; ++i) {
        (i % 2 == 0 ? a : b).push_back("e" + std::to_string(i));
    }
    workspace.collection.AddSetFromList("a", a);
    workspace.collection.AddSetFromList("b", b);
    for (int i = 0; i < 60; ++i) {
        workspace.collection.AddSetFromList(
            "s" + std::to_string(i),
            {"e" + std::to_string(2 * i), "e" + std::to_string(2 * i + 1)});
    }
    workspace.matrix.Rebuild();
    const int columns = workspace.matrix.GetVisibleColumnCount();
    ASSERT_GE(columns, 100);
    const double line = MatrixSetLabelLineHeight() * 25.4 / kFigureDrawingDpi;  // in mm
    ASSERT_GT(line, 2.0);
    std::string error;
    // Wide enough for cells of about 1.5 mm: lower than a line of the labels.
    const double widthMm = columns * 1.5 + 120;
    const auto fit = FitMatrixToPage(workspace, widthMm, 300, 32, true, {}, "", error);
    ASSERT_TRUE(fit) << error;
    const double cellMm = fit->cellSize * 25.4 / kFigureDrawingDpi;
    EXPECT_GE(cellMm, 1.0);
    EXPECT_LT(cellMm, line);
    EXPECT_LE(MatrixFigureSize(workspace, fit->cellSize, true, {}, "").cx * fit->scale,
              fit->width + 1);
    // Far too narrow: refused with how many would fit.
    EXPECT_FALSE(FitMatrixToPage(workspace, 40, 300, 32, true, {}, "", error));
    EXPECT_NE(error.find("at 40 mm only "), std::string::npos) << error;
}

// An overview that cannot show every element within the largest side is cut to that side
// and says so; one that can is not.
TEST(OverviewFigureSize, IsCappedAtTheLargestSide) {
    EnsureGuiApplication();
    CWorkspace workspace(1u);
    std::vector<std::string> names;
    for (int i = 0; i < 20000; ++i) {
        names.push_back("g" + std::to_string(i));
    }
    workspace.collection.AddSetFromList("big", names);
    bool capped = false;
    const CSize small = NaturalOverviewFigureSize(workspace, true, 400, capped);
    EXPECT_TRUE(capped);
    EXPECT_LE(small.cx, 400);
    EXPECT_LE(small.cy, 400);
    const CSize roomy = NaturalOverviewFigureSize(workspace, true, 16000, capped);
    EXPECT_FALSE(capped);
    EXPECT_GT(roomy.cx, 400);
}

}  // namespace

namespace {

// The tiles painted side by side on pictures of their own, with glyphs copied from the
// tiles the threads share, give the very pixels of the tiles painted one after another in
// place (which a translated painter gets); the window's cell minimum is back afterwards.
TEST(OverviewFigure, TilesPaintedSideBySideEqualTilesPaintedInPlace) {
    EnsureGuiApplication();
    CWorkspace workspace(1u);
    std::mt19937 random(7u);
    for (int s = 0; s < 9; ++s) {
        std::vector<std::string> names;
        const int size = 40 + 90 * s;
        for (int i = 0; i < size; ++i) {
            names.push_back("g" + std::to_string(random() % 700));
        }
        workspace.collection.AddSetFromList("set" + std::to_string(s), names);
    }
    const int width = 700;
    const int height = 460;
    QImage sideBySide(width, height, QImage::Format_RGB32);
    sideBySide.fill(Qt::white);
    double reported = 0.0;
    {
        QPainter painter(&sideBySide);
        PaintOverviewFigure(painter, workspace, width, height, true,
                            [&reported](double done) { reported = done; });
    }
    EXPECT_EQ(reported, 1.0);
    QImage inPlace(width + 5, height + 3, QImage::Format_RGB32);
    inPlace.fill(Qt::white);
    {
        QPainter painter(&inPlace);
        painter.translate(5, 3);
        PaintOverviewFigure(painter, workspace, width, height, true);
    }
    EXPECT_TRUE(inPlace.copy(5, 3, width, height) == sideBySide);
    for (int s = 0; s < workspace.collection.GetCount(); ++s) {
        EXPECT_EQ(workspace.collection.GetSet(s)->minCellSide, kOverviewMinCellSide);
    }
}

}  // namespace
