/*
 * Looks a text up in its font's table and measures it only on a miss.
 */
#include "render/draw/TextExtentCache.h"

CSize CTextExtentCache::Measure(CDrawContext& dc, const std::string& text, const CFont& font) {
    auto table = fonts_.begin();
    while (table != fonts_.end() && !(table->font == font)) {
        ++table;
    }
    if (table == fonts_.end()) {
        fonts_.push_back({font, {}});
        // push_back may move the tables and invalidate the iterator, so it is taken afresh.
        table = fonts_.end() - 1;
    }
    const auto found = table->extents.find(std::string_view(text));
    if (found != table->extents.end()) {
        return found->second;
    }
    const CSize extent = dc.GetTextExtent(text, font);
    table->extents.emplace(text, extent);
    return extent;
}
