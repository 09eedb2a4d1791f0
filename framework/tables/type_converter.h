#pragma once

#include "engine/core/math.h"
#include "framework/tables/cell_text.h"
#include "framework/tables/conversion_error.h"
#include "framework/tables/type_converter_cache.h"

#include <any>
#include <boost/describe/enum.hpp>
#include <boost/describe/enum_from_string.hpp>
#include <boost/describe/enum_to_string.hpp>
#include <boost/mp11/algorithm.hpp>
#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// Cell text <-> typed value. Each type has one rule, chosen at compile time; a converter registered in the
// TypeConverterCache replaces the rule for its type. "Nothing" (a null in the table's original form) becomes the
// member's default value.
namespace framework {

// The fallback for types without a rule reads and writes JSON; it lives in default_type_converter.h so that the
// JSON header stays out of every table header. Include that header where a member has such a type.
template <class T>
struct DefaultTypeConverter;

template <class T>
struct CellConverter : DefaultTypeConverter<T> {};

template <class T>
T ConvertFromString(std::string_view text) {
    if (auto registered = TypeConverterCache::Instance().FindConverter(typeid(T))) {
        std::any value = registered->ConvertFromString(text);
        return value.has_value() ? std::any_cast<T>(std::move(value)) : T{};
    }
    return CellConverter<T>::FromString(text);
}

template <class T>
std::string ConvertToString(const T& value) {
    if (auto registered = TypeConverterCache::Instance().FindConverter(typeid(T))) {
        return registered->ConvertToString(std::any(value));
    }
    return CellConverter<T>::ToString(value);
}

template <>
struct CellConverter<bool> {
    static bool FromString(std::string_view text);
    static std::string ToString(bool value) { return value ? "true" : "false"; }
};

template <>
struct CellConverter<std::string> {
    static std::string FromString(std::string_view text) { return std::string(text); }
    static std::string ToString(const std::string& value);
};

template <>
struct CellConverter<char> {
    static char FromString(std::string_view text);
    static std::string ToString(char value) { return std::string(1, value); }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) struct CellConverter<T> {
    static T FromString(std::string_view text) {
        if (auto value = cell_text::ParseInteger<T>(text)) {
            return *value;
        }
        ThrowConversionFailed<T>(text);
    }
    static std::string ToString(T value) { return std::to_string(value); }
};

// Decimal members are doubles here. No table has one, and this reading takes every text a decimal cell holds
// (digits, one decimal point, a sign, white space around); a double only rounds beyond about 15 significant
// digits, which no table value comes near.
template <class T>
requires std::is_floating_point_v<T>
struct CellConverter<T> {
    static T FromString(std::string_view text) {
        if (auto value = cell_text::ParseFloat<T>(text)) {
            return *value;
        }
        ThrowConversionFailed<T>(text);
    }
    static std::string ToString(T value) { return cell_text::FormatFloat(value); }
};

// A flag enumeration declares itself with `template <> struct IsFlagEnumeration<E> : std::true_type {};`; its
// cells may then name several values separated by commas.
template <class T>
struct IsFlagEnumeration : std::false_type {};

// Enumerations are described (BOOST_DESCRIBE_ENUM): a cell holds a value's exact name or any decimal number.
template <class T>
requires(std::is_enum_v<T>&& boost::describe::has_describe_enumerators<T>::value) struct CellConverter<T> {
    static T FromString(std::string_view text) {
        auto trimmed = cell_text::TrimNumberWhite(text);
        if (auto value = FromName(trimmed)) {
            return *value;
        }
        if (auto number = cell_text::ParseInteger<std::underlying_type_t<T>>(trimmed)) {
            return static_cast<T>(*number);
        }
        if constexpr (IsFlagEnumeration<T>::value) {
            if (auto flags = FlagsFromNames(trimmed)) {
                return *flags;
            }
        }
        ThrowConversionFailed<T>(text);
    }
    // Every part must be a declared name; white space around a part is allowed.
    static std::optional<T> FlagsFromNames(std::string_view text) {
        using Underlying = std::underlying_type_t<T>;
        Underlying flags = 0;
        for (auto part : cell_text::Split(text, ',')) {
            auto value = FromName(cell_text::TrimNumberWhite(part));
            if (!value) {
                return std::nullopt;
            }
            flags = static_cast<Underlying>(flags | static_cast<Underlying>(*value));
        }
        return static_cast<T>(flags);
    }
    // The value of the first enumerator named exactly so.
    static std::optional<T> FromName(std::string_view name) {
        std::optional<T> found;
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<T>>([&](auto e) {
            if (!found && name == e.name) {
                found = e.value;
            }
        });
        return found;
    }
    static std::string ToString(T value) {
        const char* name = boost::describe::enum_to_string(value, nullptr);
        return name ? std::string(name) : std::to_string(static_cast<std::underlying_type_t<T>>(value));
    }
};

// An array member is a std::optional<std::vector<T>>: an empty cell is nothing, where a list's is an empty list.
template <class T>
struct CellConverter<std::optional<T>> {
    static std::optional<T> FromString(std::string_view text) {
        if (text.empty()) {
            return std::nullopt;
        }
        return ConvertFromString<T>(text);
    }
    static std::string ToString(const std::optional<T>& value) { return value ? ConvertToString(*value) : ""; }
};

// A list cell: parts between ','. An empty cell is an empty list.
template <class T, class Allocator>
struct CellConverter<std::vector<T, Allocator>> {
    static std::vector<T, Allocator> FromString(std::string_view text) {
        std::vector<T, Allocator> list;
        if (text.empty()) {
            return list;
        }
        for (auto part : cell_text::Split(text, ',')) {
            list.push_back(ConvertFromString<T>(part));
        }
        return list;
    }
    static std::string ToString(const std::vector<T, Allocator>& list) {
        std::string text;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i > 0) {
                text += ',';
            }
            text += ConvertToString<T>(list[i]);
        }
        return text;
    }
};

