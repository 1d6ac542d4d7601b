#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <deque>
#include <vector>

#include "draw/DrawContext.h"

// A draw context over a QPainter that is active on a widget, a QImage or a QSvgGenerator.
// Shapes are drawn without anti-aliasing so that they land on the pixels the GDI rules
// give; text keeps the painter's text anti-aliasing. The painter's state is saved on
// construction and restored on destruction, so a caller's transform and clip stay as they
// were; a transform or clip set before construction applies to every call.
class CQtDrawContext : public CDrawContext {
public:
    explicit CQtDrawContext(QPainter& painter);
    ~CQtDrawContext() override;
    CQtDrawContext(const CQtDrawContext&) = delete;
    CQtDrawContext& operator=(const CQtDrawContext&) = delete;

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

private:
    struct ResolvedFont {
        CFont key;
        QFont font;
        QFontMetrics metrics;
    };

    const ResolvedFont& Resolve(const CFont& font);
    void Stroke(const QPainterPath& path, const CPen& pen);
    void Fill(const QPainterPath& path, const CBrush& brush);

    QPainter& painter_;
    // A draw uses a handful of fonts; a short list beats hashing the face names; a deque keeps
    // references stable.
    std::deque<ResolvedFont> fonts_;
};
