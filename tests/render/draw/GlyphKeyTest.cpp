// A context may copy a glyph wherever its key and size come again, so every key the set
// renderer hands out must name one picture: glyphs with equal keys and sizes draw the same
// calls, relative to their rectangles, wherever they lie.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/model/SetCollection.h"
#include "render/treemap/SetRenderer.h"
#include "support/RecordingDrawContext.h"

namespace {

using Call = CRecordingDrawContext::Call;
using Kind = CRecordingDrawContext::Kind;

// Takes the offset away from all four edges, so width and height stay as they were: {5, 7, 14, 17}
// shifted by (5, 7) becomes {0, 0, 9, 10}.
CRect Shifted(const CRect& r, int dx, int dy) {
    return {r.left - dx, r.top - dy, r.right - dx, r.bottom - dy};
}

// Records each glyph's calls, moved so that its rectangle starts at (0, 0).
class CGlyphRecorder : public CRecordingDrawContext {
public:
    struct Glyph {
        CRect rect;
        std::vector<Call> calls;
    };

    // Runs the painter at once, into a context of its own, so the stored calls are this glyph's
    // alone. Repeated keys are painted and stored again, which is what gives the test something to
    // compare.
    void DrawGlyph(const CRect& rect, const CGlyphKey& key, const GlyphPainter& paint) override {
        CRecordingDrawContext inner;
        paint(inner);
        std::vector<Call> calls = inner.DrawingCalls();
        for (Call& c : calls) {
            c.rect = Shifted(c.rect, rect.left, rect.top);
            // Only a pie has its end points moved; if glyphs came to use another kind that sets
            // from or to, it would need the same here, or equal pictures at different places would
            // compare as different.
            if (c.kind == Kind::Pie) {
                c.from = {c.from.x - rect.left, c.from.y - rect.top};
                c.to = {c.to.x - rect.left, c.to.y - rect.top};
            }
        }
        glyphs.emplace_back(key, Glyph{rect, std::move(calls)});
    }

    std::vector<std::pair<CGlyphKey, Glyph>> glyphs;
};

// Order counts: the same calls in another sequence are a different picture, since later ones paint
// over earlier ones.
bool SameCalls(const std::vector<Call>& a, const std::vector<Call>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || a[i].rect != b[i].rect || a[i].from != b[i].from ||
            a[i].to != b[i].to || a[i].pen != b[i].pen || a[i].brush != b[i].brush) {
            return false;
        }
    }
    return true;
}

TEST(GlyphKeyTest, EqualKeysAndSizesDrawTheSamePicture) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Each seed has its own generator and workspace, so a seed named in a failure trace can be
        // run alone.
        std::mt19937 rng(seed);
        CWorkspace workspace(seed);
        {
            CMembershipBatch batch(workspace.collection);
            for (int s = 0; s < 6; ++s) {
                std::vector<std::string> elements;
                for (int e = 0; e < 12; ++e) {
                    if (rng() % 2 == 0) {
                        elements.push_back("g" + std::to_string(e));
                    }
                }
                // Keeps the set from being empty and gives it one element that no other set holds.
                elements.push_back("own" + std::to_string(s));
                workspace.collection.AddSetFromList("s" + std::to_string(s), elements);
            }
        }
        // Cells of a few sizes at scattered positions, negative ones included, in both shapes.
        std::uniform_int_distribution<int> position(-60, 60);
        std::uniform_int_distribution<int> size(9, 13);
        CGlyphRecorder dc;
        for (int s = 0; s < workspace.collection.GetCount(); ++s) {
            CSet& set = *workspace.collection.GetSet(s);
            set.filterMode = rng() % 2 != 0 ? FilterMode::Grey : FilterMode::Hide;
            set.filterThreshold = static_cast<int>(rng() % 3);
            // The eight copies run twice through the four pairings of shape (copy % 2) and the
            // glyph flag (copy % 4 < 2), under one filter setting.
            for (int copy = 0; copy < 8; ++copy) {
                workspace.SetElementShape(copy % 2 == 0 ? ElementShape::kSquares
                                                        : ElementShape::kCircles);
                const CSetRenderer renderer(workspace);
                set.cellRects.clear();
                for (int e = 0; e < set.GetElementCount(); ++e) {
                    const int x = position(rng);
                    const int y = position(rng);
                    // Braces evaluate left to right, so width is drawn before height; each is 9 to
                    // 13, few enough sizes for keys to meet again.
                    set.cellRects.push_back({x, y, x + size(rng), y + size(rng)});
                    // As other views draw glyphs: in rectangles of any shape.
                    if (set.membershipCount[e] > 1) {
                        renderer.DrawElementGlyph(dc, set, {x, y, x + 3, y + 4}, e, copy % 4 < 2);
                    }
                }
                renderer.DrawSet(dc, set);
            }
        }

        std::map<std::pair<std::vector<std::uint32_t>, std::pair<int, int>>, std::size_t> first;
        int repeats = 0;
        for (std::size_t g = 0; g < dc.glyphs.size(); ++g) {
            const auto& [key, glyph] = dc.glyphs[g];
            // The size is part of the identity: one key at 9 by 10 and at 10 by 9 makes two
            // entries, which are never compared.
            const auto id = std::make_pair(key.Words(),
                                           std::make_pair(glyph.rect.Width(), glyph.rect.Height()));
            // An id already present keeps its first index, so every later glyph is held against
            // the same one.
            const auto [it, fresh] = first.emplace(id, g);
            if (!fresh) {
                ++repeats;
                EXPECT_TRUE(SameCalls(dc.glyphs[it->second].second.calls, glyph.calls))
                    << "glyph " << g << " at (" << glyph.rect.left << ", " << glyph.rect.top
                    << ") differs from glyph " << it->second;
            }
        }
        // Without a repeat the loop above would have compared nothing and passed.
        EXPECT_GT(repeats, 0);
    }
}

}  // namespace
