/*
 * Checks the fixed mask of 128 bits that records which sets hold an element. Single bits are set,
 * tested and reset on both sides of the word boundaries, and positions past the end must throw.
 * The counts are then compared with a plain loop over the bits, first for single words and then
 * for whole masks built from them.
 */
#include "core/model/MembershipBits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

TEST(MembershipBits, SetTestCountAndCompare) {
    MembershipBits bits;
    EXPECT_TRUE(bits.None());
    // 31 and 32, and 63 and 64, lie on either side of a word boundary; 127 is the last valid
    // position.
    for (int k : {0, 31, 32, 63, 64, 127}) {
        bits.Set(static_cast<std::size_t>(k));
    }
    EXPECT_EQ(bits.Count(), 6);
    EXPECT_TRUE(bits.Test(63));
    EXPECT_TRUE(bits.Test(64));
    EXPECT_FALSE(bits.Test(65));
    bits.Reset(63);
    EXPECT_FALSE(bits.Test(63));

    MembershipBits other;
    other.Set(0);
    other.Set(64);
    other.Set(100);
    // After the reset, bits holds 0, 31, 32, 64 and 127, so it shares only 0 and 64 with other.
    EXPECT_EQ(bits.CountCommon(other), 2);
    MembershipBits both = bits & other;
    EXPECT_EQ(both.Count(), 2);
    EXPECT_NE(both, bits);
    bits &= other;
    EXPECT_EQ(both, bits);
    bits.ClearAll();
    EXPECT_TRUE(bits.None());
}

TEST(MembershipBits, PositionsFrom128AreOutOfRange) {
    MembershipBits bits;
    // The cast of -1 gives the largest std::size_t, so a range check that adds to the position
    // could wrap round and miss it.
    for (std::size_t k : {std::size_t{128}, std::size_t{129}, static_cast<std::size_t>(-1)}) {
        try {
            bits.Set(k);
            FAIL() << "no error for position " << k;
        } catch (const std::out_of_range& error) {
            EXPECT_EQ(std::string(error.what()), "invalid bitset<N> position");
        }
        EXPECT_THROW(bits.Test(k), std::out_of_range);
        EXPECT_THROW(bits.Reset(k), std::out_of_range);
    }
    // The rejected calls must leave the mask untouched.
    EXPECT_TRUE(bits.None());
}

namespace {

int CountBitByBit(std::uint64_t word) {
    int count = 0;
    for (int b = 0; b < 64; ++b) {
        count += static_cast<int>((word >> b) & 1u);
    }
    return count;
}

}  // namespace

// The count without the processor's instruction, and the masks' counts built on it.
TEST(MembershipBits, CountsEqualABitByBitCount) {
    std::vector<std::uint64_t> words = {0,
                                        1,
                                        ~std::uint64_t{0},
                                        std::uint64_t{1} << 63,
                                        0x5555555555555555ull,
                                        0xAAAAAAAAAAAAAAAAull,
                                        0x8000000000000001ull,
                                        0x00FF00FF00FF00FFull};
    std::mt19937_64 random(5);
    for (int i = 0; i < 2000; ++i) {
        // Combining two draws leaves about a quarter of the bits set, so these words are sparser
        // than plain random ones.
        words.push_back(random() & random());
    }
    for (std::uint64_t word : words) {
        EXPECT_EQ(PopCount(word), CountBitByBit(word)) << std::hex << word;
    }
    // Four words make one pair of masks: the first two are the low and high half of a, the next
    // two those of b. In the first group a holds only bit 64 and b holds 0 to 63 and 127, so a
    // counts 1 and they share none.
    for (std::size_t i = 0; i + 3 < words.size(); i += 4) {
        MembershipBits a;
        MembershipBits b;
        for (int k = 0; k < 64; ++k) {
            if ((words[i] >> k) & 1u)
                a.Set(static_cast<std::size_t>(k));
            if ((words[i + 1] >> k) & 1u)
                a.Set(static_cast<std::size_t>(64 + k));
            if ((words[i + 2] >> k) & 1u)
                b.Set(static_cast<std::size_t>(k));
            if ((words[i + 3] >> k) & 1u)
                b.Set(static_cast<std::size_t>(64 + k));
        }
        EXPECT_EQ(a.Count(), CountBitByBit(words[i]) + CountBitByBit(words[i + 1]));
        EXPECT_EQ(a.CountCommon(b), CountBitByBit(words[i] & words[i + 2]) +
                                        CountBitByBit(words[i + 1] & words[i + 3]));
    }
}
