#pragma once

#include <cstddef>

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

namespace game {

// Places a list's cell in row `index` of a list stacked down from the content's top: as wide as the content less
// `spacing` on each side, `spacing` between rows. The content (when there is one) grows to hold the rows up to this
// one. A cell without a rect transform is left where it is.
void StackListCell(engine::GameObject& cell, std::size_t index, float cellHeight, float spacing,
                   engine::RectTransform* content);

} // namespace game
