/*
 * Lets drawing code run for its text sizes alone: the paint calls do nothing, while text extents
 * come from the wrapped context, so they match what that context reports.
 */
#pragma once

#include "render/draw/DrawContext.h"

// Measures texts as another context does and draws nothing: a renderer's measuring pass.
class CMeasuringDrawContext : public CDrawContext {
public:
    // The target is kept by reference and must outlive this context.
    explicit CMeasuringDrawContext(CDrawContext& target) : target_(target) {}

    // An empty box: code that skips whatever lies outside the clip box may skip its measuring too.
    CRect GetClipBox() const override { return {}; }
    void Rectangle(const CRect&, const CPen&, const CBrush&) override {}
    void FillRect(const CRect&, const CBrush&) override {}
    void Draw3dRect(const CRect&, COLORREF, COLORREF) override {}
    void InvertRect(const CRect&, InvertPattern) override {}
    void Ellipse(const CRect&, const CPen&, const CBrush&) override {}
    void Pie(const CRect&, CPoint, CPoint, const CPen&, const CBrush&) override {}
    void FillEllipse(const CRect&, const CBrush&) override {}
    void Line(CPoint, CPoint, const CPen&) override {}
    void Polyline(const std::vector<CPoint>&, const CPen&) override {}
    void StrokePath(const CDrawPath&, const CPen&) override {}
    void FillPath(const CDrawPath&, const CBrush&) override {}
    void TextOut(int, int, const std::string&, const CFont&, COLORREF, CTextAlign) override {}
    void DrawText(const CRect&, const std::string&, const CFont&, COLORREF, HAlign) override {}
    CSize GetTextExtent(const std::string& text, const CFont& font) override {
        return target_.GetTextExtent(text, font);
    }
    // The base version would run the painter on this context; the empty override saves that work,
    // and texts measured inside a glyph's painter are not measured here.
    void DrawGlyph(const CRect&, const CGlyphKey&, const GlyphPainter&) override {}

private:
    CDrawContext& target_;
};
