#include "cli/RenderCommand.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <charconv>
#include <functional>
#include <memory>
#include <optional>

#include "cli/DiagramRenderViews.h"
#include "cli/MatrixCommands.h"
#include "qt/QtDrawContext.h"
#include "qt/SaveWholeFile.h"
#include "render/matrix/MatrixRenderer.h"

namespace {

constexpr int kFailure = 2;
constexpr int kMaxSide = 16384;

int Fail(CCliContext& context, const std::string& message) {
    context.err << "tavrin-cli: " << message << '\n';
    return kFailure;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool ParseSide(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && value > 0 && value <= kMaxSide;
}

bool ParseSize(const std::string& text, CRenderRequest& request) {
    const std::size_t x = text.find('x');
    return x != std::string::npos && ParseSide(text.substr(0, x), request.width) &&
           ParseSide(text.substr(x + 1), request.height);
}

std::optional<CRenderRequest> ParseRequest(const std::vector<std::string>& args,
                                           std::string& error) {
    CRenderRequest request;
    if (args.empty()) {
        error = "render: which view?";
        return std::nullopt;
    }
    request.view = args[0];
    for (std::size_t i = 1; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--out" && hasValue) {
            request.out = args[++i];
        } else if (args[i] == "--size" && hasValue) {
            if (!ParseSize(args[++i], request)) {
                error = "render: --size wants WxH, e.g. 1200x800";
                return std::nullopt;
            }
        } else if (args[i].rfind("--", 0) == 0) {
            error = "render: unexpected " + args[i];
            return std::nullopt;
        } else {
            request.sets.push_back(args[i]);
        }
    }
    request.svg = EndsWith(request.out, ".svg");
    if (!request.svg && !EndsWith(request.out, ".png")) {
        error = "render: --out wants a file ending in .png or .svg";
        return std::nullopt;
    }
    return request;
}

// Rebuilds the matrix, then sizes its cells from the measurements of a first draw at the
// picture's size, as the matrix view does before it paints.
bool PaintMatrix(CCliContext& context, const CRenderRequest& request, QPainter& painter,
                 std::string& error) {
    if (!request.sets.empty()) {
        error = "render: matrix takes no sets, got " + request.sets.front();
        return false;
    }
    CWorkspace& workspace = context.workspace;
    CPermMatrix& matrix = BuiltMatrix(context);
    CMatrixRenderer renderer(workspace);
    {
        QImage scratch(request.width, request.height, QImage::Format_RGB32);
        QPainter measuring(&scratch);
        CQtDrawContext dc(measuring);
        renderer.Measure(dc);
    }
    matrix.ComputeCellSize(request.width, request.height);
    renderer.ClearTextCache();
    painter.fillRect(0, 0, request.width, request.height, Qt::white);
    CQtDrawContext dc(painter);
    renderer.Draw(dc, {0, 0, request.width, request.height});
    return true;
}

const ViewPainter* FindView(const std::string& name) {
    static const std::vector<std::pair<std::string, ViewPainter>> views = {
        // matrix view
        {"matrix", PaintMatrix},
        // views of the sets and their diagrams
        {"overview", PaintOverviewView},
        {"fan", PaintFanView},
        {"venn", PaintVennView},
        {"strip", PaintStripView},
    };
    for (const auto& [view, paint] : views) {
        if (view == name) {
            return &paint;
        }
    }
    return nullptr;
}

// The picture is made in memory, so that a view that refuses the request leaves no file.
bool Picture(CCliContext& context, const CRenderRequest& request, const ViewPainter& paint,
             QByteArray& bytes, std::string& error) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (request.svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize({request.width, request.height});
        svg.setViewBox(QRect(0, 0, request.width, request.height));
        svg.setTitle("Tavrin " + QString::fromStdString(request.view));
        QPainter painter(&svg);
        return paint(context, request, painter, error);
    }
    QImage image(request.width, request.height, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        if (!paint(context, request, painter, error)) {
            return false;
        }
    }
    if (!image.save(&buffer, "PNG")) {
        error = "render: the picture could not be encoded as PNG";
        return false;
    }
    return true;
}

// Qt needs an application object for fonts; without a display it runs off screen.
std::unique_ptr<QGuiApplication> EnsureGuiApplication() {
    if (QGuiApplication::instance() != nullptr) {
        return nullptr;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tavrin-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

int RunRenderCommand(CCliContext& context, const std::vector<std::string>& args) {
    std::string error;
    const std::optional<CRenderRequest> request = ParseRequest(args, error);
    if (!request) {
        return Fail(context, error);
    }
    const ViewPainter* paint = FindView(request->view);
    if (paint == nullptr) {
        return Fail(context, "render: unknown view " + request->view);
    }
    const std::unique_ptr<QGuiApplication> app = EnsureGuiApplication();
    QByteArray bytes;
    if (!Picture(context, *request, *paint, bytes, error)) {
        return Fail(context, error);
    }
    if (bytes.isEmpty()) {
        return Fail(context, "render: the picture could not be made");
    }
    const std::string_view picture(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (!SaveWholeFile(request->out, picture, error)) {
        return Fail(context, "render: cannot write " + request->out + ": " + error);
    }
    return 0;
}
