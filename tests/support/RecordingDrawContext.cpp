/*
 * Turns each drawing or measuring call into a Call appended to one list, which tests later read
 * whole or filtered. Each override obtains a new entry from Record and copies its arguments into
 * it, so the list keeps the order of the calls and nothing is rendered. Measuring also returns a
 * size, computed from the metrics held by the object rather than from a real font.
 */
#include "support/RecordingDrawContext.h"

#include <algorithm>
#include <iterator>

// Starts from a default Call, so fields that a kind does not set keep their defaults and never
// carry over from the call before. The reference points into calls_ and holds only until the next
// Record or Clear, since growth may move the entries; callers fill it at once and do not keep it.
CRecordingDrawContext::Call& CRecordingDrawContext::Record(Kind kind) {
    calls_.push_back(Call{});
    calls_.back().kind = kind;
    return calls_.back();
}

void CRecordingDrawContext::Rectangle(const CRect& rect, const CPen& pen, const CBrush& brush) {
    Call& call = Record(Kind::Rectangle);
    call.rect = rect;
    call.pen = pen;
    call.brush = brush;
}

void CRecordingDrawContext::FillRect(const CRect& rect, const CBrush& brush) {
    Call& call = Record(Kind::FillRect);
    call.rect = rect;
    call.brush = brush;
    // The brush's colour is stored a second time here, so a test can compare color directly. The
    // other calls that take a brush leave color at 0, and their colour has to be read from brush.
    call.color = brush.color;
}

void CRecordingDrawContext::Draw3dRect(const CRect& rect, COLORREF topLeft, COLORREF bottomRight) {
    Call& call = Record(Kind::Draw3dRect);
    call.rect = rect;
    // The top-left edge colour shares the field that text and solid fills use.
    call.color = topLeft;
    call.color2 = bottomRight;
}

void CRecordingDrawContext::InvertRect(const CRect& rect, InvertPattern pattern) {
    Call& call = Record(Kind::InvertRect);
    call.rect = rect;
    call.pattern = pattern;
}

void CRecordingDrawContext::Ellipse(const CRect& bounds, const CPen& pen, const CBrush& brush) {
    Call& call = Record(Kind::Ellipse);
    call.rect = bounds;
    call.pen = pen;
    call.brush = brush;
}

void CRecordingDrawContext::Pie(const CRect& bounds, CPoint start, CPoint end, const CPen& pen,
                                const CBrush& brush) {
    Call& call = Record(Kind::Pie);
    call.rect = bounds;
    call.from = start;
    call.to = end;
    call.pen = pen;
    call.brush = brush;
}

void CRecordingDrawContext::FillEllipse(const CRect& bounds, const CBrush& brush) {
    Call& call = Record(Kind::FillEllipse);
    call.rect = bounds;
    call.brush = brush;
}

void CRecordingDrawContext::Line(CPoint from, CPoint to, const CPen& pen) {
    Call& call = Record(Kind::Line);
    call.from = from;
    call.to = to;
    call.pen = pen;
}

void CRecordingDrawContext::Polyline(const std::vector<CPoint>& points, const CPen& pen) {
    Call& call = Record(Kind::Polyline);
    call.points = points;
    call.pen = pen;
}

void CRecordingDrawContext::StrokePath(const CDrawPath& path, const CPen& pen) {
    Call& call = Record(Kind::StrokePath);
    call.path = path;
    call.pen = pen;
}

void CRecordingDrawContext::FillPath(const CDrawPath& path, const CBrush& brush) {
    Call& call = Record(Kind::FillPath);
    call.path = path;
    call.brush = brush;
}

void CRecordingDrawContext::TextOut(int x, int y, const std::string& text, const CFont& font,
                                    COLORREF color, CTextAlign align) {
    Call& call = Record(Kind::TextOut);
    // Only the reference point is known here, so rect keeps its default; DrawText does the reverse
    // and fills rect but not from. The alignments differ in type too, and go to align here and to
    // hAlign there.
    call.from = {x, y};
    call.text = text;
    call.font = font;
    call.color = color;
    call.align = align;
}

void CRecordingDrawContext::DrawText(const CRect& rect, const std::string& text, const CFont& font,
                                     COLORREF color, HAlign align) {
    Call& call = Record(Kind::DrawText);
    call.rect = rect;
    call.text = text;
    call.font = font;
    call.color = color;
    call.hAlign = align;
}

CSize CRecordingDrawContext::GetTextExtent(const std::string& text, const CFont& font) {
    Call& call = Record(Kind::GetTextExtent);
    call.text = text;
    call.font = font;
    // Adding 3 before dividing by 4 rounds up for positive heights: 13 gives 68 / 4 = 17 for an
    // exact 16.25, while 12 gives 63 / 4 = 15, which is exact.
    const int line = linesByFont_ ? (font.pixelHeight * 5 + 3) / 4 : lineHeight_;
    // The width counts bytes, not characters: a two-byte UTF-8 letter is 14 wide at the default 7.
    // Empty text has width 0 but still a full line's height.
    return {charWidth_ * static_cast<int>(text.size()), line};
}

// Returns copies, so the result outlives Clear and later recording; it is empty when no call of
// that kind was made.
std::vector<CRecordingDrawContext::Call> CRecordingDrawContext::CallsOf(Kind kind) const {
    std::vector<Call> result;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(result),
                 [kind](const Call& call) { return call.kind == kind; });
    return result;
}

std::vector<CRecordingDrawContext::Call> CRecordingDrawContext::DrawingCalls() const {
    std::vector<Call> result;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(result),
                 [](const Call& call) { return call.kind != Kind::GetTextExtent; });
    return result;
}
