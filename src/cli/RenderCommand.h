#pragma once

#include <string>
#include <vector>

#include "cli/CliCommands.h"

// "render VIEW --out FILE.png|FILE.svg [--size WxH]": draws a view as its window would at
// that size (1200 x 800 by default) into a PNG image or an SVG figure, chosen by the
// extension. Runs Qt on the offscreen platform when no application object exists, so no
// display is needed. Views: matrix.
int RunRenderCommand(CCliContext& context, const std::vector<std::string>& args);
