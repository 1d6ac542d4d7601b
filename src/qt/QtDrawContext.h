#pragma once

#include <QCache>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <deque>
#include <memory>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

#include "render/draw/DrawContext.h"

// The Qt colour of a drawing colour.
QColor ToQColor(COLORREF colour);

// A draw context over a QPainter that is active on a widget, a QImage or a QSvgGenerator.
// Shapes are drawn without anti-aliasing so that they land on the pixels the GDI rules
// give; text keeps the painter's text anti-aliasing. The painter's state is saved on
// construction and restored on destruction, so a caller's transform and clip stay as they
// were; a transform or clip set before construction applies to every call.
//
// Given a glyph cache, the context paints each glyph once into a tile and copies the tile
// wherever the same glyph comes again, in this paint or a later one. It copies only where
// the copy gives the very pixels painting would: on raster targets (images, widgets) under
// a whole-pixel translation at an integral device pixel ratio, composing normally. Other
// targets, such as an SVG export, get every glyph painted.
class CQtDrawContext : public CDrawContext {
public:
    // The tiles of glyphs painted so far, for the contexts that are given it. Its memory is
    // bounded; when a new tile does not fit, the least recently used tiles go. Keep one per
    // window (or per picture series) and hand it to each paint's context.
    struct TileKey {
        CGlyphKey glyph;
        int width = 0;
        int height = 0;
        int ratio = 1;
        friend bool operator==(const TileKey&, const TileKey&) = default;
        friend size_t qHash(const TileKey& key, size_t seed) noexcept {
            return qHashMulti(seed, key.glyph.Hash(), key.width, key.height, key.ratio);
        }
    };
    class GlyphCache {
    public:
        static constexpr qsizetype kDefaultMaxBytes = 32 * 1024 * 1024;
        explicit GlyphCache(qsizetype maxBytes = kDefaultMaxBytes) : tiles_(maxBytes) {}

        qsizetype TileCount() const { return tiles_.count(); }
        qsizetype Bytes() const { return tiles_.totalCost(); }
        qsizetype MaxBytes() const { return tiles_.maxCost(); }
        void Clear() { tiles_.clear(); }

    private:
        friend class CQtDrawContext;
        QCache<TileKey, QImage> tiles_;
    };

    // Glyph tiles shared by contexts that paint side by side on several threads: a tile once
    // made stays until the cache goes, so that every thread copies what any of them painted.
    // Up to maxBytes in all; glyphs beyond that are painted.
    class SharedGlyphCache {
    public:
        explicit SharedGlyphCache(qsizetype maxBytes) : maxBytes_(maxBytes) {}
        qsizetype TileCount() const;

    private:
        friend class CQtDrawContext;
        struct KeyHash {
            std::size_t operator()(const TileKey& key) const noexcept { return qHash(key, 0); }
        };
        const QImage* Find(const TileKey& key) const;
        // The tile kept for key: this one, or one another thread added first; nullptr when
        // the cache is full.
        const QImage* Add(const TileKey& key, QImage tile, qsizetype bytes);

        mutable std::shared_mutex mutex_;
        std::unordered_map<TileKey, std::unique_ptr<const QImage>, KeyHash> tiles_;
        qsizetype bytes_ = 0;
        qsizetype maxBytes_;
    };

    explicit CQtDrawContext(QPainter& painter, GlyphCache* glyphs = nullptr);
    CQtDrawContext(QPainter& painter, SharedGlyphCache& glyphs);
    ~CQtDrawContext() override;
    CQtDrawContext(const CQtDrawContext&) = delete;
    CQtDrawContext& operator=(const CQtDrawContext&) = delete;

    // Figures write every text in the face of kFigureFontFace: the default face and Arial
    // become Liberation Sans, so a figure does not depend on the machine's fonts.
    void SetFigureFonts(bool on) { figureFonts_ = on; }

    CRect GetClipBox() const override;
    void Rectangle(const CRect& rect, const CPen& pen, const CBrush& brush) override;
    void FillRect(const CRect& rect, const CBrush& brush) override;
    void Draw3dRect(const CRect& rect, COLORREF topLeft, COLORREF bottomRight) override;
    void InvertRect(const CRect& rect, InvertPattern pattern) override;
    void Ellipse(const CRect& bounds, const CPen& pen, const CBrush& brush) override;
    void Pie(const CRect& bounds, CPoint start, CPoint end, const CPen& pen,
             const CBrush& brush) override;
    void FillEllipse(const CRect& bounds, const CBrush& brush) override;
    void Line(CPoint from, CPoint to, const CPen& pen) override;
    void Polyline(const std::vector<CPoint>& points, const CPen& pen) override;
    void StrokePath(const CDrawPath& path, const CPen& pen) override;
    void FillPath(const CDrawPath& path, const CBrush& brush) override;
    void TextOut(int x, int y, const std::string& text, const CFont& font, COLORREF color,
                 CTextAlign align) override;
    void DrawText(const CRect& rect, const std::string& text, const CFont& font, COLORREF color,
                  HAlign align) override;
    CSize GetTextExtent(const std::string& text, const CFont& font) override;
    void DrawGlyph(const CRect& rect, const CGlyphKey& key, const GlyphPainter& paint) override;

private:
    struct ResolvedFont {
        CFont key;
        QFont font;
        QFontMetrics metrics;
    };

    const ResolvedFont& Resolve(const CFont& font);
    void Stroke(const QPainterPath& path, const CPen& pen);
    void Fill(const QPainterPath& path, const CBrush& brush);
    int TileRatio() const;
    static QImage PaintTile(const CRect& rect, int ratio, const GlyphPainter& paint);

    QPainter& painter_;
    GlyphCache* glyphs_;
    SharedGlyphCache* sharedGlyphs_ = nullptr;
    bool figureFonts_ = false;
    // A draw uses a handful of fonts; a short list beats hashing the face names; a deque keeps
    // references stable.
    std::deque<ResolvedFont> fonts_;
};
