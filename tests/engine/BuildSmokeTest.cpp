/*
 * Fails when the tests are built below C++20; C++17 gives 201703.
 */
#include <gtest/gtest.h>

TEST(BuildSmoke, ToolchainIsCpp20) {
    EXPECT_GE(__cplusplus, 202002L);
}
