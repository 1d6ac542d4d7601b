#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cli/CliCommands.h"

class QPainter;

// "render VIEW --out FILE.png|FILE.svg [--size WxH] [SET...]": draws a view as its window
// would at that size (1200 x 800 by default) into a PNG image or an SVG figure, chosen by
// the extension. Runs Qt on the offscreen platform when no application object exists, so
// no display is needed. Views: overview, matrix, fan, venn, strip.
int RunRenderCommand(CCliContext& context, const std::vector<std::string>& args);

// What the command line asks of a view.
struct CRenderRequest {
    std::string view;
    std::string out;
    bool svg = false;
    int width = 1200;
    int height = 800;
    std::vector<std::string> sets;  // the arguments that are not options
};

// Paints a view at the request's size on a painter that covers it. Returns false with a
// one-line message in error when the request does not suit the view; nothing is written
// then.
using ViewPainter =
    std::function<bool(CCliContext&, const CRenderRequest&, QPainter&, std::string& error)>;
