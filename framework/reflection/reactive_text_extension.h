#pragma once

#include "engine/events/reactive.h"
#include "engine/scene/weak.h"
#include "engine/ui/graphic.h"

#include <fmt/format.h>
#include <string>
#include <type_traits>

namespace framework::ReactiveTextExtension {

// The text a value shows as: a text as it is, a flag as "True" or "False", a number in its shortest form
// that reads back the same, with a "." whatever the device's language.
template <typename T>
std::string TextOf(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string>) {
        return std::string(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else {
        return fmt::format("{}", value);
    }
}

// Shows the value in the text now and at every change, until the returned subscription goes. A text that is
// destroyed first is left alone.
template <typename T>
[[nodiscard]] engine::Connection SubscribeToText(const engine::ReadOnlyReactiveProperty<T>& source,
                                                 engine::Text& text) {
    engine::Weak<engine::Text> target(text);
    return source.subscribe([target](const T& value) {
        if (engine::Text* shown = target.get()) {
            shown->text = TextOf(value);
        }
    });
}

} // namespace framework::ReactiveTextExtension
