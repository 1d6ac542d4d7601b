#include "render/draw/TextExtentCache.h"

#include <gtest/gtest.h>

#include "support/RecordingDrawContext.h"

namespace {

// Extents that depend on the font as well as the text, with a count of the questions asked.
class CFontSizedContext : public CRecordingDrawContext {
public:
    CSize GetTextExtent(const std::string& text, const CFont& font) override {
        ++asked;
        return {static_cast<int>(text.size()) * font.pixelHeight, font.pixelHeight + font.weight};
    }
    int asked = 0;
};

}  // namespace

// Each text is measured once per font; fonts that differ in any field, and texts that differ
// only after a NUL or by a prefix, keep extents of their own; Clear forgets them all.
TEST(TextExtentCache, MeasuresEachTextOncePerFont) {
    CFontSizedContext dc;
    CTextExtentCache cache;
    const CFont small{"Arial", 10, kFontNormal, 0};
    const CFont large{"Arial", 20, kFontNormal, 0};
    const CFont bold{"Arial", 10, kFontBold, 0};
    const CFont turned{"Arial", 10, kFontNormal, 900};
    const std::string withNul("ab\0c", 4);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(cache.Measure(dc, "label", small), (CSize{50, 10 + kFontNormal}));
        EXPECT_EQ(cache.Measure(dc, "label", large), (CSize{100, 20 + kFontNormal}));
        EXPECT_EQ(cache.Measure(dc, "label", bold), (CSize{50, 10 + kFontBold}));
        EXPECT_EQ(cache.Measure(dc, "label", turned).cx, 50);
        EXPECT_EQ(cache.Measure(dc, "lab", small).cx, 30);
        EXPECT_EQ(cache.Measure(dc, withNul, small).cx, 40);
        EXPECT_EQ(cache.Measure(dc, "ab", small).cx, 20);
        EXPECT_EQ(dc.asked, 7) << "round " << round;
    }
    cache.Clear();
    cache.Measure(dc, "label", small);
    EXPECT_EQ(dc.asked, 8);
}
