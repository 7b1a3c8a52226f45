#include <gtest/gtest.h>

#include "src/framework/OxSingleton.h"

namespace {
class Counter : public Oxbow::OxSingleton<Counter> {
public:
    int value = 0;

private:
    friend class Oxbow::OxSingleton<Counter>;
    Counter() = default;
};
}  // namespace

TEST(OxSingleton, OneInstanceForTheRun) {
    Counter::Instance().value = 7;
    EXPECT_EQ(&Counter::Instance(), &Counter::Instance());
    EXPECT_EQ(Counter::Instance().value, 7);
    static_assert(!std::is_constructible_v<Counter>);
}
