#include "qt/QtDrawContext.h"

#include "qt/FigureWriter.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QString>
#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <numbers>

QColor ToQColor(COLORREF colour) {
    return {RedOf(colour), GreenOf(colour), BlueOf(colour)};
}

namespace {

QString ToQString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Qt paints a one-pixel outline of QRect(x, y, w, h) on columns x to x + w, so the GDI
// rectangle (left, right excluded) becomes a QRect one pixel narrower and lower. Outlined
// ellipses and pies are filled on the same figure, so the fill stays inside the outline.
QRectF OutlineRect(const CRect& r) {
    return QRectF(r.left, r.top, r.Width() - 1, r.Height() - 1);
}

QRectF AreaRect(const CRect& r) {
    return QRectF(r.left, r.top, r.Width(), r.Height());
}

// Curves are stroked through pixel centres: a figure through x = left + 0.5 and
// x = right - 0.5 outlines the pixels left and right - 1.
QRectF CurveOutlineRect(const CRect& r) {
    return QRectF(r.left + 0.5, r.top + 0.5, r.Width() - 1, r.Height() - 1);
}

QPen ToQPen(const CPen& pen) {
    if (pen.style == PenStyle::Null) {
        return Qt::NoPen;
    }
    QPen result(ToQColor(pen.color), std::max(pen.width, 1), Qt::SolidLine, Qt::FlatCap,
                Qt::MiterJoin);
    // Dash patterns are in pen widths, so a 2-pixel outline keeps the look of a 1-pixel one.
    if (pen.style == PenStyle::Dotted) {
        result.setDashPattern({1.0, 1.0});
    } else if (pen.style == PenStyle::Dashed) {
        result.setDashPattern({4.0, 2.0});
    }
    return result;
}

QBrush ToQBrush(const CBrush& brush) {
    const QColor color = ToQColor(brush.color);
    switch (brush.style) {
        case BrushStyle::Solid:
            return QBrush(color);
        case BrushStyle::HatchRising:
            return QBrush(color, Qt::BDiagPattern);
        case BrushStyle::HatchFalling:
            return QBrush(color, Qt::FDiagPattern);
        case BrushStyle::HatchVertical:
            return QBrush(color, Qt::VerPattern);
        case BrushStyle::Hollow:
            break;
    }
    return Qt::NoBrush;
}

// The angle in degrees, counter-clockwise from 3 o'clock, of the radial from the centre of
// rect through p (screen y grows downward).
double RadialAngle(const QRectF& rect, CPoint p) {
    const QPointF c = rect.center();
    return std::atan2(c.y() - p.y, p.x - c.x()) * 180.0 / std::numbers::pi;
}

// The counter-clockwise sweep from the radial through start to the one through end; equal
// radials give the whole turn, as GDI draws them.
double CounterClockwiseSweep(double startDeg, double endDeg) {
    double sweep = std::fmod(endDeg - startDeg, 360.0);
    if (sweep <= 0.0) {
        sweep += 360.0;
    }
    return sweep;
}

// Rounds to the rasteriser's own 1/64-pixel grid. A radial that should lie on a pixel edge
// comes out a rounding error to either side of it, and which side can change when the
// figure is shifted by whole pixels; on the grid, shifts are exact and a wedge covers the
// same pixels wherever it is drawn (the glyph tiles rely on it).
QPointF SnapToSubpixel(QPointF p) {
    return {std::round(p.x() * 64.0) / 64.0, std::round(p.y() * 64.0) / 64.0};
}

// A wedge as a polygon: the centre, then points along the arc no more than about two
// pixels apart. Glyphs draw thousands of small wedges per repaint; a polygon fills and
// outlines in one pass, where a path of Bezier arcs is flattened again on every call.
QPolygonF PiePolygon(const QRectF& rect, CPoint start, CPoint end) {
    const double a0 = RadialAngle(rect, start) * std::numbers::pi / 180.0;
    const double sweep = CounterClockwiseSweep(RadialAngle(rect, start), RadialAngle(rect, end)) *
                         std::numbers::pi / 180.0;
    const double rx = rect.width() / 2.0;
    const double ry = rect.height() / 2.0;
    const QPointF c = rect.center();
    const int steps = std::max(1, static_cast<int>(std::ceil(sweep * std::max(rx, ry) / 2.0)));
    QPolygonF polygon;
    polygon.reserve(steps + 2);
    polygon << c;
    for (int s = 0; s <= steps; ++s) {
        const double a = a0 + sweep * s / steps;
        polygon << SnapToSubpixel(QPointF(c.x() + rx * std::cos(a), c.y() - ry * std::sin(a)));
    }
    return polygon;
}

QPainterPath ToQPath(const CDrawPath& path) {
    QPainterPath result;
    result.setFillRule(Qt::OddEvenFill);
    for (const CDrawPath::Step& step : path.Steps()) {
        switch (step.kind) {
            case CDrawPath::Kind::MoveTo:
                result.moveTo(step.point.x, step.point.y);
                break;
            case CDrawPath::Kind::LineTo:
                result.lineTo(step.point.x, step.point.y);
                break;
            case CDrawPath::Kind::ArcTo: {
                const QRectF rect = AreaRect(step.bounds);
                const double a0 = RadialAngle(rect, step.point);
                result.arcTo(rect, a0, CounterClockwiseSweep(a0, RadialAngle(rect, step.end)));
                break;
            }
            case CDrawPath::Kind::Close:
                result.closeSubpath();
                break;
        }
    }
    return result;
}

int QtAlignment(HAlign align) {
    switch (align) {
        case HAlign::Center:
            return Qt::AlignHCenter;
        case HAlign::Right:
            return Qt::AlignRight;
        case HAlign::Left:
            break;
    }
    return Qt::AlignLeft;
}

}  // namespace

