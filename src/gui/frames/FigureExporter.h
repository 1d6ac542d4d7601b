#pragma once

#include <functional>
#include <string>

#include "qt/FigureWriter.h"

class CFileChooser;
class CMessageService;
class CWorkspace;
class QDialog;
class QWidget;

// The Export Figure and Copy Figure commands of every view. The file's extension picks the
// format (PNG, SVG or PDF); a PNG whose name ends in "@2x.png" is made at twice the size.
// Writes go through SaveWholeFile, so a failed one leaves an earlier file as it was and
// shows one message naming the file and the reason.
class CFigureExporter {
public:
    // A figure never replaces a data file of the workspace's sets or attributes.
    CFigureExporter(CMessageService& messages, const CWorkspace& workspace)
        : messages_(messages), workspace_(workspace) {}

    void SetFileChooser(CFileChooser* files) { files_ = files; }
    // Runs the Export Figure dialog (CFigureOptionsDlg) and returns its result; without one
    // the figure is exported as shown.
    void SetDialogRunner(std::function<int(QDialog&)> runner) { runDialog_ = std::move(runner); }

    // Asks how (the dialog) and where (the file) and writes the figure; false when cancelled
    // or failed. A width the figure cannot be laid out for is refused with the message of
    // the command line's render, and how to show fewer columns in the window.
    bool Export(QWidget* owner, const CFigure& figure);
    // The figure as the layout asks for it: made anew by the figure for a width or a caption
    // it places itself, otherwise with the caption under it. False with a message in error.
    static bool Lay(const CFigure& figure, const CFigureLayout& layout, CFigure& laid,
                    std::string& error);
    // Writes the figure to path without asking; false after showing the failure.
    bool ExportTo(QWidget* owner, const CFigure& figure, const std::string& path);
    // Puts the figure on the clipboard as a PNG image and as an SVG drawing.
    static bool Copy(const CFigure& figure);

    // Device pixels per figure pixel for a PNG file name.
    static int ScaleOf(const std::string& path);

private:
    CMessageService& messages_;
    const CWorkspace& workspace_;
    CFileChooser* files_ = nullptr;
    std::function<int(QDialog&)> runDialog_;
    // The dialog opens with what was chosen last.
    CFigureLayout lastLayout_;
};
