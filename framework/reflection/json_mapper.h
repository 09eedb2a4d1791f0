#pragma once

// The one header that brings in the JSON library: include it only from .cpp files.
//
// Maps described classes (BOOST_DESCRIBE_STRUCT / BOOST_DESCRIBE_CLASS) to JSON objects member by member:
// each public member under its own name (or the stored name the class gives it in `JsonMemberNames`), base
// members first; 32-bit floats in their shortest round-trip form ("0.3", "1.0"); values with a text form
// (`ToString()` and `static TryParse(text)`, such as dates) as that text; enumerations as their integer values; lists
// as arrays; shared objects of a more general declared type with "$type" (the class's short name) first, chosen from
// the subtypes the base lists in `using JsonSubtypes = di::TypeList<...>`. A member that refers back to an object still
// being written is left out. Reading fills an existing object: missing members keep their value, unknown ones are
// ignored, nested objects are filled in place, lists are replaced. A value of the wrong kind throws JsonShapeError.

#include "engine/events/reactive.h"
#include "framework/di/type_id.h"
#include "framework/reflection/member_name.h"

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace framework::json {

// Ordered: members are written in declaration order, "$type" first.
using Json = nlohmann::ordered_json;

class JsonShapeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Customisation point for types that are neither plain values nor described classes.
template <typename T, typename = void>
struct Adapter;

template <typename T>
Json ToJson(const T& value);
template <typename T>
void FromJson(const Json& json, T& value);

// A reactive value is an object whose "Value" carries the value; it is filled in place.
template <typename V>
struct Adapter<engine::ReactiveProperty<V>> {
    static Json toJson(const engine::ReactiveProperty<V>& property) {
        Json out = Json::object();
        out["Value"] = ToJson(property.value());
        return out;
    }
    static void fromJson(const Json& json, engine::ReactiveProperty<V>& property);
};

namespace detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename U, typename A>
struct IsVector<std::vector<U, A>> : std::true_type {};

template <typename T>
struct IsStringMap : std::false_type {};
template <typename U>
struct IsStringMap<std::map<std::string, U>> : std::true_type {};

template <typename T>
struct IsOptional : std::false_type {};
template <typename U>
struct IsOptional<std::optional<U>> : std::true_type {};

template <typename T>
struct IsShared : std::false_type {};
template <typename U>
struct IsShared<std::shared_ptr<U>> : std::true_type {};

template <typename T>
concept Described = boost::describe::has_describe_members<T>::value;

template <typename T>
concept HasAdapter = requires {
    Adapter<T>::toJson;
};

template <typename T>
concept HasSubtypes = requires {
    typename T::JsonSubtypes;
};

template <typename T>
concept HasMemberNames = requires {
    T::JsonMemberNames[0].stored;
};

template <typename T>
concept TextForm = requires(const T& value, std::string_view text) {
    { value.ToString() } -> std::convertible_to<std::string>;
    { T::TryParse(text) } -> std::same_as<std::optional<T>>;
};

template <typename T>
std::string_view storedName(std::string_view field) {
    if constexpr (HasMemberNames<T>) {
        for (const MemberName& name : T::JsonMemberNames) {
            if (name.field == field) {
                return name.stored;
            }
        }
    }
    return field;
}

// The double whose shortest text is the float's own shortest text, so 0.3f is written 0.3, not 0.30000001192092896.
inline double shortestFloat(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof(text), value);
    double wide = value;
    std::from_chars(text, written.ptr, wide);
    return wide;
}

template <typename T>
constexpr auto publicMembers = boost::describe::mod_public | boost::describe::mod_inherited;

// Objects on the way down while writing, so that a loop back to one of them is left out.
inline std::set<const void*>& writing() {
    thread_local std::set<const void*> set;
    return set;
}

[[noreturn]] inline void wrongShape(const char* expected, const Json& json) {
    throw JsonShapeError(std::string("Expected ") + expected + ", found " + json.type_name());
}

