#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "core/model/Color.h"
#include "core/model/SetCollection.h"
#include "core/treemap/OverviewLayout.h"
#include "qt/ViewFigures.h"
#include "qt/support/GuiApplication.h"
#include "support/TempDir.h"

namespace {

// Makes the text of a set file with one element per line. The end is excluded: Elements("x", 5,
// 14) gives the nine lines x5 to x13, and two calls with the same prefix share the numbers both
// ranges cover.
std::string Elements(const std::string& prefix, int from, int to) {
    std::string text;
    for (int i = from; i < to; ++i)
        text += prefix + std::to_string(i) + "\n";
    return text;
}

// Goes channel by channel, so the order of the bytes inside a COLORREF does not matter to the
// callers.
QRgb ToQRgb(COLORREF c) {
    return qRgb(RedOf(c), GreenOf(c), BlueOf(c));
}

// The tolerance applies to each channel by itself, and 0 asks for the exact colour. Alpha is not
// compared.
bool Near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

int CountPixels(const QImage& image, const QRect& area, QRgb color, int tolerance = 0) {
    int n = 0;
    // Clipping keeps the pixel reads inside the picture. A picture that failed to load has an
    // empty rectangle, so the count is then 0.
    const QRect inside = area.intersected(image.rect());
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence the <=
    // in both loops.
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            n += Near(image.pixel(x, y), color, tolerance) ? 1 : 0;
        }
    }
    return n;
}

// Unlike CountPixels this does not clip, so the area must lie inside the picture. The last label
// area asked for below, x 945 to 974 and y 108 to 129, just fits a picture of 1000x130.
int CountDark(const QImage& image, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Dark means a grey value in the lower half of the range, which catches label text
            // together with the darker of its smoothed edges.
            n += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    return n;
}