CQtDrawContext::CQtDrawContext(QPainter& painter, GlyphCache* glyphs)
    : painter_(painter), glyphs_(glyphs) {
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setBackgroundMode(Qt::TransparentMode);
    painter_.setBrushOrigin(0, 0);
}

CQtDrawContext::CQtDrawContext(QPainter& painter, SharedGlyphCache& glyphs)
    : CQtDrawContext(painter) {
    sharedGlyphs_ = &glyphs;
}

qsizetype CQtDrawContext::SharedGlyphCache::TileCount() const {
    const std::shared_lock lock(mutex_);
    return static_cast<qsizetype>(tiles_.size());
}

const QImage* CQtDrawContext::SharedGlyphCache::Find(const TileKey& key) const {
    const std::shared_lock lock(mutex_);
    const auto found = tiles_.find(key);
    return found == tiles_.end() ? nullptr : found->second.get();
}

const QImage* CQtDrawContext::SharedGlyphCache::Add(const TileKey& key, QImage tile,
                                                    qsizetype bytes) {
    const std::unique_lock lock(mutex_);
    const auto found = tiles_.find(key);
    if (found != tiles_.end()) {
        return found->second.get();
    }
    if (bytes_ + bytes > maxBytes_) {
        return nullptr;
    }
    bytes_ += bytes;
    return tiles_.emplace(key, std::make_unique<const QImage>(std::move(tile))).first->second.get();
}

CQtDrawContext::~CQtDrawContext() {
    painter_.restore();
}

CRect CQtDrawContext::GetClipBox() const {
    QRect box;
    if (painter_.hasClipping()) {
        box = painter_.clipBoundingRect().toAlignedRect();
    } else if (const QPaintDevice* device = painter_.device()) {
        const QRect deviceRect(0, 0, device->width(), device->height());
        box = painter_.transform().inverted().mapRect(deviceRect);
    }
    return {box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
}

void CQtDrawContext::Stroke(const QPainterPath& path, const CPen& pen) {
    if (pen.style == PenStyle::Null) {
        return;
    }
    // drawPath lets the raster engine take its fast one-pixel stroker; strokePath would
    // build and fill an outline for every figure.
    painter_.setPen(ToQPen(pen));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPath(path);
}

void CQtDrawContext::Fill(const QPainterPath& path, const CBrush& brush) {
    if (brush.style == BrushStyle::Hollow) {
        return;
    }
    painter_.fillPath(path, ToQBrush(brush));
}

void CQtDrawContext::Rectangle(const CRect& rect, const CPen& pen, const CBrush& brush) {
    if (rect.IsEmpty()) {
        return;
    }
    FillRect(rect, brush);
    // A one-pixel outline in the fill's own colour lies on pixels the fill has painted.
    const bool outlineInFill = pen.style == PenStyle::Solid && pen.width <= 1 &&
                               brush.style == BrushStyle::Solid && brush.color == pen.color;
    if (pen.style == PenStyle::Null || outlineInFill) {
        return;
    }
    if (rect.Width() == 1 || rect.Height() == 1) {
        painter_.fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()),
                          ToQColor(pen.color));
        return;
    }
    painter_.setPen(ToQPen(pen));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(OutlineRect(rect));
}

