#pragma once

#include <string>
#include <vector>

#include "render/draw/DrawContext.h"

// A draw context that draws nothing and records every call with its arguments, so that a
// test can assert the exact shapes, colours and texts a renderer produces. Text extents
// come from fixed metrics: charWidth pixels per byte of text and one lineHeight.
class CRecordingDrawContext : public CDrawContext {
public:
    enum class Kind {
        Rectangle,
        FillRect,
        Draw3dRect,
        InvertRect,
        Ellipse,
        Pie,
        FillEllipse,
        Line,
        Polyline,
        StrokePath,
        FillPath,
        TextOut,
        DrawText,
        GetTextExtent,
    };

    // One call; only the fields its kind uses are filled.
    struct Call {
        Kind kind = Kind::Rectangle;
        CRect rect;   // shapes, fills, DrawText
        CPoint from;  // Pie start radial, Line start, TextOut reference point
        CPoint to;    // Pie end radial, Line end
        std::vector<CPoint> points;
        CDrawPath path;
        CPen pen;
        CBrush brush;
        COLORREF color = 0;   // FillRect colour of a solid brush, text colour
        COLORREF color2 = 0;  // Draw3dRect bottom-right colour
        InvertPattern pattern = InvertPattern::Full;
        std::string text;
        CFont font;
        CTextAlign align;
        HAlign hAlign = HAlign::Left;
    };

    explicit CRecordingDrawContext(CRect clip = {0, 0, 10000, 10000}, int charWidth = 7,
                                   int lineHeight = 16)
        : clip_(clip), charWidth_(charWidth), lineHeight_(lineHeight) {}

    // From now on a line of text is as high as a face whose full line (ascent and descent)
    // is 5/4 of its pixel height, rounded up, instead of the one fixed lineHeight.
    void MeasureLinesByFont() { linesByFont_ = true; }

    CRect GetClipBox() const override { return clip_; }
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

    const std::vector<Call>& Calls() const { return calls_; }
    // The recorded calls of one kind, in drawing order.
    std::vector<Call> CallsOf(Kind kind) const;
    // Every call except the text measurements, which do not change the picture.
    std::vector<Call> DrawingCalls() const;
    void Clear() { calls_.clear(); }

private:
    Call& Record(Kind kind);

    CRect clip_;
    int charWidth_;
    int lineHeight_;
    bool linesByFont_ = false;
    std::vector<Call> calls_;
};