// Four sets: a, b and c overlap in a chain, d stands apart. Pictures go to
// TAVRIN_SCREENSHOT_DIR when it is set, for a look.
class RenderCommandTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, as Qt needs its application object before text
    // can be drawn.
    static void SetUpTestSuite() { EnsureGuiApplication(); }

    // With 12, 9, 12 and 5 elements, a and b share x5 to x11, b and c share x8 to x13, and a and c
    // share x8 to x11. No element of d occurs elsewhere. The seed is part of the input, so later
    // runs get the same one as the run that lists the colours.
    RenderCommandTest() {
        input = {"--seed",
                 "3",
                 "--sets",
                 dir.Write("a.txt", Elements("x", 0, 12)),
                 dir.Write("b.txt", Elements("x", 5, 14)),
                 dir.Write("c.txt", Elements("x", 8, 20)),
                 dir.Write("d.txt", Elements("y", 0, 5))};
        const CliRun sets = RunTavrinCli(With({"sets"}));
        std::istringstream lines(sets.out);
        std::string line;
        while (std::getline(lines, line)) {
            // The colour is taken from behind the last '#', so a '#' earlier in the line, say in a
            // path, does no harm.
            const std::string hex = line.substr(line.rfind('#') + 1);
            const unsigned long rgb = std::stoul(hex, nullptr, 16);
            // The hex digits read as RRGGBB: FF8000 gives red 255, green 128 and blue 0. Colours
            // are kept in the order of the printed lines, and the tests index them as a, b, c, d
            // from 0 to 3.
            colors.push_back(Rgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
        }
    }

    // The input options come first and the command after them, so further global options such as
    // --hide must stand at the front of what is passed in.
    std::vector<std::string> With(const std::vector<std::string>& more) const {
        std::vector<std::string> args = input;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    // Runs the command and loads the picture it wrote (rasterising an SVG at its size).
    QImage Render(const std::string& file, const std::vector<std::string>& command) {
        const std::string path = dir.PathOf(file);
        std::vector<std::string> args = command;
        // Puts --out behind the command and the view name, before any set names or further
        // options. The command must therefore have at least two entries.
        args.insert(args.begin() + 2, {"--out", path});
        const CliRun run = RunTavrinCli(With(args));
        // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and cannot
        // stand in a function that returns an image.
        EXPECT_EQ(run.status, 0) << run.err;
        QImage image;
        if (file.ends_with(".svg")) {
            QSvgRenderer svg(QString::fromStdString(path));
            EXPECT_TRUE(svg.isValid()) << file;
            image = QImage(svg.viewBox().size(), QImage::Format_RGB32);
            // The ground is black so that white in the result can only come from the drawing. An
            // SVG without its own white background would fail the white checks.
            image.fill(Qt::black);
            QPainter painter(&image);
            svg.render(&painter);
        } else {
            image.load(QString::fromStdString(path));
        }
        if (const char* keep = std::getenv("TAVRIN_SCREENSHOT_DIR")) {
            // The full file name stays in the saved name, so overview.png and overview.svg become
            // render-overview.png.png and render-overview.svg.png and do not overwrite each other.
            image.save(QString::fromStdString(std::string(keep) + "/render-" + file + ".png"));
        }
        return image;
    }

    // Set files and pictures of one test go here. gtest makes a new fixture object for each test,
    // so no test sees another's files.
    CTempDir dir;
    std::vector<std::string> input;
    std::vector<COLORREF> colors;
};

TEST_F(RenderCommandTest, EveryViewPaintsItsSetsOnWhiteAtTheRequestedSize) {
    struct Case {
        std::string file;
        std::vector<std::string> command;
        QSize size;
        // Indexes into the fixture's colors: 0 is a, 1 is b, 2 is c and 3 is d.
        std::vector<int> shown;  // sets whose colour must appear
        std::vector<int> absent;
    };
    // Sets can be named or given by index: in the fan case "2" picks c, counted from 0, so colours
    // 0 and 2 must appear and 1 and 3 must not.
    const std::vector<Case> cases = {
        {"overview.png",
         {"render", "overview", "--size", "1200x800"},
         {1200, 800},
         {0, 1, 2, 3},
         {}},
        {"fan.png", {"render", "fan", "a", "2", "--size", "500x400"}, {500, 400}, {0, 2}, {1, 3}},
        {"venn.png",
         {"render", "venn", "a", "b", "c", "--size", "400x500"},
         {400, 500},
         {0, 1, 2},
         {3}},
        {"strip.png",
         {"render", "strip", "--size", "1000x130", "--labels", "off"},
         {1000, 130},
         {0, 1, 2, 3},
         {}},
        {"venn.svg", {"render", "venn", "b", "d", "--size", "640x360"}, {640, 360}, {1, 3}, {0, 2}},
        {"overview.svg", {"render", "overview", "--size", "700x500"}, {700, 500}, {0, 1, 2, 3}, {}},
    };
    for (const Case& c : cases) {
        const QImage image = Render(c.file, c.command);
        // The size has to match before the pixels are read, since the corner check below indexes
        // by the picture's height.
        ASSERT_EQ(image.size(), c.size) << c.file;
        const int total = image.width() * image.height();
        // More than a third of the pixels must be plain white, and so must the bottom left corner.
        // This tells a background that was painted from one left transparent or black.
        EXPECT_GT(CountPixels(image, image.rect(), qRgb(255, 255, 255)), total / 3) << c.file;
        EXPECT_EQ(image.pixel(0, image.height() - 1), qRgb(255, 255, 255)) << c.file;
        // SVG pictures are rasterised with anti-aliasing, so colours are matched loosely.
        const int tolerance = c.file.ends_with(".svg") ? 12 : 0;
        for (int k : c.shown) {
            // More than 20 pixels are asked for, so a few stray pixels of a similar colour are not
            // enough.
            EXPECT_GT(CountPixels(image, image.rect(), ToQRgb(colors[k]), tolerance), 20)
                << c.file << " set " << k;
        }
        for (int k : c.absent) {
            // Absent colours are matched exactly for SVG too. With the loose match, a blended edge
            // between two other colours could come close enough to count.
            EXPECT_EQ(CountPixels(image, image.rect(), ToQRgb(colors[k])), 0)
                << c.file << " set " << k;
        }
    }
}

// The overview tiles only the visible sets, each inside a frame that starts one pixel in
// from its tile in the set's colour lightened by a tenth.
TEST_F(RenderCommandTest, OverviewFramesTheVisibleSets) {
    // --hide has to come before the command name, so this run is put together by hand instead of
    // going through Render.
    std::vector<std::string> hidden = {"--hide", "d"};
    hidden.insert(hidden.end(), {"render", "overview", "--out", dir.PathOf("hidden.png")});
    ASSERT_EQ(RunTavrinCli(With(hidden)).status, 0);
    QImage image(QString::fromStdString(dir.PathOf("hidden.png")));
    ASSERT_FALSE(image.isNull());
    // Set d keeps its index 3 in colors although it is hidden, as the list was read from a run
    // that hid nothing.
    EXPECT_EQ(CountPixels(image, image.rect(), ToQRgb(colors[3])), 0);
    // Set a has the first tile, at the picture's corner. Its frame therefore begins at pixel (1,
    // 1), while (0, 0) is still background.
    EXPECT_EQ(image.pixel(1, 1), ToQRgb(LightenColor(colors[0], 0.1f)));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
}

// Four sets make four triples: four diagrams with their labels, six empty cells.
TEST_F(RenderCommandTest, StripShowsTheRankedTriplesWithTheirLabels) {
    const QImage image =
        Render("strip-cells.png", {"render", "strip", "--size", "1000x130", "--labels", "off"});
    ASSERT_EQ(image.size(), QSize(1000, 130));
    // The width of 1000 holds ten cells of 100 pixels. Choosing three of four sets gives 4
    // triples, so cells 0 to 3 are filled and 4 to 9 must be blank.
    for (int i = 0; i < 10; ++i) {
        const QRect cell(i * 100, 0, 100, 100);
        // A window in the lines below the cell, near its middle: for cell 2 it covers x 245 to 274
        // and y 108 to 129. These labels are expected although --labels is off.
        const QRect label(i * 100 + 45, 108, 30, 22);
        // Counts what is not exactly white, so smoothed edge pixels count as painted.
        const int painted = 100 * 100 - CountPixels(image, cell, qRgb(255, 255, 255));
        if (i < 4) {
            EXPECT_GT(painted, 100) << i;
            EXPECT_GT(CountDark(image, label), 5) << i;
        } else {
            EXPECT_EQ(painted, 0) << i;
            EXPECT_EQ(CountDark(image, label), 0) << i;
        }
    }
}

TEST_F(RenderCommandTest, BadArgumentsWriteNoFile) {
    const std::string out = dir.PathOf("bad.png");
    const std::vector<std::vector<std::string>> cases = {
        {"render"},
        {"render", "pie", "--out", out},
        {"render", "fan", "a", "b"},
        {"render", "fan", "a", "b", "--out", dir.PathOf("bad.jpg")},
        {"render", "fan", "a", "--out", out},
        {"render", "fan", "a", "b", "c", "d", "--out", out},
        {"render", "venn", "a", "nosuchset", "--out", out},
        {"render", "overview", "a", "--out", out},
        {"render", "strip", "--out", out, "--size", "100"},
        {"render", "strip", "--out", out, "--size", "0x100"},
        {"render", "strip", "--out", out, "--size"},
        {"render", "venn", "a", "b", "--out", out, "--labels", "maybe"},
        {"render", "venn", "a", "b", "--out", out, "--labels"},
        {"render", "strip", "--out", out, "--rank", "quads"},
        {"render", "strip", "--out", out, "--criterion", "nope"},
        {"render", "strip", "--out", out, "--criterion", "oddsratio"},  // pairs only
        {"render", "strip", "--out", out, "--universe", "3"},           // fewer than the loaded
    };
    for (const std::vector<std::string>& command : cases) {
        const CliRun run = RunTavrinCli(With(command));
        EXPECT_EQ(run.status, 2) << command.size() << " " << command.back();
        EXPECT_EQ(run.err.rfind("tavrin-cli: render: ", 0), 0u) << run.err;
        EXPECT_FALSE(QFile::exists(QString::fromStdString(out))) << command.back();
    }
    EXPECT_EQ(
        RunTavrinCli(With({"render", "fan", "a", "b", "--out", dir.PathOf("no/such/dir.png")}))
            .status,
        2);
}

// The texts of an SVG drawing, as written.
std::set<std::string> SvgTexts(const std::string& path) {
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    const QString svg = QString::fromUtf8(file.readAll());
    std::set<std::string> texts;
    // Finds only text elements without nested tags, as [^<]* stops at the next tag.
    const QRegularExpression text("<text[^>]*>([^<]*)</text>");
    for (const QRegularExpressionMatch& match : text.globalMatch(svg)) {
        texts.insert(match.captured(1).trimmed().toStdString());
    }
    return texts;
}

// a, b and c as the diagram orders them (a, c, b by size): a alone holds x0..x4, c alone
// x14..x19, a and b alone x5..x7, b and c alone x12, x13, all three x8..x11; b alone and a
// and c alone hold nothing.
TEST_F(RenderCommandTest, LabelledDiagramSvgsCarryEveryNameAndRegionCountAsText) {
    for (const char* kind : {"venn", "fan"}) {
        SCOPED_TRACE(kind);
        const std::string path = dir.PathOf(std::string(kind) + "-labels.svg");
        ASSERT_EQ(RunTavrinCli(With({"render", kind, "a", "b", "c", "--out", path})).status, 0);
        const std::set<std::string> texts = SvgTexts(path);
        // The five region counts differ from each other, so one that is missing cannot be hidden
        // by another region with the same number.
        for (const char* expected : {"a (12)", "b (9)", "c (12)", "5", "6", "3", "2", "4"}) {
            EXPECT_TRUE(texts.contains(expected)) << expected;
        }
        const std::string plain = dir.PathOf(std::string(kind) + "-plain.svg");
        ASSERT_EQ(
            RunTavrinCli(With({"render", kind, "a", "b", "c", "--out", plain, "--labels", "off"}))
                .status,
            0);
        // With labels off no text element may remain, neither names nor counts.
        EXPECT_TRUE(SvgTexts(plain).empty());
    }
}

// What a PDF reader needs first: the header, the cross-reference table where startxref says
// it is, the trailer, and of the page tree its page count and the first page's size.
struct CPdfOutline {
    bool wellFormed = false;
    // -1 means no page tree was found, which differs from a tree that says it has 0 pages.
    int pageCount = -1;
    QString mediaBox;
};

// Reads the file as text with patterns instead of parsing PDF objects. A file that cannot be
// opened gives the default outline, which fails the checks made on it.
CPdfOutline ReadPdfOutline(const std::string& path) {
    QFile file(QString::fromStdString(path));
    CPdfOutline outline;
    if (!file.open(QIODevice::ReadOnly)) {
        return outline;
    }
    const QByteArray bytes = file.readAll();
    // Latin-1 turns each byte into exactly one character, so binary streams neither break the
    // decoding nor stop the patterns from matching around them.
    const QString text = QString::fromLatin1(bytes);
    // Anchored at the end of the file, so only the last startxref counts and nothing but white
    // space may follow %%EOF.
    const QRegularExpressionMatch start =
        QRegularExpression("startxref\\s+(\\d+)\\s+%%EOF\\s*$").match(text);
    const qsizetype xref = start.hasMatch() ? start.captured(1).toLongLong() : -1;
    // The offset is checked in the raw bytes: the four bytes at that position must spell xref.
    // Without a match xref is -1, and the test for > 0 stops before mid is called.
    outline.wellFormed = bytes.startsWith("%PDF-1.") && xref > 0 && bytes.mid(xref, 4) == "xref" &&
                         text.contains("trailer");
    const QRegularExpressionMatch pages =
        QRegularExpression("/Type /Pages\\s[^>]*/Count (\\d+)").match(text);
    outline.pageCount = pages.hasMatch() ? pages.captured(1).toInt() : -1;
    const QRegularExpressionMatch box = QRegularExpression("/MediaBox \\[([^\\]]*)\\]").match(text);
    outline.mediaBox = box.hasMatch() ? box.captured(1).simplified() : QString();
    return outline;
}

TEST_F(RenderCommandTest, PdfIsOnePageOfTheFigureSize) {
    const std::string path = dir.PathOf("venn.pdf");
    ASSERT_EQ(
        RunTavrinCli(With({"render", "venn", "a", "b", "--size", "640x360", "--out", path})).status,
        0);
    const CPdfOutline pdf = ReadPdfOutline(path);
    EXPECT_TRUE(pdf.wellFormed);
    EXPECT_EQ(pdf.pageCount, 1);
    // The box must start at 0 0 and have the --size numbers as width and height. The pattern
    // accepts both 640 and 640.0, since the number format is not the point.
    EXPECT_TRUE(QRegularExpression("^0 0 640(\\.0+)? 360(\\.0+)?$").match(pdf.mediaBox).hasMatch())
        << pdf.mediaBox.toStdString();
}

// Without --size the strip is as wide as its diagrams of 150 pixels and the legend beside
// them, and as high as a cell with its rank and count lines.
TEST_F(RenderCommandTest, StripTakesItsNaturalSize) {
    const QImage labelled = Render("strip-natural.png", {"render", "strip"});
    EXPECT_GT(labelled.width(), 4 * 150);
    EXPECT_LT(labelled.width(), 4 * 150 + 200);
    EXPECT_EQ(labelled.height(), 22 + 150 + 62);  // title, cells, rank, value and names
    const QImage plain = Render("strip-plain.png", {"render", "strip", "--labels", "off"});
    EXPECT_EQ(plain.size(), QSize(4 * 150, 150 + 30));
}

// The strip of any ranking `rank` makes: its title names what was ranked and by what, and
// each rank its value and its sets.
TEST_F(RenderCommandTest, StripFigureNamesItsRankingAndEachRanksSets) {
    const std::string path = dir.PathOf("strip-jaccard.svg");
    const CliRun run = RunTavrinCli(
        With({"render", "strip", "--rank", "pairs", "--criterion", "jaccard", "--out", path}));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::set<std::string> texts = SvgTexts(path);
    EXPECT_TRUE(texts.contains("Ranked pairs by Jaccard index"));
    // b and c share x8..x13 of x5..x19: 6 of 15.
    EXPECT_TRUE(texts.contains("J = 0.4, n = 6"));
    EXPECT_TRUE(texts.contains("b \xC2\xB7 c") || texts.contains("c \xC2\xB7 b"));
    const std::string q = dir.PathOf("strip-q.svg");
    ASSERT_EQ(RunTavrinCli(With({"render", "strip", "--criterion", "qvalue", "--universe", "100",
                                 "--out", q}))
                  .status,
              0);
    EXPECT_TRUE(SvgTexts(q).contains("Ranked triples by significance after BH (-log10 q)"));
}

// Every element has its cell inside its tile at the picture's size, and no longer at a
// tenth less.
bool ShowsEveryElement(CSetCollection& collection, int width, int height) {
    collection.GetSet(0)->minCellSide = kFigureMinCellSide;
    const std::vector<COverviewTile> tiles = LayoutOverview(collection, {0, 0, width, height}, 1);
    const CSet& set = *collection.GetSet(0);
    for (const CRect& cell : set.cellRects) {
        if (cell.right > tiles[0].rect.Width() || cell.bottom > tiles[0].rect.Height())
            return false;
    }
    return true;
}

TEST(RenderNaturalSize, OverviewGrowsUntilEveryElementIsShown) {
    EnsureGuiApplication();
    CTempDir dir;
    const std::string big = dir.Write("big.txt", Elements("g", 0, 3000));
    const std::string path = dir.PathOf("overview.png");
    const CliRun run = RunTavrinCli({"--sets", big, "render", "overview", "--out", path});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width() * image.height(), 3000 * kFigureMinCellSide * kFigureMinCellSide);
    CSetCollection collection(1);
    collection.AddSetFromFile(big);
    EXPECT_TRUE(ShowsEveryElement(collection, image.width(), image.height()));
    EXPECT_FALSE(ShowsEveryElement(collection, image.width() * 9 / 10, image.height() * 9 / 10));
}

