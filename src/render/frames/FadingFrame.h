#pragma once

#include "render/draw/DrawContext.h"

// Draws n one-pixel rings inside rect, the outermost 1 pixel inside it: ring i (1 to n) in
// the colour moved toward white by i / n, so the frame fades from the colour to white.
void DrawFadingFrame(CDrawContext& dc, const CRect& rect, int n, COLORREF color);
