#pragma once
// Plain serialisable records and their JSON form. A record lists its members once, in
// declaration order, with their JSON names, and that one list drives both writing and reading:
//
//     struct CurrencyDomain {
//         static constexpr std::string_view kRecordName = "CurrencyDomain";
//         std::string money = "20000";
//         int32_t diamond = 100;
//         static void Describe(gh::RecordFields<CurrencyDomain>& f) {
//             f.Field("money", &CurrencyDomain::money).Field("diamond", &CurrencyDomain::diamond);
//         }
//     };
//
// Writing: members in declaration order; nested records as objects; std::vector as arrays;
// std::map as objects keyed by the key as text (integers in decimal, enumerations by name);
// enumeration members as numbers; float with its shortest exact text; text value types (a
// big integer with ToString and Parse) as text, so amounts of any size survive; an absent
// std::optional or std::shared_ptr as null, or, for text under the EmptyTexts convention, as "".
// Reading is tolerant: a missing member or a null keeps the member's default; a member of the
// wrong type (or out of range) is logged as a warning and keeps its default; container entries
// that cannot be read are logged and dropped; unknown keys are ignored. A container present in
// the JSON replaces the default container as a whole. Maps are std::map, so their order is the
// key order on every machine.

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/reflect/EnumInfo.h"

namespace gh {

// How records meet JSON. The save file and the game-data report write absent members as null;
// the report server's fixed records write an absent text as "".
struct JsonConvention {
    enum class AbsentText { Null, Empty };
    AbsentText absentText = AbsentText::Null;

    static constexpr JsonConvention Nulls() { return {AbsentText::Null}; }
    static constexpr JsonConvention EmptyTexts() { return {AbsentText::Empty}; }
};

// Where a value being read sits ("GameDataDomain.currency.diamond"), for log lines.
struct JsonReadContext {
    JsonConvention convention;
    std::string path;

    JsonReadContext Child(std::string_view name) const {
        return {convention, path.empty() ? std::string(name) : path + "." + std::string(name)};
    }
};

// Makes blank values for the reader. A record whose default constructor is private (so that
// game code must use its creation function) befriends this.
struct RecordAccess {
    template <class T>
    static T Make() {
        return T();
    }
};

template <class T>
class RecordFields;

template <class T>
concept Record = requires(RecordFields<T>& fields) {
    T::Describe(fields);
    { T::kRecordName } -> std::convertible_to<std::string_view>;
};

// A value written as text: ToString() and a static Parse(text) that gives std::optional<T>
// (or T, raising on bad text).
template <class T>
concept TextValue = requires(const T& value, std::string_view text) {
    { value.ToString() } -> std::convertible_to<std::string>;
    T::Parse(text);
};

namespace detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class>
inline constexpr bool kAlwaysFalse = false;

Json FloatToJson(float value);
bool WrongType(const JsonReadContext& ctx, std::string_view expected, const Json& found);
void LogDropped(const JsonReadContext& ctx, std::string_view why);
std::optional<std::int64_t> ParseKeyInteger(std::string_view text);

template <class K>
std::string KeyToText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        return EnumInfo<K>::ToString(key);
    } else if constexpr (std::is_integral_v<K>) {
        return std::to_string(key);
    } else {
        static_assert(kAlwaysFalse<K>, "map keys are text, integers or enumerations");
    }
}

template <class K>
std::optional<K> KeyFromText(const std::string& text) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else if constexpr (std::is_enum_v<K>) {
        if (auto named = EnumInfo<K>::Parse(text)) return named;
        auto number = ParseKeyInteger(text);
        if (number && std::in_range<std::underlying_type_t<K>>(*number) && EnumInfo<K>::IsDefined(*number)) {
            return static_cast<K>(static_cast<std::underlying_type_t<K>>(*number));
        }
        return std::nullopt;
    } else {
        auto number = ParseKeyInteger(text);
        if (!number || !std::in_range<K>(*number)) return std::nullopt;
        return static_cast<K>(*number);
    }
}

template <class T>
Json WriteValue(const T& value, const JsonConvention& convention);
template <class T>
bool ReadValue(const Json& json, T& out, const JsonReadContext& ctx);

}  // namespace detail

template <class T>
class RecordFields {
public:
    // Adds a member; call in declaration order.
    template <class M>
    RecordFields& Field(std::string_view name, M T::*member) {
        entries_.push_back(Entry{std::string(name),
                                 [member](const T& record, const JsonConvention& c) {
                                     return detail::WriteValue(record.*member, c);
                                 },
                                 [member](const Json& json, T& record, const JsonReadContext& ctx) {
                                     detail::ReadValue(json, record.*member, ctx);
                                 }});
        return *this;
    }

    // Runs after every read of a record of this type (repairs values the game must never see).
    RecordFields& AfterRead(void (*repair)(T&)) {
        repairs_.push_back(repair);
        return *this;
    }