void CQtDrawContext::FillRect(const CRect& rect, const CBrush& brush) {
    if (rect.IsEmpty() || brush.style == BrushStyle::Hollow) {
        return;
    }
    const QRect area(rect.left, rect.top, rect.Width(), rect.Height());
    // Frames and bands are thousands of solid fills; a colour takes the engine's fast path,
    // where a brush is built and selected for each.
    if (brush.style == BrushStyle::Solid) {
        painter_.fillRect(area, ToQColor(brush.color));
        return;
    }
    painter_.fillRect(area, ToQBrush(brush));
}

void CQtDrawContext::Draw3dRect(const CRect& r, COLORREF topLeft, COLORREF bottomRight) {
    FillSolidRect({r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    FillSolidRect({r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    FillSolidRect({r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    FillSolidRect({r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
}

void CQtDrawContext::InvertRect(const CRect& rect, InvertPattern pattern) {
    if (rect.IsEmpty()) {
        return;
    }
    // Raster operations exist only on raster targets; an SVG export has no tracking frames.
    if (!painter_.paintEngine()->hasFeature(QPaintEngine::RasterOpModes)) {
        return;
    }
    painter_.save();
    painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const Qt::BrushStyle style =
        pattern == InvertPattern::Halftone ? Qt::Dense4Pattern : Qt::SolidPattern;
    painter_.fillRect(AreaRect(rect), QBrush(Qt::white, style));
    painter_.restore();
}

void CQtDrawContext::Ellipse(const CRect& bounds, const CPen& pen, const CBrush& brush) {
    if (bounds.IsEmpty()) {
        return;
    }
    QPainterPath outline;
    outline.addEllipse(CurveOutlineRect(bounds));
    if (pen.style == PenStyle::Null) {
        FillEllipse(bounds, brush);
        return;
    }
    Fill(outline, brush);
    Stroke(outline, pen);
}

void CQtDrawContext::Pie(const CRect& bounds, CPoint start, CPoint end, const CPen& pen,
                         const CBrush& brush) {
    if (bounds.IsEmpty()) {
        return;
    }
    const bool outlined = pen.style != PenStyle::Null;
    painter_.setPen(ToQPen(pen));
    painter_.setBrush(ToQBrush(brush));
    painter_.drawPolygon(
        PiePolygon(outlined ? CurveOutlineRect(bounds) : AreaRect(bounds), start, end));
}

void CQtDrawContext::FillEllipse(const CRect& bounds, const CBrush& brush) {
    if (bounds.IsEmpty()) {
        return;
    }
    QPainterPath area;
    area.addEllipse(AreaRect(bounds));
    Fill(area, brush);
}

void CQtDrawContext::Line(CPoint from, CPoint to, const CPen& pen) {
    Polyline({from, to}, pen);
}

// Flat caps leave out a one-pixel line's last point, as GDI's line drawing does.
void CQtDrawContext::Polyline(const std::vector<CPoint>& points, const CPen& pen) {
    if (points.size() < 2 || pen.style == PenStyle::Null) {
        return;
    }
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const CPoint& p : points) {
        polygon << QPoint(p.x, p.y);
    }
    painter_.setPen(ToQPen(pen));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPolyline(polygon);
}

void CQtDrawContext::StrokePath(const CDrawPath& path, const CPen& pen) {
    Stroke(ToQPath(path).translated(0.5, 0.5), pen);
}

void CQtDrawContext::FillPath(const CDrawPath& path, const CBrush& brush) {
    Fill(ToQPath(path), brush);
}

const CQtDrawContext::ResolvedFont& CQtDrawContext::Resolve(const CFont& font) {
    for (const ResolvedFont& known : fonts_) {
        if (known.key == font) {
            return known;
        }
    }
    QFont qfont;
    if (figureFonts_ && (font.face.empty() || font.face == "Arial")) {
        qfont.setFamily(kFigureFontFace);
    } else if (!font.face.empty()) {
        qfont.setFamily(ToQString(font.face));
    }
    if (font.pixelHeight > 0) {
        qfont.setPixelSize(font.pixelHeight);
    }
    qfont.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight, 1, 1000)));
    fonts_.push_back({font, qfont, QFontMetrics(qfont, painter_.device())});
    return fonts_.back();
}

void CQtDrawContext::TextOut(int x, int y, const std::string& text, const CFont& font,
                             COLORREF color, CTextAlign align) {
    const ResolvedFont& resolved = Resolve(font);
    const QString qtext = ToQString(text);
    const int width = resolved.metrics.horizontalAdvance(qtext);
    int dx = 0;
    if (align.horizontal == HAlign::Center) {
        dx = -width / 2;
    } else if (align.horizontal == HAlign::Right) {
        dx = -width;
    }
    int dy = 0;  // from the reference point down to the baseline
    if (align.vertical == VAlign::Top) {
        dy = resolved.metrics.ascent();
    } else if (align.vertical == VAlign::Bottom) {
        dy = -resolved.metrics.descent();
    }
    painter_.save();
    painter_.translate(x, y);
    if (font.escapement != 0) {
        painter_.rotate(-font.escapement / 10.0);
    }
    painter_.setFont(resolved.font);
    painter_.setPen(ToQColor(color));
    painter_.drawText(QPoint(dx, dy), qtext);
    painter_.restore();
}

void CQtDrawContext::DrawText(const CRect& rect, const std::string& text, const CFont& font,
                              COLORREF color, HAlign align) {
    if (rect.IsEmpty()) {
        return;
    }
    const ResolvedFont& resolved = Resolve(font);
    const QRect area(rect.left, rect.top, rect.Width(), rect.Height());
    painter_.save();
    painter_.setClipRect(area, Qt::IntersectClip);
    painter_.setFont(resolved.font);
    painter_.setPen(ToQColor(color));
    painter_.drawText(area, QtAlignment(align) | Qt::AlignTop | Qt::TextSingleLine,
                      ToQString(text));
    painter_.restore();
}

CSize CQtDrawContext::GetTextExtent(const std::string& text, const CFont& font) {
    const ResolvedFont& resolved = Resolve(font);
    return {resolved.metrics.horizontalAdvance(ToQString(text)), resolved.metrics.height()};
}

// The device pixel ratio at which a tile copied here lands on whole device pixels without
// scaling and blends like direct painting; 0 where glyphs must be painted.
int CQtDrawContext::TileRatio() const {
    const QPaintEngine* engine = painter_.paintEngine();
    if ((glyphs_ == nullptr && sharedGlyphs_ == nullptr) || engine == nullptr ||
        engine->type() != QPaintEngine::Raster ||
        painter_.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter_.opacity() != 1.0) {
        return 0;
    }
    const qreal ratio = painter_.device()->devicePixelRatio();
    const QTransform t = painter_.deviceTransform();
    const auto whole = [](qreal v) { return v == std::round(v); };
    if (!whole(ratio) || ratio < 1.0 || t.type() > QTransform::TxScale || t.m11() != ratio ||
        t.m22() != ratio || !whole(t.dx()) || !whole(t.dy())) {
        return 0;
    }
    return static_cast<int>(ratio);
}

// A tile holds the glyph's rectangle and a pixel around it, where the rasteriser may put a
// tiny figure's outline.
constexpr int kTileMargin = 1;

QImage CQtDrawContext::PaintTile(const CRect& rect, int ratio, const GlyphPainter& paint) {
    QImage tile((rect.Width() + 2 * kTileMargin) * ratio, (rect.Height() + 2 * kTileMargin) * ratio,
                QImage::Format_ARGB32_Premultiplied);
    tile.setDevicePixelRatio(ratio);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.translate(kTileMargin - rect.left, kTileMargin - rect.top);
    CQtDrawContext dc(painter);
    paint(dc);
    return tile;
}

void CQtDrawContext::DrawGlyph(const CRect& rect, const CGlyphKey& key, const GlyphPainter& paint) {
    const int ratio = rect.IsEmpty() ? 0 : TileRatio();
    const qsizetype bytes = qsizetype{4} * (rect.Width() + 2 * kTileMargin) *
                            (rect.Height() + 2 * kTileMargin) * ratio * ratio;
    const TileKey tileKey{key, rect.Width(), rect.Height(), ratio};
    if (ratio != 0 && sharedGlyphs_ != nullptr) {
        const QImage* tile = sharedGlyphs_->Find(tileKey);
        if (tile == nullptr) {
            tile = sharedGlyphs_->Add(tileKey, PaintTile(rect, ratio, paint), bytes);
        }
        if (tile == nullptr) {
            paint(*this);
        } else {
            painter_.drawImage(QPoint(rect.left - kTileMargin, rect.top - kTileMargin), *tile);
        }
        return;
    }
    if (ratio == 0 || bytes > glyphs_->MaxBytes()) {
        paint(*this);
        return;
    }
    const QImage* tile = glyphs_->tiles_.object(tileKey);
    if (tile == nullptr) {
        auto painted = std::make_unique<QImage>(PaintTile(rect, ratio, paint));
        tile = painted.get();
        glyphs_->tiles_.insert(tileKey, painted.release(), bytes);
    }
    painter_.drawImage(QPoint(rect.left - kTileMargin, rect.top - kTileMargin), *tile);
}
