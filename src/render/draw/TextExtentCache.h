#pragma once

#include <string>
#include <unordered_map>

#include "render/draw/DrawContext.h"

// Remembers text extents per string and font, so that views which measure every label on
// every repaint ask the platform only once. Extents depend on the kind of target, so a cache
// serves one kind of draw context (the screen, or a recording in a test); Clear it when the
// target changes.
class CTextExtentCache {
public:
    CSize Measure(CDrawContext& dc, const std::string& text, const CFont& font);
    void Clear() { extents_.clear(); }

private:
    std::unordered_map<std::string, CSize> extents_;
};
