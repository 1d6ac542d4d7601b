#pragma once

#include <string>

#include "qt/FigureWriter.h"

class CFileChooser;
class CMessageService;
class CWorkspace;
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

    // Asks for the file and writes the figure; false when cancelled or failed.
    bool Export(QWidget* owner, const CFigure& figure);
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
};
