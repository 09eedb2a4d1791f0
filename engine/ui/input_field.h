#pragma once

#include "engine/events/event.h"
#include "engine/scene/weak.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"

#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Text;

// Keys a text field acts on besides typed text.
enum class TextKey { Backspace, Return, Escape };

// A one-line text field. A press on it (or activateInputField) gives it the keyboard: typed text is appended at the
// end, Backspace removes the last character, Return or Escape ends the edit, and so does a press anywhere else.
// It shows its text in textComponent and, while the text is empty, shows the placeholder object. The UI system
// hands it the keyboard's text; nothing else does.
class InputField : public CloneableComponent<InputField, Selectable> {
public:
    // Integer numbers take digits and one leading minus sign; decimal numbers also one point.
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };

    InputField() = default;
    InputField(const InputField& other)
        : CloneableComponent(other), textComponent(other.textComponent), placeholder(other.placeholder),
          characterLimit(other.characterLimit), contentType(other.contentType), readOnly(other.readOnly),
          text_(other.text_) {}

    Weak<Text> textComponent;
    Weak<GameObject> placeholder;
    // Characters (code points) at most; 0 for no limit.
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    bool readOnly = false;

    const std::string& text() const { return text_; }
    // Keeps what the content type and the limit allow; raises onValueChanged on a change.
    void setText(std::string_view value);
    void setTextWithoutNotify(std::string_view value);

    bool isFocused() const { return focused_; }
    void activateInputField();
    // Ends the edit: raises onEndEdit with the text.
    void deactivateInputField();

    // What the keyboard sends while the field is focused (the UI system calls these).
    void typeText(std::string_view utf8);
    void pressKey(TextKey key);

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    void onPointerDown(const PointerEventData& event) override;

protected:
    void start() override { refreshGraphics(); }
    void onDisable() override;

private:
    std::string filtered(std::string_view value) const;
    void refreshGraphics();
    std::string text_;
    bool focused_ = false;
};

} // namespace engine