namespace detail {

template <class Map>
struct MapCellConverter {
    using Key = typename Map::key_type;
    using Value = typename Map::mapped_type;

    static Map FromString(std::string_view text) {
        Map map;
        if (text.empty()) {
            return map;
        }
        for (auto item : cell_text::Split(text, ',')) {
            auto parts = cell_text::Split(item, ':');
            if (parts.size() < 2) {
                throw std::invalid_argument("The map item '" + std::string(item) +
                                            "' has no ':' between key and value.");
            }
            Key key = ConvertFromString<Key>(parts[0]);
            if (!map.emplace(std::move(key), ConvertFromString<Value>(parts[1])).second) {
                throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                            std::string(parts[0]));
            }
        }
        return map;
    }
    static std::string ToString(const Map& map) {
        std::string text;
        bool first = true;
        for (const auto& [key, value] : map) {
            if (!first) {
                text += ',';
            }
            first = false;
            text += ConvertToString<Key>(key) + ':' + ConvertToString<Value>(value);
        }
        return text;
    }
};

// Pairs, triples and vectors: exactly as many parts as needed are read; a missing part fails.
inline std::vector<std::string_view> SplitParts(std::string_view text, char delimiter, std::size_t needed,
                                                std::string_view typeName) {
    auto parts = cell_text::Split(text, delimiter);
    if (parts.size() < needed) {
        throw TypeConversionException(text, typeName);
    }
    return parts;
}

} // namespace detail

template <class K, class V, class C, class A>
struct CellConverter<std::map<K, V, C, A>> : detail::MapCellConverter<std::map<K, V, C, A>> {};
template <class K, class V, class H, class E, class A>
struct CellConverter<std::unordered_map<K, V, H, E, A>> : detail::MapCellConverter<std::unordered_map<K, V, H, E, A>> {
};

template <class A, class B>
struct CellConverter<std::pair<A, B>> {
    static std::pair<A, B> FromString(std::string_view text) {
        if (text.empty()) {
            return {};
        }
        auto parts = detail::SplitParts(text, ':', 2, FullTypeName<std::pair<A, B>>());
        return {ConvertFromString<A>(parts[0]), ConvertFromString<B>(parts[1])};
    }
    static std::string ToString(const std::pair<A, B>& value) {
        return ConvertToString<A>(value.first) + ':' + ConvertToString<B>(value.second);
    }
};

template <class A, class B, class C>
struct CellConverter<std::tuple<A, B, C>> {
    static std::tuple<A, B, C> FromString(std::string_view text) {
        if (text.empty()) {
            return {};
        }
        auto parts = detail::SplitParts(text, ':', 3, FullTypeName<std::tuple<A, B, C>>());
        return {ConvertFromString<A>(parts[0]), ConvertFromString<B>(parts[1]), ConvertFromString<C>(parts[2])};
    }
    static std::string ToString(const std::tuple<A, B, C>& value) {
        return ConvertToString<A>(std::get<0>(value)) + ':' + ConvertToString<B>(std::get<1>(value)) + ':' +
               ConvertToString<C>(std::get<2>(value));
    }
};

