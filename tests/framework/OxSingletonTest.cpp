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

namespace {

struct Sealed : Oxbow::OxSingleton<Sealed> {
private:
    Sealed() = default;
    explicit Sealed(int) {}
    friend class Oxbow::OxSingleton<Sealed>;
};
struct OpenDefault : Oxbow::OxSingleton<OpenDefault> {
    OpenDefault() = default;
};
struct OpenWithText : Oxbow::OxSingleton<OpenWithText> {
    explicit OpenWithText(const std::string&) {}

private:
    OpenWithText() = default;
    friend class Oxbow::OxSingleton<OpenWithText>;
};
struct OpenWithTwo : Oxbow::OxSingleton<OpenWithTwo> {
    OpenWithTwo(int, const char*) {}

private:
    OpenWithTwo() = default;
    friend class Oxbow::OxSingleton<OpenWithTwo>;
};
struct OpenOverloads : Oxbow::OxSingleton<OpenOverloads> {
    OpenOverloads(int) {}
    OpenOverloads(double) {}

private:
    OpenOverloads() = default;
    friend class Oxbow::OxSingleton<OpenOverloads>;
};

// Instance() refuses to compile for a type that can be built from outside, whatever the
// public constructor takes.
static_assert(!Oxbow::detail::kBuildableFromOutside<Sealed>);
static_assert(Oxbow::detail::kBuildableFromOutside<OpenDefault>);
static_assert(Oxbow::detail::kBuildableFromOutside<OpenWithText>);
static_assert(Oxbow::detail::kBuildableFromOutside<OpenWithTwo>);
static_assert(Oxbow::detail::kBuildableFromOutside<OpenOverloads>);

TEST(OxSingletonGuard, OnlyTypesWithoutPublicConstructorsAreSingletons) {
    EXPECT_EQ(&Sealed::Instance(), &Sealed::Instance());
}

}  // namespace
