/*
 * Checks a mask of 128 bits: setting, clearing, counting and combining, and the exception for
 * positions past 127.
 */
#include "core/model/MembershipBits.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

TEST(MembershipBits, SetTestCountAndCompare) {
    MembershipBits bits;
    EXPECT_TRUE(bits.None());
    // Both ends, and both sides of the 32 and 64 boundaries, where an error in a word index or
    // shift would show.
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
    // After the reset bits holds 0, 31, 32, 64 and 127, so only 0 and 64 are shared.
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
    // The cast of -1 gives the largest size_t, which is what a negative int position turns into.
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
    // A refused Set must leave the mask untouched.
    EXPECT_TRUE(bits.None());
}
