#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <optional>
#include <string_view>
#include <type_traits>

// The declarations a table or record class carries. Each is a static member of the class:
//   static constexpr BlueprintReaderAttribute BlueprintReader{"FoodData", true, BlueprintScope::Both};
//   static constexpr std::string_view CsvHeaderKey = "Id";
//   using CustomTypeConverter = MyRecordConverter;   // static ConvertFromCsv(const CsvRow&), ConvertToString(record)
// A record member of type NestedBlueprint<T> is a nested record read from the same row.
namespace framework {

enum class BlueprintScope { Client = 0, Server = 1, Both = 2, CLI = 3 };

struct BlueprintReaderAttribute {
    // The table's name, without folder and extension.
    std::string_view DataPath;
    // Always read this table from the built-in resources, even when a downloaded archive is in use.
    bool IsLoadFromResource = false;
    BlueprintScope Scope = BlueprintScope::Client;
};

template <class T>
concept HasBlueprintReaderAttribute = requires {
    { T::BlueprintReader } -> std::convertible_to<BlueprintReaderAttribute>;
};

template <class T>
concept HasCsvHeaderKey = requires {
    { T::CsvHeaderKey } -> std::convertible_to<std::string_view>;
};

template <class T>
constexpr std::string_view CsvHeaderKeyOf() {
    if constexpr (HasCsvHeaderKey<T>) {
        return T::CsvHeaderKey;
    } else {
        return {};
    }
}

template <class T>
constexpr std::optional<BlueprintReaderAttribute> BlueprintReaderAttributeOf() {
    if constexpr (HasBlueprintReaderAttribute<T>) {
        return T::BlueprintReader;
    } else {
        return std::nullopt;
    }
}

// A nested record: read from the columns of the same row; empty when its key cell is empty.
template <class T>
struct NestedBlueprint {
    std::optional<T> Value;
};

template <class T>
struct IsNestedBlueprint : std::false_type {};
template <class T>
struct IsNestedBlueprint<NestedBlueprint<T>> : std::true_type {};

} // namespace framework
