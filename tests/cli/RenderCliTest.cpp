#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <charconv>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "cli/CliApplication.h"
#include "support/TempDir.h"

namespace {

std::string Example(const char* name) {
    return std::string(TAVRIN_EXAMPLES_DIR) + "/" + name;
}

// tavrin-cli on the three example sets, rendering the view with the options.
int RenderView(const std::string& view, const std::vector<std::string>& tail, std::string& err) {
    std::vector<std::string> args = {"--seed",
                                     "1",
                                     "--sets",
                                     Example("cell_cycle.txt"),
                                     Example("dna_repair.txt"),
                                     Example("p53_targets.txt"),
                                     "render",
                                     view};
    args.insert(args.end(), tail.begin(), tail.end());
    std::ostringstream out;
    std::ostringstream errors;
    const int status = RunCli(args, out, errors);
    err = errors.str();
    return status;
}

int Render(const std::vector<std::string>& tail, std::string& err) {
    return RenderView("matrix", tail, err);
}

}  // namespace

TEST(RenderCli, MatrixPngHasTheRequestedSizeAndShowsTheMatrixOnWhite) {
    CTempDir dir;
    std::string err;
    ASSERT_EQ(Render({"--out", dir.PathOf("m.png"), "--size", "640x400"}, err), 0) << err;
    const QImage image(QString::fromStdString(dir.PathOf("m.png")));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(640, 400));
    // The bottom right corner lies outside the matrix, so it shows the background.
    EXPECT_EQ(image.pixelColor(639, 399), QColor(Qt::white));
    // Cells are shades of grey between 50 and 170; the frame of the set rows is black.
    int greyCells = 0;
    int black = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The comparison yields 0 or 1, so adding it counts the matching pixels.
            greyCells +=
                c.red() == c.green() && c.green() == c.blue() && c.red() >= 50 && c.red() <= 170;
            black += c == QColor(Qt::black);
        }
    }
    // These are loose lower bounds: they prove that cells and frame were drawn without fixing the
    // exact layout.
    EXPECT_GT(greyCells, 1000);
    EXPECT_GT(black, 100);

    // Without --size the picture holds the whole matrix in a white margin: the frame of the
    // set rows is closed on every side, ten pixels in from the edges.
    ASSERT_EQ(Render({"--out", dir.PathOf("d.png")}, err), 0) << err;
    const QImage whole(QString::fromStdString(dir.PathOf("d.png")));
    ASSERT_FALSE(whole.isNull());
    // If no black pixel is found these stay at -1 and the checks below fail.
    int bottom = -1;
    int right = -1;
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x) {
            if (whole.pixelColor(x, y) == QColor(Qt::black)) {
                bottom = std::max(bottom, y);
                right = std::max(right, x);
            }
        }
    }
    // The last row is height - 1, and ten white rows lie below the frame: in a picture 400 pixels
    // high its lowest black row would be 389.
    EXPECT_EQ(bottom, whole.height() - 1 - 10);
    // On the right only a range is checked: the frame stays out of the margin yet reaches past a
    // third of the width.
    EXPECT_LT(right, whole.width() - 10);
    EXPECT_GT(right, whole.width() / 3);
}

