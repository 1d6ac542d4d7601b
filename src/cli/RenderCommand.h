#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cli/CliCommands.h"

class QPainter;

// What a view of the render command draws: the loaded data, the sets named after the
// options and the size of the picture.
struct CRenderRequest {
    CCliContext& context;
    const std::vector<std::string>& sets;
    int width;
    int height;
};

// One view the render command can draw. paint draws the whole picture with painter, which
// is active on the target (an image or an SVG document of the requested size); on bad
// arguments it sets error to a one-line message and returns false, and nothing is written.
struct CliRenderView {
    const char* name;
    std::function<bool(const CRenderRequest&, QPainter&, std::string& error)> paint;
};

// Every view, one entry each.
const std::vector<CliRenderView>& CliRenderViews();

// "render VIEW --out FILE.png|FILE.svg [--size WxH] [SET...]": paints a view as the window
// shows it into a PNG or SVG file (by the extension), 1200 x 800 pixels unless --size.
int RunRenderCommand(CCliContext& context, const std::vector<std::string>& args);
// The command's lines for the usage text, listing the views.
const char* RenderCommandUsage();