// The set labels ("[size] name") of an SVG matrix, each with its baseline in the picture:
// the generator writes a text's position relative to the translation of its group.
std::vector<double> SvgSetLabelBaselines(const std::string& path) {
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    const QString svg = QString::fromUtf8(file.readAll());
    // One pattern for two kinds of item, so that matches come in document order and a group is met
    // before the texts in it. Group 1 holds a g tag's attributes, group 2 a text's y and group 3
    // its "[size] name".
    const QRegularExpression item(
        "<g\\b([^>]*)>|<text\\b[^>]*\\sy=\"([-0-9.]+)\"[^>]*>\\s*(\\[[0-9]+\\] [^<]*)</text>");
    // Accepts a pure translation only and captures its vertical part: matrix(1,0,0,1,20,35) gives
    // 35.
    const QRegularExpression translation("transform=\"matrix\\(1,0,0,1,[-0-9.]+,([-0-9.]+)\\)\"");
    std::vector<double> baselines;
    double dy = 0;
    for (const QRegularExpressionMatch& match : item.globalMatch(svg)) {
        // An empty group 2 means the match was a g tag. Its shift replaces the earlier one and is
        // not added to it, and a g tag without a pure translation sets the shift back to 0.
        if (match.capturedLength(2) == 0) {
            const QRegularExpressionMatch moved = translation.match(match.captured(1));
            dy = moved.hasMatch() ? moved.captured(1).toDouble() : 0;
        } else {
            baselines.push_back(dy + match.captured(2).toDouble());
        }
    }
    return baselines;
}