// A figure for a page: 180 mm at 300 dpi is 2,126 pixels wide, whatever the columns; a
// width the shown columns cannot fit is refused with how many would, and nothing is written.
TEST(RenderCli, PageWidthFiguresHaveTheirPixelWidthOrAreRefused) {
    CTempDir dir;
    std::string err;
    ASSERT_EQ(Render({"--width", "180mm", "--dpi", "300", "--caption", "auto", "--out",
                      dir.PathOf("page.png")},
                     err),
              0)
        << err;
    const QImage page(QString::fromStdString(dir.PathOf("page.png")));
    EXPECT_EQ(page.width(), 2126);
    ASSERT_EQ(Render({"--width", "7in", "--dpi", "100", "--out", dir.PathOf("in.png")}, err), 0)
        << err;
    EXPECT_EQ(QImage(QString::fromStdString(dir.PathOf("in.png"))).width(), 700);

    // The width comes back as it was typed, with a point whatever the locale.
    EXPECT_NE(Render({"--width", "20.5mm", "--out", dir.PathOf("narrow.png")}, err), 0);
    EXPECT_NE(err.find("render: at 20.5 mm only "), std::string::npos) << err;
    EXPECT_NE(err.find("--top-columns"), std::string::npos) << err;
    EXPECT_FALSE(QImage(QString::fromStdString(dir.PathOf("narrow.png"))).width() > 0);

    struct Refusal {
        std::vector<std::string> options;
        const char* message;
    };
    for (const Refusal& r :
         {Refusal{{"--width", "180mm", "--size", "640x400"}, "do not go together"},
          Refusal{{"--width", "180"}, "--width wants"},
          Refusal{{"--width", "180cm"}, "--width wants"},
          Refusal{{"--dpi", "300"}, "--dpi goes with --width"},
          Refusal{{"--width", "180mm", "--dpi", "0"}, "--dpi wants"},
          Refusal{{"--caption", "maybe"}, "--caption wants"}}) {
        std::vector<std::string> tail = r.options;
        tail.insert(tail.end(), {"--out", dir.PathOf("x.png")});
        EXPECT_NE(Render(tail, err), 0) << r.message;
        EXPECT_NE(err.find(r.message), std::string::npos) << err;
    }
}

TEST(RenderCli, SvgFollowsTheExtension) {
    CTempDir dir;
    std::string err;
    ASSERT_EQ(Render({"--out", dir.PathOf("m.svg")}, err), 0) << err;
    const std::string svg = ReadWholeFile(dir.PathOf("m.svg"));
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    // Finding the title and a set name in the source means that labels are stored as text and not
    // only as outlines.
    EXPECT_NE(svg.find("Set Membership"), std::string::npos);
    EXPECT_NE(svg.find("cell_cycle"), std::string::npos);
}

