/*
 * Keeps a one-line text that has passed the content filter, and the focus that decides whether
 * keys reach it. Typing and Backspace both build a whole new text and send it through setText(),
 * which filters it, updates the graphics and raises onValueChanged only on a real change. Return,
 * Escape and disabling all end the edit through deactivateInputField().
 */
#include "engine/ui/input_field.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/utf8.h"

#include <algorithm>

namespace engine {
namespace {

// The length in bytes of the UTF-8 sequence a lead byte starts; 1 for a byte that starts none.
std::size_t sequenceLength(unsigned char lead) {
    // Continuation bytes (0x80 to 0xBF) and bytes from 0xF8 up start no sequence; the tests below
    // can then go from the highest lead down.
    if (lead >= 0xF8 || (lead >= 0x80 && lead < 0xC0)) {
        return 1;
    }
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    return lead >= 0xC0 ? 2 : 1;
}

// The code points of a text, each as its own UTF-8 bytes. A sequence is cut where its continuation bytes stop, so
// a malformed one stands alone (and is dropped later) without swallowing the characters after it.
std::vector<std::string_view> characters(std::string_view text) {
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t want = sequenceLength(static_cast<unsigned char>(text[i]));
        std::size_t n = 1;
        // For the bytes E2 82 41, three are wanted but 0x41 is no continuation byte, so E2 82 is
        // cut off and "A" stands as its own character.
        while (n < want && i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) {
            ++n;
        }
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// A replacement character that was really in the text is refused as well, since it looks the same
// as a failed decode.
bool wellFormed(std::string_view character) {
    const std::u32string decoded = decodeUtf8(character);
    return decoded.size() == 1 && decoded[0] != kReplacementCharacter;
}

} // namespace

std::string InputField::filtered(std::string_view value) const {
    std::string out;
    int count = 0;
    bool point = false;
    for (std::string_view ch : characters(value)) {
        // Only kept characters count: with a limit of 3, an integer field turns "a1b234" into
        // "123".
        if (characterLimit > 0 && count >= characterLimit) {
            break;
        }
        // Control characters (new lines included) never enter a one-line field; nor do broken sequences.
        if (!wellFormed(ch) || (ch.size() == 1 && static_cast<unsigned char>(ch[0]) < 0x20)) {
            continue;
        }
        if (contentType != ContentType::Standard) {
            // A multi-byte character becomes '\0' here, which fails all three tests below and is
            // dropped.
            const char c = ch.size() == 1 ? ch[0] : '\0';
            const bool digit = c >= '0' && c <= '9';
            // The sign must be the first character kept, so "1-2" becomes "12".
            const bool minus = c == '-' && out.empty();
            const bool decimal = contentType == ContentType::DecimalNumber && c == '.' && !point;
            if (!digit && !minus && !decimal) {
                continue;
            }
            // Remembers the first point, so "1.2.3" becomes "1.23".
            point = point || decimal;
        }
        out.append(ch);
        ++count;
    }
    return out;
}

void InputField::setTextWithoutNotify(std::string_view value) {
    // The value may be a view into text_ (Backspace passes one); filtered() finishes its own
    // string before text_ is replaced.
    text_ = filtered(value);
    refreshGraphics();
}

void InputField::setText(std::string_view value) {
    const std::string before = text_;
    setTextWithoutNotify(value);
    if (text_ != before) {
        onValueChanged.raise(text_);
    }
}

void InputField::activateInputField() {
    if (!isInteractable() || readOnly) {
        return;
    }
    focused_ = true;
}

void InputField::deactivateInputField() {
    if (!focused_) {
        return;
    }
    // Cleared before the event, so a handler that ends the edit again returns at once instead of
    // raising it twice.
    focused_ = false;
    onEndEdit.raise(text_);
}

void InputField::typeText(std::string_view utf8) {
    if (focused_ && isInteractable()) {
        setText(text_ + std::string(utf8));
    }
}

void InputField::pressKey(TextKey key) {
    if (!focused_) {
        return;
    }
    switch (key) {
    case TextKey::Backspace:
        if (!text_.empty() && isInteractable()) {
            // Removes a whole code point, so a two-byte character loses both bytes.
            const auto chars = characters(text_);
            setText(std::string_view(text_).substr(0, text_.size() - chars.back().size()));
        }
        break;
    case TextKey::Return:
    case TextKey::Escape:
        deactivateInputField();
        break;
    }
}

void InputField::onPointerDown(const PointerEventData& event) {
    Selectable::onPointerDown(event);
    activateInputField();
}

void InputField::onDisable() {
    Selectable::onDisable();
    // Disabling in mid-edit still raises onEndEdit, with the text typed so far.
    deactivateInputField();
}

void InputField::refreshGraphics() {
    if (Text* shown = textComponent.get()) {
        shown->text = text_;
    }
    if (GameObject* hint = placeholder.get()) {
        hint->setActive(text_.empty());
    }
}

} // namespace engine