// 40 sets over 400 elements take the smallest cells at 1200 x 800; the figure's rows are
// still a line of the labels high, so that every set label stays clear of the next.
TEST(RenderNaturalSize, MatrixRowsHoldTheirSetLabels) {
    EnsureGuiApplication();
    CTempDir dir;
    std::vector<std::string> args = {"--sets"};
    // A fixed start makes the generator give the same sets in each run. Unsigned arithmetic wraps
    // on overflow, which is well defined.
    unsigned state = 12345;
    for (int k = 0; k < 40; ++k) {
        std::string elements;
        for (int e = 0; e < 400; ++e) {
            state = state * 1103515245u + 12345u;
            // Takes the upper bits, as the low bits of such a generator repeat quickly. About one
            // element in ten is kept, so a set has around 40 of the 400.
            if ((state >> 16) % 10 == 0) {
                elements += "g" + std::to_string(e) + "\n";
            }
        }
        args.push_back(dir.Write("set" + std::to_string(k) + ".txt", elements));
    }
    const std::string path = dir.PathOf("matrix.svg");
    args.insert(args.end(), {"render", "matrix", "--out", path});
    const CliRun run = RunTavrinCli(args);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<double> baselines = SvgSetLabelBaselines(path);
    // One label for each of the 40 sets. A label the pattern missed would otherwise just widen a
    // gap and go unnoticed.
    ASSERT_EQ(baselines.size(), 40u);
    // Sorted by height first, so that neighbours in the list are neighbouring rows whatever order
    // the file has them in.
    std::sort(baselines.begin(), baselines.end());
    for (std::size_t i = 1; i < baselines.size(); ++i) {
        // Baselines at least 14 apart leave each label a line of its own.
        EXPECT_GE(baselines[i] - baselines[i - 1], 14) << "row " << i;
    }
}

}  // namespace