TEST(RenderCli, BadRequestsFailWithAMessageAndWriteNothing) {
    CTempDir dir;
    struct Case {
        std::vector<std::string> tail;
        std::string message;
    };
    // The sizes fail for different reasons: 0x400 has no width and 640 has no height. The last
    // case has valid options and fails only when the file is to be created in a directory that
    // does not exist.
    const Case cases[] = {
        {{"--out", dir.PathOf("m.jpg")}, ".png, .svg or .pdf"},
        {{"--out", dir.PathOf("m.png"), "--size", "0x400"}, "--size"},
        {{"--out", dir.PathOf("m.png"), "--size", "640"}, "--size"},
        {{"--out", dir.PathOf("m.png"), "--colour"}, "unexpected --colour"},
        {{"--out", dir.PathOf("missing/m.png")}, "cannot write " + dir.PathOf("missing/m.png")},
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_EQ(Render(c.tail, err), 2) << c.message;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    // m.png is the target in the three cases with bad options, so any content would mean that
    // drawing went ahead before the arguments had been checked.
    EXPECT_TRUE(ReadWholeFile(dir.PathOf("m.png")).empty());
}

namespace {

// The texts of an SVG drawing in drawing order, each run of white space one space, so that
// a caption wrapped to several lines reads as one.
std::string SvgTexts(const std::string& svg) {
    std::string texts;
    bool inTag = false;
    for (const char c : svg) {
        if (c == '<' || c == '>') {
            inTag = c == '<';
            if (inTag && !texts.empty() && texts.back() != ' ')
                texts += ' ';
            continue;
        }
        if (inTag)
            continue;
        const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (!space || (!texts.empty() && texts.back() != ' '))
            texts += space ? ' ' : c;
    }
    return texts;
}

// The number a text starts with, read in the C locale whatever the process's is.
double LeadingNumber(const std::string& text) {
    double value = -1;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

// --caption auto under the diagrams and the strip: the line names the test, the background
// and the correction; it adds its band under a natural size and takes it from a --size.
TEST(RenderCli, CaptionsOfTheDiagramsAndTheStripNameTheirTest) {
    CTempDir dir;
    std::string err;
    struct Case {
        std::string view;
        std::vector<std::string> options;
        std::vector<std::string> phrases;  // in the SVG, in this order
    };
    const Case cases[] = {
        {"fan",
         {"cell_cycle", "dna_repair"},
         {"cell_cycle and dna_repair share ",
          " expected); one-sided hypergeometric test, p = ", "no correction"}},
        {"venn",
         {"cell_cycle", "dna_repair", "p53_targets", "--universe", "20000"},
         {"cell_cycle, dna_repair and p53_targets share ", "background 20,000 elements"}},
        {"strip",
         {"--rank", "pairs", "--criterion", "qvalue"},
         {"The best 3 of 3 pairs by significance after BH", "one-sided hypergeometric test",
          "Benjamini-Hochberg correction over the 3 pairs"}},
        {"strip",
         {"--criterion", "size", "--universe", "5000"},
         {"by intersection size; no test;", "background 5,000 elements; no correction"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view + " " + c.options.front());
        std::vector<std::string> tail = c.options;
        tail.insert(tail.end(), {"--caption", "auto", "--out", dir.PathOf("c.svg")});
        ASSERT_EQ(RenderView(c.view, tail, err), 0) << err;
        const std::string svg = SvgTexts(ReadWholeFile(dir.PathOf("c.svg")));
        std::size_t at = 0;
        for (const std::string& phrase : c.phrases) {
            at = svg.find(phrase, at);
            EXPECT_NE(at, std::string::npos) << phrase;
        }
    }
    // Heights: the caption's band under the natural 1200 x 800, inside a given size.
    const auto sizeOf = [&](const std::vector<std::string>& options) {
        std::vector<std::string> tail = {"cell_cycle", "dna_repair", "--out", dir.PathOf("f.png")};
        tail.insert(tail.end(), options.begin(), options.end());
        EXPECT_EQ(RenderView("fan", tail, err), 0) << err;
        return QImage(QString::fromStdString(dir.PathOf("f.png"))).size();
    };
    EXPECT_EQ(sizeOf({}), QSize(1200, 800));
    const QSize captioned = sizeOf({"--caption", "auto"});
    EXPECT_EQ(captioned.width(), 1200);
    EXPECT_GT(captioned.height(), 800);
    EXPECT_LT(captioned.height(), 900);
    EXPECT_EQ(sizeOf({"--caption", "auto", "--size", "600x400"}), QSize(600, 400));

    for (const auto& [view, options, message] :
         {std::tuple{"overview", std::vector<std::string>{"--caption", "auto"},
                     "--caption is for the matrix, the diagrams and the strip"},
          std::tuple{"fan", std::vector<std::string>{"cell_cycle", "--caption", "auto"},
                     "takes two or three sets"},
          std::tuple{"fan",
                     std::vector<std::string>{"cell_cycle", "dna_repair", "--caption", "auto",
                                              "--size", "100x10"},
                     "no room for the caption"}}) {
        std::vector<std::string> tail = options;
        tail.insert(tail.end(), {"--out", dir.PathOf("x.png")});
        EXPECT_EQ(RenderView(view, tail, err), 2) << message;
        EXPECT_NE(err.find(message), std::string::npos) << err;
    }
}

// A page figure keeps its width on paper in every format: the PNG records its dpi, the SVG
// and the PDF page are 180 mm wide.
TEST(RenderCli, PageWidthFiguresAreThatWideOnPaperInEveryFormat) {
    CTempDir dir;
    std::string err;
    for (const char* name : {"p.png", "p.svg", "p.pdf"}) {
        ASSERT_EQ(Render({"--width", "180mm", "--dpi", "300", "--out", dir.PathOf(name)}, err), 0)
            << err;
    }
    const QImage png(QString::fromStdString(dir.PathOf("p.png")));
    EXPECT_EQ(png.width(), 2126);
    EXPECT_NEAR(png.dotsPerMeterX() * 0.0254, 300.0, 0.5);
    const std::string svg = ReadWholeFile(dir.PathOf("p.svg"));
    const std::size_t width = svg.find("width=\"");
    ASSERT_NE(width, std::string::npos);
    EXPECT_NEAR(LeadingNumber(svg.substr(width + 7)), 180.0, 0.1);
    EXPECT_EQ(svg.substr(svg.find_first_not_of("0123456789.", width + 7), 2), "mm");
    // The page in points: 180 mm = 510.2 pt.
    const std::string pdf = ReadWholeFile(dir.PathOf("p.pdf"));
    const std::size_t box = pdf.find("/MediaBox [0 0 ");
    ASSERT_NE(box, std::string::npos);
    EXPECT_NEAR(LeadingNumber(pdf.substr(box + 15)), 510.2, 1.0);
}
