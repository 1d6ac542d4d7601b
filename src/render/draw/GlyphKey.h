#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

// A tag from four characters, e.g. GlyphTag("PIES").
constexpr std::uint32_t GlyphTag(const char (&code)[5]) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[3])) << 24;
}

// What a glyph looks like apart from its size: two glyphs with equal keys, drawn into
// rectangles of equal size, give the same pixels. A renderer adds every value its picture
// depends on (shape, pens, colours, where a figure sits in its rectangle), starting with a
// tag of its own, a four-character code, so that keys of different kinds of glyph never
// meet.
class CGlyphKey {
public:
    CGlyphKey() = default;
    CGlyphKey(std::initializer_list<std::uint32_t> words) : words_(words) {}

    CGlyphKey& Add(std::uint32_t word) {
        words_.push_back(word);
        return *this;
    }
    void Reserve(std::size_t words) { words_.reserve(words); }

    const std::vector<std::uint32_t>& Words() const { return words_; }

    // FNV-1a over the words: keys are short, and colours differ in few bits.
    std::size_t Hash() const {
        std::uint64_t h = 0xCBF29CE484222325ull;
        for (const std::uint32_t w : words_) {
            h = (h ^ w) * 0x100000001B3ull;
        }
        return static_cast<std::size_t>(h ^ (h >> 32));
    }

    friend bool operator==(const CGlyphKey&, const CGlyphKey&) = default;

private:
    std::vector<std::uint32_t> words_;
};
