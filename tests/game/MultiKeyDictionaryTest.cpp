/*
 * Pins how the nested-key map treats reads, replacements and clearing, at two and at three keys.
 * The three-key tests store pointers, so equality checks which object was stored and a miss can
 * show as null. The two-key tests store plain values, and there a missing pair throws. Every test
 * builds its own map, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "game/data/MultiKeyDictionary.h"

namespace {

using Three = MultiKeyDictionary<std::uint8_t, std::uint8_t, std::uint8_t, const std::string*>;

// Only the addresses of A and B matter, as the maps hold pointers to them.
const std::string A = "A";
const std::string B = "B";

TEST(MultiKeyDictionary, EmptyThreeKeyAnswersFalseAndEmpty) {
    Three dict;
    EXPECT_FALSE(dict.ContainsKey(1, 2, 3));
    EXPECT_EQ(dict.Get(1, 2, 3), nullptr);
    EXPECT_EQ(dict.Count(), 0u);
}

TEST(MultiKeyDictionary, ThreeKeyLookupsAfterOneAdd) {
    Three dict;
    dict.Add(1, 2, 3, &A);
    EXPECT_TRUE(dict.ContainsKey(1, 2, 3));
    EXPECT_FALSE(dict.ContainsKey(1, 2, 4));
    EXPECT_FALSE(dict.ContainsKey(1, 3, 3));
    EXPECT_FALSE(dict.ContainsKey(2, 2, 3));
    EXPECT_EQ(dict.Get(1, 2, 3), &A);
    EXPECT_EQ(dict.Get(2, 2, 3), nullptr);               // missing first key: empty, no error
    EXPECT_THROW(dict.Get(1, 2, 4), std::out_of_range);  // missing pair under a present first key
    EXPECT_THROW(dict.Get(1, 9, 3), std::out_of_range);
}

TEST(MultiKeyDictionary, DuplicateAddReplacesAndKeepsOneValue) {
    Three dict;
    dict.Add(1, 2, 3, &A);
    dict.Add(1, 2, 3, &B);
    EXPECT_EQ(dict.Get(1, 2, 3), &B);
    EXPECT_EQ(dict.Count(), 1u);
    // Find returns a pointer, so this assertion ends the test before the next check could
    // dereference null.
    ASSERT_NE(dict.Find(1), nullptr);
    EXPECT_EQ(dict.Find(1)->Values().size(), 1u);
}

TEST(MultiKeyDictionary, ReadsNeverMakeLevels) {
    Three dict;
    dict.Add(1, 2, 3, &A);
    EXPECT_FALSE(dict.ContainsKey(7, 2, 3));
    EXPECT_EQ(dict.Get(8, 2, 3), nullptr);
    EXPECT_FALSE(dict.ContainsKey(1, 5, 5));
    // Keys 7 and 8 were only read, so the first level still counts 1. The read of (1, 5, 5) went
    // through key 1, whose inner count stays 1 as well.
    EXPECT_EQ(dict.Count(), 1u);
    EXPECT_EQ(dict.Find(1)->Count(), 1u);
}

TEST(MultiKeyDictionary, ClearRemovesEveryLevel) {
    Three dict;
    dict.Add(1, 2, 3, &A);
    dict.Add(1, 4, 5, &B);
    dict.Clear();
    EXPECT_EQ(dict.Count(), 0u);
    EXPECT_FALSE(dict.ContainsKey(1, 2, 3));
    dict.Add(1, 9, 9, &B);
    EXPECT_FALSE(dict.ContainsKey(1, 2, 3));  // a fresh inner map, nothing from before
    EXPECT_FALSE(dict.ContainsKey(1, 4, 5));
    EXPECT_EQ(dict.Find(1)->Count(), 1u);
}

TEST(MultiKeyDictionary, TwoKeyValuesInFirstUseOrder) {
    MultiKeyDictionary<int, int, std::string> dict;
    dict.Add(5, 1, "A");
    dict.Add(3, 1, "B");
    dict.Add(5, 2, "C");
    // Values are grouped by first key in order of first use: 5 gives A and C, then 3 gives B,
    // although C was added after B.
    EXPECT_EQ(dict.Values(), (std::vector<std::string>{"A", "C", "B"}));
    dict.Set(5, 1, "D");  // replacing keeps the place
    EXPECT_EQ(dict.Values(), (std::vector<std::string>{"D", "C", "B"}));
    // Count is the number of first keys, here 5 and 3, not of the three stored values.
    EXPECT_EQ(dict.Count(), 2u);
}

TEST(MultiKeyDictionary, TwoKeyReadOfMissingPairIsOutOfRange) {
    MultiKeyDictionary<int, int, int> dict;
    // Here a missing first key throws too, unlike in the three-key Get, which answers with an
    // empty value.
    EXPECT_THROW(dict.Get(1, 1), std::out_of_range);
    dict.Add(1, 1, 10);
    EXPECT_EQ(dict.Get(1, 1), 10);
    EXPECT_THROW(dict.Get(1, 2), std::out_of_range);
    EXPECT_TRUE(dict.ContainsKey(1));
    EXPECT_FALSE(dict.ContainsKey(2));
}

}  // namespace
