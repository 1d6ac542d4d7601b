#include "render/draw/TextExtentCache.h"

namespace {

// Face names and texts may hold any byte but NUL, so NUL separates the parts of the key.
std::string KeyOf(const std::string& text, const CFont& font) {
    std::string key = font.face;
    key += '\0';
    key += std::to_string(font.pixelHeight) + ',' + std::to_string(font.weight) + ',' +
           std::to_string(font.escapement);
    key += '\0';
    key += text;
    return key;
}

}  // namespace

CSize CTextExtentCache::Measure(CDrawContext& dc, const std::string& text, const CFont& font) {
    auto [it, inserted] = extents_.try_emplace(KeyOf(text, font));
    if (inserted) {
        it->second = dc.GetTextExtent(text, font);
    }
    return it->second;
}