template <typename T>
Json describedToJson(const T& object) {
    Json out = Json::object();
    boost::mp11::mp_for_each<boost::describe::describe_members<T, publicMembers<T>>>([&](auto member) {
        using Member = std::remove_cvref_t<decltype(object.*member.pointer)>;
        const auto& value = object.*member.pointer;
        if constexpr (IsShared<Member>::value) {
            if (value && writing().count(value.get())) {
                return;
            }
        }
        out[std::string(storedName<T>(member.name))] = ToJson(value);
    });
    return out;
}

template <typename T>
void describedFromJson(const Json& json, T& object) {
    if (!json.is_object()) {
        wrongShape("an object", json);
    }
    boost::mp11::mp_for_each<boost::describe::describe_members<T, publicMembers<T>>>([&](auto member) {
        if (auto it = json.find(std::string(storedName<T>(member.name))); it != json.end()) {
            FromJson(*it, object.*member.pointer);
        }
    });
}

template <typename Base>
Json polymorphicToJson(const std::shared_ptr<Base>& object);
template <typename Base>
std::shared_ptr<Base> polymorphicFromJson(const Json& json, std::shared_ptr<Base> existing);

} // namespace detail

template <typename T>
Json ToJson(const T& value) {
    using namespace detail;
    if constexpr (HasAdapter<T>) {
        return Adapter<T>::toJson(value);
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (TextForm<T>) {
        return value.ToString();
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return std::isfinite(value) ? Json(shortestFloat(value)) : Json(nullptr);
    } else if constexpr (std::is_floating_point_v<T>) {
        return std::isfinite(value) ? Json(value) : Json(nullptr);
    } else if constexpr (std::is_integral_v<T>) {
        return value;
    } else if constexpr (IsOptional<T>::value) {
        return value ? ToJson(*value) : Json(nullptr);
    } else if constexpr (IsVector<T>::value) {
        Json out = Json::array();
        for (const auto& e : value) {
            out.push_back(ToJson(e));
        }
        return out;
    } else if constexpr (IsStringMap<T>::value) {
        Json out = Json::object();
        for (const auto& [k, v] : value) {
            out[k] = ToJson(v);
        }
        return out;
    } else if constexpr (IsShared<T>::value) {
        if (!value) {
            return nullptr;
        }
        writing().insert(value.get());
        Json out;
        try {
            out = polymorphicToJson(value);
        } catch (...) {
            writing().erase(value.get());
            throw;
        }
        writing().erase(value.get());
        return out;
    } else if constexpr (Described<T>) {
        return describedToJson(value);
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this type: describe it or give it an Adapter");
    }
}

template <typename T>
void FromJson(const Json& json, T& value) {
    using namespace detail;
    if constexpr (HasAdapter<T>) {
        Adapter<T>::fromJson(json, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) {
            wrongShape("a boolean", json);
        }
        value = json.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) {
            wrongShape("a text", json);
        }
        value = json.get<std::string>();
    } else if constexpr (TextForm<T>) {
        if (!json.is_string()) {
            wrongShape("a text", json);
        }
        auto parsed = T::TryParse(json.get<std::string>());
        if (!parsed) {
            throw JsonShapeError("Unreadable value: " + json.dump());
        }
        value = std::move(*parsed);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        FromJson(json, raw);
        value = static_cast<T>(raw);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (json.is_null()) {
            return; // a non-finite number was written as null: keep the default
        }
        if (!json.is_number()) {
            wrongShape("a number", json);
        }
        value = json.get<T>();
    } else if constexpr (std::is_integral_v<T>) {
        if (!json.is_number_integer()) {
            wrongShape("an integer", json);
        }
        if (json.is_number_unsigned()) {
            const auto v = json.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
                throw JsonShapeError("Integer out of range: " + json.dump());
            }
            value = static_cast<T>(v);
        } else {
            const auto v = json.get<std::int64_t>();
            if constexpr (std::is_signed_v<T>) {
                if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) {
                    throw JsonShapeError("Integer out of range: " + json.dump());
                }
            } else if (v < 0 || static_cast<std::uint64_t>(v) > std::numeric_limits<T>::max()) {
                throw JsonShapeError("Integer out of range: " + json.dump());
            }
            value = static_cast<T>(v);
        }
    } else if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            value.reset();
        } else {
            typename T::value_type inner = value.value_or(typename T::value_type{});
            FromJson(json, inner);
            value = std::move(inner);
        }
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) {
            wrongShape("an array", json);
        }
        // Replaced, not appended to: a list the constructor filled must not grow on every load.
        T items;
        items.reserve(json.size());
        for (const auto& e : json) {
            typename T::value_type item{};
            FromJson(e, item);
            items.push_back(std::move(item));
        }
        value = std::move(items);
    } else if constexpr (IsStringMap<T>::value) {
        if (!json.is_object()) {
            wrongShape("an object", json);
        }
        T items;
        for (const auto& [k, v] : json.items()) {
            FromJson(v, items[k]);
        }
        value = std::move(items);
    } else if constexpr (IsShared<T>::value) {
        value = json.is_null() ? nullptr : polymorphicFromJson(json, value);
    } else if constexpr (Described<T>) {
        describedFromJson(json, value);
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this type: describe it or give it an Adapter");
    }
}