    // T's table, made from T::Describe on first use.
    static const RecordFields& Of() {
        static const RecordFields table = [] {
            RecordFields fields;
            T::Describe(fields);
            return fields;
        }();
        return table;
    }

    Json Write(const T& record, const JsonConvention& convention) const {
        Json object = Json::object();
        for (const Entry& e : entries_) object[e.name] = e.write(record, convention);
        return object;
    }

    void Read(const Json& object, T& record, const JsonReadContext& ctx) const {
        for (const Entry& e : entries_) {
            auto it = object.find(e.name);
            if (it != object.end()) e.read(*it, record, ctx.Child(e.name));
        }
        for (auto repair : repairs_) repair(record);
    }

    std::vector<std::string_view> Names() const {
        std::vector<std::string_view> names;
        for (const Entry& e : entries_) names.push_back(e.name);
        return names;
    }

private:
    struct Entry {
        std::string name;
        std::function<Json(const T&, const JsonConvention&)> write;
        std::function<void(const Json&, T&, const JsonReadContext&)> read;
    };
    std::vector<Entry> entries_;
    std::vector<void (*)(T&)> repairs_;
};

// The JSON form of any supported value (a record, a container, a number, a text...).
template <class T>
Json ToJson(const T& value, JsonConvention convention = JsonConvention::Nulls()) {
    return detail::WriteValue(value, convention);
}

template <class T>
std::string ToJsonText(const T& value, JsonConvention convention = JsonConvention::Nulls()) {
    return DumpJson(ToJson(value, convention));
}

// Reads tolerantly into `value`, which keeps its defaults where the JSON says nothing usable.
// False when the JSON as a whole has the wrong kind (then `value` is unchanged).
template <class T>
bool FromJson(const Json& json, T& value, JsonConvention convention = JsonConvention::Nulls(),
              std::string path = {}) {
    if (path.empty()) {
        if constexpr (Record<T>)
            path = std::string(T::kRecordName);
        else
            path = "value";
    }
    return detail::ReadValue(json, value, JsonReadContext{convention, std::move(path)});
}

// Parses text and reads it; false (logged) when the text is not JSON or has the wrong kind.
template <class T>
bool FromJsonText(std::string_view text, T& value, JsonConvention convention = JsonConvention::Nulls()) {
    auto json = ParseJson(text);
    if (!json) {
        detail::LogDropped(JsonReadContext{convention, "text"}, "not valid JSON");
        return false;
    }
    return FromJson(*json, value, convention);
}

// The stable name of a value's type, kept beside stored values ("int", "list<int>",
// "map<int,GameDataDomain>", a record's kRecordName).
template <class T>
std::string JsonTypeName() {
    if constexpr (std::is_same_v<T, bool>) {
        return "bool";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "string";
    } else if constexpr (std::is_same_v<T, float>) {
        return "float";
    } else if constexpr (std::is_same_v<T, double>) {
        return "double";
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return "int";
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return "long";
    } else if constexpr (std::is_enum_v<T>) {
        return "enum";
    } else if constexpr (std::is_integral_v<T>) {
        return (std::is_signed_v<T> ? "int" : "uint") + std::to_string(sizeof(T) * 8);
    } else if constexpr (detail::IsOptional<T>::value) {
        return JsonTypeName<typename T::value_type>() + "?";
    } else if constexpr (detail::IsSharedPtr<T>::value) {
        return JsonTypeName<typename T::element_type>();
    } else if constexpr (detail::IsVector<T>::value) {
        return "list<" + JsonTypeName<typename T::value_type>() + ">";
    } else if constexpr (detail::IsMap<T>::value) {
        return "map<" + JsonTypeName<typename T::key_type>() + "," + JsonTypeName<typename T::mapped_type>() +
               ">";
    } else if constexpr (requires { T::kRecordName; }) {
        return std::string(T::kRecordName);
    } else {
        static_assert(detail::kAlwaysFalse<T>, "give the type a kRecordName");
    }
}

namespace detail {

template <class T>
Json WriteValue(const T& value, const JsonConvention& convention) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string> || std::is_same_v<T, double>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatToJson(value);
    } else if constexpr (IsOptional<T>::value) {
        if (value) return WriteValue(*value, convention);
        if constexpr (std::is_same_v<typename T::value_type, std::string>) {
            if (convention.absentText == JsonConvention::AbsentText::Empty) return Json("");
        }
        return Json(nullptr);
    } else if constexpr (IsSharedPtr<T>::value) {
        if (!value) return Json(nullptr);
        return WriteValue(*value, convention);
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& e : value) array.push_back(WriteValue(e, convention));
        return array;
    } else if constexpr (IsMap<T>::value) {
        Json object = Json::object();
        for (const auto& [k, v] : value) object[KeyToText(k)] = WriteValue(v, convention);
        return object;
    } else if constexpr (Record<T>) {
        return RecordFields<T>::Of().Write(value, convention);
    } else if constexpr (TextValue<T>) {
        return Json(std::string(value.ToString()));
    } else {
        static_assert(kAlwaysFalse<T>, "no JSON form for this type: give it a Describe");
    }
}

