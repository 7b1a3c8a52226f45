#pragma once
// A member that a copy does not take over: copying a component (Instantiate) gives the copy
// a fresh, default-made value. Used for the running state of players and effects, so that a
// clone starts stopped whatever its original was doing.

namespace gh {

template <class S>
struct FreshOnCopy {
    S value{};

    FreshOnCopy() = default;
    FreshOnCopy(const FreshOnCopy&) {}
    FreshOnCopy& operator=(const FreshOnCopy&) {
        value = S{};
        return *this;
    }
    S* operator->() { return &value; }
    const S* operator->() const { return &value; }
};

}  // namespace gh
