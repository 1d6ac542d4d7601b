#include "cli/RenderCommand.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <optional>

// view headers, one per subsystem
#include "cli/DiagramRenderViews.h"
#include "cli/MatrixRenderView.h"

const std::vector<CliRenderView>& CliRenderViews() {
    static const std::vector<CliRenderView> views = {
        // overview and diagram views
        {"overview", PaintOverviewView},
        {"fan", PaintFanView},
        {"venn", PaintVennView},
        {"strip", PaintStripView},
        // matrix view
        {"matrix", PaintMatrixView},
    };
    return views;
}

namespace {

constexpr int kDefaultWidth = 1200;
constexpr int kDefaultHeight = 800;

struct RenderArguments {
    const CliRenderView* view = nullptr;
    std::string out;
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    std::vector<std::string> sets;
};

std::string ViewNames() {
    std::string names;
    for (const CliRenderView& view : CliRenderViews()) {
        names += (names.empty() ? "" : "|") + std::string(view.name);
    }
    return names;
}

int Usage(CCliContext& context, const std::string& problem) {
    context.err << "tavrin-cli: render: " << problem << " (render " << ViewNames()
                << " --out FILE.png|FILE.svg [--size WxH] [SET...])\n";
    return 2;
}

std::optional<int> ParseSide(const std::string& text) {
    if (text.empty() || text.size() > 5 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    const int side = std::stoi(text);
    return side > 0 ? std::optional(side) : std::nullopt;
}

bool ParseSize(const std::string& text, RenderArguments& parsed) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    const auto width = ParseSide(text.substr(0, x));
    const auto height = ParseSide(text.substr(x + 1));
    if (!width || !height) {
        return false;
    }
    parsed.width = *width;
    parsed.height = *height;
    return true;
}

std::optional<RenderArguments> Parse(CCliContext& context, const std::vector<std::string>& args,
                                     int& status) {
    status = 2;
    RenderArguments parsed;
    if (args.empty()) {
        status = Usage(context, "no view given");
        return std::nullopt;
    }
    for (const CliRenderView& view : CliRenderViews()) {
        if (args[0] == view.name)
            parsed.view = &view;
    }
    if (parsed.view == nullptr) {
        status = Usage(context, "unknown view " + args[0]);
        return std::nullopt;
    }
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--out" || arg == "--size") {
            if (i + 1 == args.size()) {
                status = Usage(context, arg + " is missing an argument");
                return std::nullopt;
            }
            const std::string& value = args[++i];
            if (arg == "--out") {
                parsed.out = value;
            } else if (!ParseSize(value, parsed)) {
                status = Usage(context, "--size takes WxH in pixels, not '" + value + "'");
                return std::nullopt;
            }
        } else {
            parsed.sets.push_back(arg);
        }
    }
    if (parsed.out.empty()) {
        status = Usage(context, "no --out file given");
        return std::nullopt;
    }
    return parsed;
}

bool EndsWith(const std::string& text, const char* suffix) {
    return QString::fromStdString(text).endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

// Qt's fonts and paint devices need an application object; a batch run has no display.
void EnsureGuiApplication() {
    if (QGuiApplication::instance() != nullptr) {
        return;
    }
    static int argc = 3;
    static char name[] = "tavrin-cli";
    static char platformOption[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, platformOption, platform, nullptr};
    static QGuiApplication application(argc, argv);
}

bool Paint(const RenderArguments& parsed, const CRenderRequest& request, QPaintDevice& device,
           std::string& error) {
    QPainter painter(&device);
    return parsed.view->paint(request, painter, error);
}

// The picture is made in memory, so that a failing view leaves no file behind.
int Render(CCliContext& context, const RenderArguments& parsed) {
    const CRenderRequest request{context, parsed.sets, parsed.width, parsed.height};
    std::string error;
    QByteArray bytes;
    if (EndsWith(parsed.out, ".svg")) {
        QBuffer buffer(&bytes);
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(QSize(parsed.width, parsed.height));
        svg.setViewBox(QRect(0, 0, parsed.width, parsed.height));
        svg.setTitle(QString::fromLatin1(parsed.view->name));
        if (!Paint(parsed, request, svg, error)) {
            return Usage(context, error);
        }
    } else {
        QImage image(parsed.width, parsed.height, QImage::Format_RGB32);
        if (image.isNull()) {
            context.err << "tavrin-cli: render: no memory for a picture of " << parsed.width
                        << " x " << parsed.height << " pixels\n";
            return 2;
        }
        image.fill(Qt::white);
        if (!Paint(parsed, request, image, error)) {
            return Usage(context, error);
        }
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    QFile file(QString::fromStdString(parsed.out));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        context.err << "tavrin-cli: render: cannot write " << parsed.out << '\n';
        return 2;
    }
    return 0;
}

}  // namespace

int RunRenderCommand(CCliContext& context, const std::vector<std::string>& args) {
    int status = 0;
    const auto parsed = Parse(context, args, status);
    if (!parsed) {
        return status;
    }
    if (!EndsWith(parsed->out, ".png") && !EndsWith(parsed->out, ".svg")) {
        return Usage(context, "--out must name a .png or .svg file, not " + parsed->out);
    }
    EnsureGuiApplication();
    return Render(context, *parsed);
}

const char* RenderCommandUsage() {
    static const std::string usage =
        "  render " + ViewNames() +
        " --out FILE.png|FILE.svg [--size WxH] [SET...]\n"
        "                            paints a view into a PNG or SVG file (by the extension),\n"
        "                            1200 x 800 unless --size: overview tiles the visible\n"
        "                            sets; fan and venn draw the diagram of two or three\n"
        "                            sets (by name or index); strip the top ten triples by\n"
        "                            intersection size\n";
    return usage.c_str();
}
