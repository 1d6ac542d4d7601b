#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "render/draw/DrawContext.h"

// Remembers text extents per string and font, so that views which measure every label on
// every repaint ask the platform only once. Extents depend on the kind of target, so a cache
// serves one kind of draw context (the screen, or a recording in a test); Clear it when the
// target changes. A lookup allocates nothing: a draw uses a handful of fonts, each with its
// own table of texts.
class CTextExtentCache {
public:
    CSize Measure(CDrawContext& dc, const std::string& text, const CFont& font);
    void Clear() { fonts_.clear(); }

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept {
            return std::hash<std::string_view>{}(text);
        }
    };
    using Extents = std::unordered_map<std::string, CSize, TextHash, std::equal_to<>>;
    struct FontExtents {
        CFont font;
        Extents extents;
    };
    std::vector<FontExtents> fonts_;
};
