#pragma once

#include <string>
#include <string_view>

namespace engine::log {

// The log's texts carry rich-text colour markup ("<color=#00FF00>Saved all data</color>"; also <b> and <i>).
// For a terminal it becomes ANSI colour; for anything else (a pipe, a file) it is dropped. Only well-formed tags
// are touched: other angle brackets (the kit's "==> ... <==") stay as written. Sinks that keep the system's
// texts (captures, the events file) never go through this.
std::string renderMarkup(std::string_view text, bool terminal);

// Whether the console output is a terminal that takes colour (stdout is a tty, NO_COLOR is not set).
bool consoleTakesColour();

} // namespace engine::log