template <class T>
bool ReadValue(const Json& json, T& out, const JsonReadContext& ctx) {
    if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            out.reset();
            return true;
        }
        auto value = RecordAccess::Make<typename T::value_type>();
        if (!ReadValue(json, value, ctx)) return false;
        out = std::move(value);
        return true;
    } else {
        if (json.is_null()) return false;  // no value: the default stays
        if constexpr (std::is_same_v<T, bool>) {
            if (!json.is_boolean()) return WrongType(ctx, "bool", json);
            out = json.get<bool>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!json.is_string()) return WrongType(ctx, "text", json);
            out = json.get<std::string>();
        } else if constexpr (std::is_enum_v<T>) {
            using U = std::underlying_type_t<T>;
            if (json.is_string()) {
                auto named = EnumInfo<T>::Parse(json.get<std::string>());
                if (!named) return WrongType(ctx, "a known enumeration value", json);
                out = *named;
                return true;
            }
            U raw{};
            if (!ReadValue(json, raw, ctx)) return false;
            if (!EnumInfo<T>::IsDefined(static_cast<std::int64_t>(raw))) {
                return WrongType(ctx, "a known enumeration value", json);
            }
            out = static_cast<T>(raw);
        } else if constexpr (std::is_integral_v<T>) {
            if (!json.is_number_integer()) return WrongType(ctx, "integer", json);
            if (json.is_number_unsigned()) {
                auto v = json.get<std::uint64_t>();
                if (!std::in_range<T>(v)) return WrongType(ctx, "integer in range", json);
                out = static_cast<T>(v);
            } else {
                auto v = json.get<std::int64_t>();
                if (!std::in_range<T>(v)) return WrongType(ctx, "integer in range", json);
                out = static_cast<T>(v);
            }
        } else if constexpr (std::is_same_v<T, float>) {
            if (!json.is_number()) return WrongType(ctx, "number", json);
            double v = json.get<double>();
            // Up to half a float step above the largest float still rounds to it.
            constexpr double kMax = std::numeric_limits<float>::max();
            constexpr double kLimit = kMax + 10141204801825835211973625643008.0;  // 2^103
            if (!(v > -kLimit && v < kLimit)) return WrongType(ctx, "number in float range", json);
            out = static_cast<float>(v < -kMax ? -kMax : v > kMax ? kMax : v);
        } else if constexpr (std::is_same_v<T, double>) {
            if (!json.is_number()) return WrongType(ctx, "number", json);
            out = json.get<double>();
        } else if constexpr (IsSharedPtr<T>::value) {
            auto value =
                std::make_shared<typename T::element_type>(RecordAccess::Make<typename T::element_type>());
            if (!ReadValue(json, *value, ctx)) return false;
            out = std::move(value);
        } else if constexpr (IsVector<T>::value) {
            if (!json.is_array()) return WrongType(ctx, "array", json);
            out.clear();
            std::size_t i = 0;
            for (const Json& e : json) {
                auto value = RecordAccess::Make<typename T::value_type>();
                JsonReadContext at = ctx.Child(std::to_string(i++));
                if (ReadValue(e, value, at))
                    out.push_back(std::move(value));
                else if (e.is_null())
                    LogDropped(at, "null entry dropped");
            }
        } else if constexpr (IsMap<T>::value) {
            if (!json.is_object()) return WrongType(ctx, "object", json);
            out.clear();
            for (auto it = json.begin(); it != json.end(); ++it) {
                JsonReadContext at = ctx.Child(it.key());
                auto key = KeyFromText<typename T::key_type>(it.key());
                if (!key) {
                    LogDropped(at, "entry with an unreadable key dropped");
                    continue;
                }
                auto value = RecordAccess::Make<typename T::mapped_type>();
                if (ReadValue(it.value(), value, at))
                    out.insert_or_assign(std::move(*key), std::move(value));
                else if (it.value().is_null())
                    LogDropped(at, "null entry dropped");
            }
        } else if constexpr (Record<T>) {
            if (!json.is_object()) return WrongType(ctx, "object", json);
            RecordFields<T>::Of().Read(json, out, ctx);
        } else if constexpr (TextValue<T>) {
            if (!json.is_string()) return WrongType(ctx, "text", json);
            const std::string text = json.get<std::string>();
            using R = decltype(T::Parse(std::string_view{}));
            if constexpr (IsOptional<R>::value) {
                auto parsed = T::Parse(text);
                if (!parsed) return WrongType(ctx, "a valid amount", json);
                out = std::move(*parsed);
            } else {
                try {
                    out = T::Parse(text);
                } catch (const std::exception&) {
                    return WrongType(ctx, "a valid amount", json);
                }
            }
        } else {
            static_assert(kAlwaysFalse<T>, "no JSON form for this type: give it a Describe");
        }
        return true;
    }
}

}  // namespace detail
}  // namespace gh
