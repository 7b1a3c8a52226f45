#include <gtest/gtest.h>

#include "engine/platform/ShortHash.h"

TEST(ShortHash, StableShortAndNotTheText) {
    const std::string id = "861234567890123";
    const std::string h = gh::ShortHash(id);
    EXPECT_EQ(h, gh::ShortHash(id));
    EXPECT_EQ(h.size(), 9u);
    EXPECT_EQ(h[0], '#');
    EXPECT_EQ(h.find("8612"), std::string::npos);
    EXPECT_NE(h, gh::ShortHash("861234567890124"));
    EXPECT_EQ(gh::ShortHash(""), "#e3b0c442");  // SHA-256 of the empty text
}
