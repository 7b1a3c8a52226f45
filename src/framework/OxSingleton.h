#pragma once
// Plain-class singleton base: `T::Instance()` makes the one T on first access and keeps it
// for the whole run. T declares its parameterless constructor private and befriends
// OxSingleton<T>; a type that can be built from outside is refused at compile time.

#include <mutex>
#include <type_traits>

namespace Oxbow {

template <class T>
class OxSingleton {
public:
    static T& Instance() {
        static_assert(!std::is_constructible_v<T>,
                      "has at least Constructors: a plain singleton type must not be constructible "
                      "from outside (make its constructor private and befriend OxSingleton<T>)");
        T* existing = instance_;
        if (existing) return *existing;
        std::lock_guard lock(objlock_);
        if (!instance_) instance_ = new T();  // lives for the whole run, by design
        return *instance_;
    }

    OxSingleton(const OxSingleton&) = delete;
    OxSingleton& operator=(const OxSingleton&) = delete;

protected:
    OxSingleton() = default;
    ~OxSingleton() = default;

private:
    static inline T* instance_ = nullptr;
    static inline std::recursive_mutex objlock_;
};

}  // namespace Oxbow
