#pragma once

#include <string>

#include "render/draw/DrawContext.h"

// head + middle + tail when it fits width in the font; otherwise middle is cut at the end
// (on a character boundary of its UTF-8) and marked with "…" until the whole fits, or
// until nothing of it is left.
std::string ElideMiddlePart(CDrawContext& dc, const std::string& head, const std::string& middle,
                            const std::string& tail, const CFont& font, int width);

// head + middle + tail when it fits; otherwise middle keeps its start and its end and loses
// the characters between them, marked with "…", so that names sharing a long prefix
// ("NEGATIVE_REGULATION_OF_…") still differ. Cuts fall on character boundaries of the
// UTF-8; with nothing of middle left, the result is head + "…" + tail.
std::string ElideInMiddle(CDrawContext& dc, const std::string& head, const std::string& middle,
                          const std::string& tail, const CFont& font, int width);

// A count in at most four characters: 999 as it is, then 1.2k, 20k, 999k, 1.2M, 20M.
std::string ShortCount(long long count);
