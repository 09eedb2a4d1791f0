/*
 * Scans a text once and replaces the tags it knows with ANSI sequences, or drops them when the
 * output is no terminal. At each '<' renderMarkup asks tagAt, which has colourCode work out colour
 * values; no result from either leaves the '<' as plain text. Open tags are kept on a stack,
 * because the reset written at a closing tag ends every style at once.
 */
#include "engine/log/console_markup.h"

#include <cstdio>
#include <cstdlib>
#include <fmt/format.h>
#include <optional>
#include <unistd.h>
#include <vector>

namespace engine::log {
namespace {

// Each digit shifts the earlier one up by 16: "7f" gives 7 * 16 + 15 = 127. One bad character
// voids the whole value.
std::optional<int> hexByte(std::string_view two) {
    int value = 0;
    for (char c : two) {
        value *= 16;
        if (c >= '0' && c <= '9') {
            value += c - '0';
        } else if (c >= 'a' && c <= 'f') {
            value += c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            value += c - 'A' + 10;
        } else {
            return std::nullopt;
        }
    }
    return value;
}

// The ANSI sequence of a colour value: #RRGGBB or #RRGGBBAA (alpha ignored), or one of the common names.
std::optional<std::string> colourCode(std::string_view value) {
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    if (!value.empty() && value.front() == '#' && (value.size() == 7 || value.size() == 9)) {
        const auto r = hexByte(value.substr(1, 2));
        const auto g = hexByte(value.substr(3, 2));
        const auto b = hexByte(value.substr(5, 2));
        // Alpha is not shown but must still be hex, so #00FF00zz is no colour and its tag stays as
        // text.
        if (value.size() == 9 && !hexByte(value.substr(7, 2))) {
            return std::nullopt;
        }
        if (r && g && b) {
            return fmt::format("\x1b[38;2;{0};{1};{2}m", *r, *g, *b);
        }
        return std::nullopt;
    }
    struct Named {
        std::string_view name;
        std::string_view code;
    };
    static constexpr Named names[] = {{"black", "30"}, {"red", "31"},     {"green", "32"},       {"yellow", "33"},
                                      {"blue", "34"},  {"magenta", "35"}, {"cyan", "36"},        {"white", "37"},
                                      {"grey", "90"},  {"gray", "90"},    {"orange", "38;5;208"}};
    for (const auto& n : names) {
        // Case matters: "Red" matches nothing.
        if (value == n.name) {
            return fmt::format("\x1b[{0}m", n.code);
        }
    }
    return std::nullopt;
}

// name views either the scanned text or a literal, so a Tag must not outlive the text given to
// renderMarkup.
struct Tag {
    std::string_view name; // "color", "b", "i"
    bool closing = false;
    std::string code; // the opening tag's sequence
    std::size_t length = 0;
};

std::optional<Tag> tagAt(std::string_view text, std::size_t at) {
    const std::size_t end = text.find('>', at);
    // The body may run over another '<'. In "a < b <b>" the first '<' yields " b <b", which is no
    // tag, so only that '<' is copied and the second is tried on its own.
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view body = text.substr(at + 1, end - at - 1);
    Tag tag;
    tag.length = end - at + 1;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    if (body == "b" || body == "i") {
        tag.name = body;
        tag.code = body == "b" ? "\x1b[1m" : "\x1b[3m";
        return tag;
    }
    if (tag.closing && body == "color") {
        tag.name = "color";
        return tag;
    }
    if (!tag.closing && body.substr(0, 6) == "color=") {
        if (auto code = colourCode(body.substr(6))) {
            tag.name = "color";
            tag.code = std::move(*code);
            return tag;
        }
    }
    return std::nullopt;
}

} // namespace

std::string renderMarkup(std::string_view text, bool terminal) {
    std::string out;
    out.reserve(text.size());
    std::vector<Tag> open;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::optional<Tag> tag = text[i] == '<' ? tagAt(text, i) : std::nullopt;
        if (!tag) {
            out += text[i++];
            continue;
        }
        // Skips the tag in both modes. A closing tag with no open partner therefore vanishes
        // without writing anything.
        i += tag->length;
        if (!terminal) {
            continue;
        }
        if (!tag->closing) {
            out += tag->code;
            open.push_back(*tag);
            continue;
        }
        // Closing: end the innermost matching tag, then restore what is still open.
        for (auto it = open.rbegin(); it != open.rend(); ++it) {
            if (it->name == tag->name) {
                // A reverse iterator's base() points one element past it, so next(it).base() is
                // the matched tag itself. The erase invalidates it, hence the break below.
                open.erase(std::next(it).base());
                out += "\x1b[0m";
                // In "<color=red><b>x</b>y" the closing tag writes the reset and then red again,
                // so y stays red.
                for (const auto& still : open) {
                    out += still.code;
                }
                break;
            }
        }
    }
    // Unclosed tags would otherwise style whatever the terminal prints next.
    if (terminal && !open.empty()) {
        out += "\x1b[0m";
    }
    return out;
}

bool consoleTakesColour() {
    // Worked out on the first call and kept, so later changes to stdout or the environment have no
    // effect.
    static const bool colour = ::isatty(::fileno(stdout)) == 1 && std::getenv("NO_COLOR") == nullptr;
    return colour;
}

} // namespace engine::log
