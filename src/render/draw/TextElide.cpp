#include "render/draw/TextElide.h"

namespace {

constexpr const char* kEllipsis = "\xE2\x80\xA6";

// The longest prefix of text no longer than bytes that ends on a character boundary.
std::size_t CharacterBoundary(const std::string& text, std::size_t bytes) {
    while (bytes > 0 && bytes < text.size() &&
           (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) {
        --bytes;
    }
    return bytes;
}

// The shortest suffix of text no shorter than bytes that starts on a character boundary.
std::size_t CharacterBoundaryFromEnd(const std::string& text, std::size_t bytes) {
    std::size_t start = text.size() - bytes;
    while (start < text.size() && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
        ++start;
    }
    return text.size() - start;
}

// The largest count of kept bytes for which fits(kept) holds, given that fits(0) does
// and fits(total) does not: the widths grow with the bytes kept.
template <typename Fits>
std::size_t LongestFit(std::size_t total, Fits fits) {
    std::size_t fitting = 0;
    std::size_t tooLong = total;
    while (tooLong - fitting > 1) {
        const std::size_t mid = (fitting + tooLong) / 2;
        if (fits(mid)) {
            fitting = mid;
        } else {
            tooLong = mid;
        }
    }
    return fitting;
}

}  // namespace

std::string ElideMiddlePart(CDrawContext& dc, const std::string& head, const std::string& middle,
                            const std::string& tail, const CFont& font, int width) {
    const std::string whole = head + middle + tail;
    if (dc.GetTextExtent(whole, font).cx <= width) {
        return whole;
    }
    auto cut = [&](std::size_t bytes) {
        return head + middle.substr(0, CharacterBoundary(middle, bytes)) + kEllipsis + tail;
    };
    return cut(LongestFit(middle.size(), [&](std::size_t kept) {
        return dc.GetTextExtent(cut(kept), font).cx <= width;
    }));
}

std::string ElideInMiddle(CDrawContext& dc, const std::string& head, const std::string& middle,
                          const std::string& tail, const CFont& font, int width) {
    const std::string whole = head + middle + tail;
    if (dc.GetTextExtent(whole, font).cx <= width) {
        return whole;
    }
    // kept bytes of the middle: the first half from its start, the rest from its end.
    auto cut = [&](std::size_t kept) {
        const std::size_t front = CharacterBoundary(middle, (kept + 1) / 2);
        const std::size_t back = CharacterBoundaryFromEnd(middle, kept / 2);
        return head + middle.substr(0, front) + kEllipsis + middle.substr(middle.size() - back) +
               tail;
    };
    return cut(LongestFit(middle.size(), [&](std::size_t kept) {
        return dc.GetTextExtent(cut(kept), font).cx <= width;
    }));
}

std::string ShortCount(long long count) {
    if (count < 1000) {
        return std::to_string(count);
    }
    // Integer arithmetic throughout: the text must not follow the process locale.
    const char* const units[] = {"k", "M", "G"};
    long long scale = 1000;
    for (const char* unit : units) {
        const long long tenths = (count * 10 + scale / 2) / scale;
        if (tenths < 100) {
            std::string text = std::to_string(tenths / 10);
            if (tenths % 10 != 0) {
                text += '.';
                text += std::to_string(tenths % 10);
            }
            return text + unit;
        }
        const long long rounded = (count + scale / 2) / scale;
        if (rounded < 1000) {
            return std::to_string(rounded) + unit;
        }
        scale *= 1000;
    }
    return std::to_string((count + scale / 2000) / (scale / 1000)) + "G";
}
