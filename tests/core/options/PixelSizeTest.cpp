/*
 * Runs ParsePixelSize over a table of texts and compares each result with the expected size, or
 * with no value where the text must be refused.
 */
#include "core/options/PixelSize.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

// The one reading of --size that the window and tavrin-cli share.
TEST(PixelSize, ReadsWidthByHeightWithinTheBounds) {
    struct Case {
        const char* text;
        std::optional<CPixelSize> size;
    };
    // Each side may be 1 to 16384, so 0 and 16385 fail. Signs, spaces, a capital X, a missing side
    // or trailing text also refuse the whole input.
    const Case cases[] = {
        {"1200x800", CPixelSize{1200, 800}},
        {"1x1", CPixelSize{1, 1}},
        {"16384x16384", CPixelSize{16384, 16384}},
        {"0x0", std::nullopt},
        {"0x600", std::nullopt},
        {"800x0", std::nullopt},
        {"16385x10", std::nullopt},
        {"-5x10", std::nullopt},
        {"+5x10", std::nullopt},
        {"5 x10", std::nullopt},
        {"5x10x2", std::nullopt},
        {"x10", std::nullopt},
        {"10x", std::nullopt},
        {"10X10", std::nullopt},
        {"99999999999x1", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParsePixelSize(c.text), c.size) << c.text;
    }
}
