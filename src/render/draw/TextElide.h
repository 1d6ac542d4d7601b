#pragma once

#include <string>

#include "render/draw/DrawContext.h"

// head + middle + tail when it fits width in the font; otherwise middle is cut at the end
// (on a character boundary of its UTF-8) and marked with "…" until the whole fits, or
// until nothing of it is left.
std::string ElideMiddlePart(CDrawContext& dc, const std::string& head, const std::string& middle,
                            const std::string& tail, const CFont& font, int width);
