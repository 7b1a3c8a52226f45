#pragma once
// Plain-class singleton base: `T::Instance()` makes the one T on first access and keeps it
// for the whole run. T declares its constructors private and befriends OxSingleton<T>; a type
// that can be built from outside is refused at compile time: a public constructor taking no
// argument or up to four arguments of any type (other than a T: copies are refused by the base).

#include <mutex>
#include <string>
#include <type_traits>

namespace Oxbow {

namespace detail {
// Converts to any type but T itself, so that constructing a T from it finds every public
// constructor of that many parameters, and never the copy or move constructor.
template <class T>
struct AnyArgument {
    template <class U>
    requires(!std::is_same_v<std::remove_cvref_t<U>, T>) operator U&() const;
    template <class U>
    requires(!std::is_same_v<std::remove_cvref_t<U>, T>) operator U&&() const;
};

template <class T>
inline constexpr bool kBuildableFromOutside =
    std::is_constructible_v<T> || std::is_constructible_v<T, AnyArgument<T>> ||
    std::is_constructible_v<T, AnyArgument<T>, AnyArgument<T>> ||
    std::is_constructible_v<T, AnyArgument<T>, AnyArgument<T>, AnyArgument<T>> ||
    std::is_constructible_v<T, AnyArgument<T>, AnyArgument<T>, AnyArgument<T>, AnyArgument<T>> ||
    std::is_copy_constructible_v<T> || std::is_move_constructible_v<T> ||
    // Overloads of one parameter make the probe above ambiguous: the usual kinds one by one.
    std::is_constructible_v<T, int> || std::is_constructible_v<T, double> ||
    std::is_constructible_v<T, bool> || std::is_constructible_v<T, const char*> ||
    std::is_constructible_v<T, std::string>;
}  // namespace detail

template <class T>
class OxSingleton {
public:
    static T& Instance() {
        static_assert(!detail::kBuildableFromOutside<T>,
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
