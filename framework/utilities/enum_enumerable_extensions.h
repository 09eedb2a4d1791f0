#pragma once

#include "framework/utilities/range_views.h"
#include "framework/utilities/text.h"

#include <functional>
#include <initializer_list>
#include <ranges>
#include <set>
#include <string>
#include <type_traits>

// Walking or filtering enumeration values while skipping those their type declares excluded.
namespace framework::utilities {

// The names of an enumeration's values to skip, compared as exact, case-sensitive text.
class EnumEnumerableExcludeAttribute {
public:
    EnumEnumerableExcludeAttribute() = default;
    EnumEnumerableExcludeAttribute(std::initializer_list<std::string> names) : exclusions(names) {}

    // A value's name is its described name, or its number as text when it has none.
    template <class TEnum>
    requires std::is_enum_v<TEnum>
    bool isExcluded(TEnum enumValue) const { return exclusions.contains(toText(enumValue)); }

    std::set<std::string> exclusions;
};

// The declaration of an enumeration type. Specialise it to exclude values; without one nothing is excluded:
//   template <> struct EnumEnumerableExclude<MyEnum> {
//       static EnumEnumerableExcludeAttribute declaration() { return {"Hidden"}; }
//   };
template <class TEnum>
struct EnumEnumerableExclude {
    static EnumEnumerableExcludeAttribute declaration() { return {}; }
};

template <std::ranges::input_range R, class Action>
void forEachWithoutExclusions(R&& enums, Action executionPerItem) {
    using TEnum = std::ranges::range_value_t<R>;
    const auto declaration = EnumEnumerableExclude<TEnum>::declaration();
    for (auto value : enums) {
        if (!declaration.isExcluded(value)) {
            std::invoke(executionPerItem, value);
        }
    }
}

// Lazily, the values that are not excluded; the declaration is looked up at the call.
template <std::ranges::viewable_range R>
auto withoutExclusions(R&& enums) {
    using TEnum = std::ranges::range_value_t<R>;
    return views::filter(std::forward<R>(enums), [declaration = EnumEnumerableExclude<TEnum>::declaration()](
                                                          TEnum value) { return !declaration.isExcluded(value); });
}

} // namespace framework::utilities
