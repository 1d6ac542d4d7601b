/*
 * Turns a figure into a saved file or clipboard content. Export asks for a layout, has Lay apply
 * it to a copy of the figure, asks for a path and hands both to ExportTo, which derives format and
 * scale from the name and writes. Copy asks nothing and makes both clipboard forms in memory. The
 * layout accepted last is kept between exports, and both output paths run the figure's done
 * callback once the making was tried, whether it worked or not.
 */
#include "gui/frames/FigureExporter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QString>

#include "core/model/Workspace.h"
#include "gui/frames/FigureOptionsDlg.h"
#include "qt/FileChooser.h"
#include "qt/MessageService.h"
#include "qt/ViewFigures.h"

namespace {

// A name ending in @2x.png asks for twice the size; its own entry says so in the dialog.
constexpr const char* kFilter =
    "PNG Image (*.png)|*.png|PNG Image at Twice the Size (*@2x.png)|*@2x.png|"
    "SVG Drawing (*.svg)|*.svg|PDF Document (*.pdf)|*.pdf||";

std::string Failure(const std::string& path, const std::string& reason) {
    return "Could not export the figure to " + path + ": " + reason;
}

}  // namespace

int CFigureExporter::ScaleOf(const std::string& path) {
    return QString::fromStdString(path).endsWith("@2x.png", Qt::CaseInsensitive) ? 2 : 1;
}

bool CFigureExporter::Lay(const CFigure& figure, const CFigureLayout& layout, CFigure& laid,
                          std::string& error) {
    laid = figure;
    // A figure that can lay itself out gets the width and the caption together, and returning here
    // keeps the caption band below from adding a second one. Without a relayout function, a width
    // alone leaves the figure as it is.
    if (figure.relayout && (layout.widthMm > 0 || layout.caption)) {
        return figure.relayout(layout, laid, error);
    }
    if (layout.caption) {
        laid = WithCaptionBand(figure, figure.caption);
    }
    return true;
}

bool CFigureExporter::Export(QWidget* owner, const CFigure& figure) {
    if (files_ == nullptr || !figure.paint) {
        return false;
    }
    // Stays the figure as shown when no dialog runner is set.
    CFigure laid = figure;
    if (runDialog_) {
        CFigureOptionsDlg dialog(owner, figure, lastLayout_);
        if (runDialog_(dialog) != QDialog::Accepted) {
            return false;
        }
        // Remembered as soon as the dialog is accepted, even if laying out fails or the file
        // choice is cancelled afterwards.
        lastLayout_ = dialog.Layout();
        std::string error;
        // Done before a file is asked for, so a width that does not work is refused without the
        // user having to name one.
        if (!Lay(figure, lastLayout_, laid, error)) {
            messages_.ShowMessage(owner, "Could not export the figure: " + error +
                                             "; show fewer with View › Intersections…");
            return false;
        }
    }
    const std::optional<std::string> path =
        files_->ChooseSaveFile(owner, CFileRequest{"Export Figure", "png", kFilter, false});
    if (!path) {
        return false;
    }
    // Checked this late because the scale is known just from the chosen name.
    if (laid.dpi > 0 && ScaleOf(*path) > 1) {
        messages_.ShowMessage(owner, Failure(*path,
                                             "a width on paper takes its pixels from its "
                                             "dpi, not from a size (@2x)"));
        return false;
    }
    return ExportTo(owner, laid, *path);
}

bool CFigureExporter::ExportTo(QWidget* owner, const CFigure& figure, const std::string& path) {
    const std::optional<FigureFormat> format = FigureFormatOf(path);
    if (!format) {
        messages_.ShowMessage(owner, Failure(path, "the name must end in .png, .svg or .pdf"));
        return false;
    }
    std::string error;
    const CFigureRequest request{*format,       figure.width, figure.height,
                                 ScaleOf(path), figure.title, figure.dpi};
    const bool saved = SaveFigure(path, request, figure.paint, error, workspace_.DataFiles());
    // Runs after a failed save too, and before the message is shown; a name with an unknown
    // extension returns earlier, without it.
    if (figure.done) {
        figure.done();
    }
    if (!saved) {
        messages_.ShowMessage(owner, Failure(path, error));
    }
    return saved;
}

bool CFigureExporter::Copy(const CFigure& figure) {
    if (!figure.paint) {
        return false;
    }
    QByteArray png;
    QByteArray svg;
    std::string error;
    // The figure is painted twice, once for each format, at single scale. If the PNG fails, the
    // SVG is not tried and error keeps the first reason.
    const bool made = MakeFigure({FigureFormat::kPng, figure.width, figure.height, 1, figure.title},
                                 figure.paint, png, error) &&
                      MakeFigure({FigureFormat::kSvg, figure.width, figure.height, 1, figure.title},
                                 figure.paint, svg, error);
    if (figure.done) {
        figure.done();
    }
    if (!made) {
        return false;
    }
    // Created after both formats have succeeded, so a failed copy leaves the clipboard as it was.
    // The clipboard takes ownership in setMimeData, hence no delete here.
    auto* mime = new QMimeData;
    mime->setImageData(QImage::fromData(png, "PNG"));
    mime->setData("image/svg+xml", svg);
    QGuiApplication::clipboard()->setMimeData(mime);
    return true;
}
