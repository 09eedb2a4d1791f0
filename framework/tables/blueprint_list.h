#pragma once

#include "framework/tables/blueprint_attributes.h"
#include "framework/tables/blueprint_collection.h"
#include "framework/tables/type_name.h"

#include <optional>
#include <string>
#include <tuple>

namespace framework {

// A family of table readers, listed once at compile time; the pipeline registers and loads every member.
template <class... Tables>
struct BlueprintList {
    static constexpr std::size_t Count = sizeof...(Tables);
    using Tuple = std::tuple<Tables...>;

    template <class Visitor>
    static void ForEachType(Visitor&& visitor) {
        (visitor.template operator()<Tables>(), ...);
    }
};

// What the pipeline needs to know of one reader without knowing its class.
struct BlueprintReaderEntry {
    IGenericBlueprintReader* Reader = nullptr;
    std::optional<BlueprintReaderAttribute> Attribute;
    std::string ClassName;
};

template <class Table>
BlueprintReaderEntry MakeBlueprintReaderEntry(Table& table) {
    return {&table, BlueprintReaderAttributeOf<Table>(), FullTypeName<Table>()};
}

} // namespace framework