namespace detail {

// Walked as identities, so no subtype object is made to walk the list.
template <typename Base>
using Subtypes = boost::mp11::mp_transform<boost::mp11::mp_identity,
                                           boost::mp11::mp_rename<typename Base::JsonSubtypes, boost::mp11::mp_list>>;

template <typename Base>
Json polymorphicToJson(const std::shared_ptr<Base>& object) {
    if constexpr (HasSubtypes<Base>) {
        if (typeid(*object) != typeid(Base)) {
            std::optional<Json> out;
            boost::mp11::mp_for_each<Subtypes<Base>>([&](auto subtype) {
                using Sub = typename decltype(subtype)::type;
                if (!out && typeid(*object) == typeid(Sub)) {
                    Json typed = Json::object();
                    typed["$type"] = std::string(di::shortTypeName<Sub>());
                    Json members = describedToJson(static_cast<const Sub&>(*object));
                    for (auto& [k, v] : members.items()) {
                        typed[k] = std::move(v);
                    }
                    out = std::move(typed);
                }
            });
            if (!out) {
                throw JsonShapeError("Type not listed as a subtype: " + std::string(di::shortTypeName<Base>()));
            }
            return *out;
        }
    }
    return ToJson(*object);
}

template <typename Base>
std::shared_ptr<Base> polymorphicFromJson(const Json& json, std::shared_ptr<Base> existing) {
    if constexpr (HasSubtypes<Base>) {
        if (json.is_object() && json.contains("$type")) {
            const Json& name = json["$type"];
            std::shared_ptr<Base> made;
            boost::mp11::mp_for_each<Subtypes<Base>>([&](auto subtype) {
                using Sub = typename decltype(subtype)::type;
                if (!made && name.is_string() && name.get<std::string>() == di::shortTypeName<Sub>()) {
                    auto sub = std::make_shared<Sub>();
                    describedFromJson(json, *sub);
                    made = std::move(sub);
                }
            });
            // Only the listed subtypes can be made from a stored name.
            if (!made) {
                throw JsonShapeError("Unknown $type " + name.dump() + " for " + std::string(di::shortTypeName<Base>()));
            }
            return made;
        }
    }
    if constexpr (std::is_abstract_v<Base>) {
        throw JsonShapeError("Missing $type for " + std::string(di::shortTypeName<Base>()));
    } else {
        if (!existing) {
            existing = std::make_shared<Base>();
        }
        FromJson(json, *existing);
        return existing;
    }
}

} // namespace detail

template <typename V>
void Adapter<engine::ReactiveProperty<V>>::fromJson(const Json& json, engine::ReactiveProperty<V>& property) {
    if (!json.is_object()) {
        detail::wrongShape("an object", json);
    }
    if (auto it = json.find("Value"); it != json.end()) {
        V value = property.value();
        FromJson(*it, value);
        property.setValue(std::move(value));
    }
}

template <typename T>
std::string Serialize(const T& value) {
    return ToJson(value).dump();
}

// Fills `value` from a JSON text; throws JsonShapeError on text that is not JSON or not of T's shape.
template <typename T>
void Populate(std::string_view text, T& value) {
    Json json;
    try {
        json = Json::parse(text);
    } catch (const nlohmann::ordered_json::exception& e) {
        throw JsonShapeError(e.what());
    }
    FromJson(json, value);
}

} // namespace framework::json