// Dates in the round-trip form "2024-05-01T12:30:45.1234567" with "Z", an offset "+02:00" or no zone (read as
// universal time), converted to universal time. A text of another form, or a date before 1753, reads as the
// default (nothing). Written back in whole seconds without a zone.
template <>
struct CellConverter<std::chrono::system_clock::time_point> {
    static std::chrono::system_clock::time_point FromString(std::string_view text);
    static std::string ToString(std::chrono::system_clock::time_point value);
};

template <>
struct CellConverter<engine::Vector2> {
    static engine::Vector2 FromString(std::string_view text);
    static std::string ToString(const engine::Vector2& value);
};

template <>
struct CellConverter<engine::Vector3> {
    static engine::Vector3 FromString(std::string_view text);
    static std::string ToString(const engine::Vector3& value);
};

namespace detail {
inline constexpr std::string_view kEnumerableMessage =
    "Converting IEnumerable types is not supported for a single field. If you want to do this, create your own "
    "ITypeConverter and register it in the TypeConverterFactory by calling AddConverter.";

template <class T>
struct EnumerableConverter {
    [[noreturn]] static T FromString(std::string_view) { throw std::logic_error(std::string(kEnumerableMessage)); }
    [[noreturn]] static std::string ToString(const T&) { throw std::logic_error(std::string(kEnumerableMessage)); }
};
} // namespace detail

// Sets have no cell form.
template <class T, class C, class A>
struct CellConverter<std::set<T, C, A>> : detail::EnumerableConverter<std::set<T, C, A>> {};
template <class T, class H, class E, class A>
struct CellConverter<std::unordered_set<T, H, E, A>> : detail::EnumerableConverter<std::unordered_set<T, H, E, A>> {};

// Byte arrays: hexadecimal ("0x" and two upper-case digits per byte) by default, or Base64.
enum class ByteArrayConverterOptions { None = 0, Hexadecimal = 1, Base64 = 2, HexDashes = 4, HexInclude0x = 8 };
BOOST_DESCRIBE_ENUM(ByteArrayConverterOptions, None, Hexadecimal, Base64, HexDashes, HexInclude0x)

constexpr ByteArrayConverterOptions operator|(ByteArrayConverterOptions a, ByteArrayConverterOptions b) {
    return static_cast<ByteArrayConverterOptions>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(ByteArrayConverterOptions options, ByteArrayConverterOptions flag) {
    return (static_cast<int>(options) & static_cast<int>(flag)) != 0;
}

class ByteArrayConverter {
public:
    explicit ByteArrayConverter(ByteArrayConverterOptions options = ByteArrayConverterOptions::Hexadecimal |
                                                                    ByteArrayConverterOptions::HexInclude0x);
    std::vector<std::byte> FromString(std::string_view text) const;
    std::string ToString(const std::vector<std::byte>& value) const;

private:
    std::vector<std::byte> FromHex(std::string_view text) const;

    unsigned ByteLength = 2;
    std::string HexStringPrefix;
    ByteArrayConverterOptions options;
};

template <>
struct CellConverter<std::vector<std::byte>> {
    static std::vector<std::byte> FromString(std::string_view text) { return ByteArrayConverter().FromString(text); }
    static std::string ToString(const std::vector<std::byte>& value) { return ByteArrayConverter().ToString(value); }
};

// A list that its holder can read but not change.
template <class T>
class ReadOnlyCollection {
public:
    ReadOnlyCollection() = default;
    explicit ReadOnlyCollection(std::vector<T> items) : items_(std::move(items)) {}
    std::size_t size() const { return items_.size(); }
    const T& operator[](std::size_t index) const { return items_[index]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    bool operator==(const ReadOnlyCollection&) const = default;

private:
    std::vector<T> items_;
};

// Read as a list; a read-only collection is never written back to a cell.
template <class T>
struct CellConverter<ReadOnlyCollection<T>> {
    static ReadOnlyCollection<T> FromString(std::string_view text) {
        return ReadOnlyCollection<T>(CellConverter<std::vector<T>>::FromString(text));
    }
    [[noreturn]] static std::string ToString(const ReadOnlyCollection<T>&) {
        throw std::logic_error("The method or operation is not implemented.");
    }
};

// Wraps a built-in rule as an ITypeConverter, for code that wants a converter object for a type.
template <class T>
class BuiltInTypeConverter : public ITypeConverter {
public:
    std::any ConvertFromString(std::string_view text) const override { return CellConverter<T>::FromString(text); }
    std::string ConvertToString(const std::any& value) const override {
        return CellConverter<T>::ToString(std::any_cast<const T&>(value));
    }
};

} // namespace framework
