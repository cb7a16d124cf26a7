#pragma once
// A one-line text entry. A click focuses it; while focused it takes the typed text
// (engine::Input::TextInput), Backspace deletes the last character, and Return or a press
// elsewhere ends the edit (OnEndEdit). Its Text child shows the text, or the placeholder
// while empty and unfocused.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class InputField : public Selectable {
public:
    InputField() = default;
    InputField(const InputField& other);
    ~InputField() override;

    // The fields being edited, in every scene.
    static const std::vector<InputField*>& FocusedFields() { return focusedFields_; }
    const std::string& GetText() const { return text_; }
    // Cut to the character limit; raises OnValueChanged on a change.
    void SetText(std::string text);
    // Characters (not bytes); 0 means no limit.
    void SetCharacterLimit(int limit) { limit_ = limit; }
    void SetTextComponent(Text* text) {
        display_.Set(text, GetGameObject());
        Refresh();
    }
    void SetPlaceholder(Text* placeholder) {
        placeholder_.Set(placeholder, GetGameObject());
        Refresh();
    }
    UiEvent<const std::string&>& OnValueChanged() { return onValueChanged_; }
    UiEvent<const std::string&>& OnEndEdit() { return onEndEdit_; }

    bool Focused() const { return focused_; }
    void Focus();
    void EndEdit();
    // Applies one frame of typing: `typed` text, then `backspaces`, then `submit`.
    void Type(const std::string& typed, int backspaces, bool submit);

    void OnPointerClick(const PointerEventData& event) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Refresh();

    static inline std::vector<InputField*> focusedFields_;

    UiEvent<const std::string&> onValueChanged_;
    UiEvent<const std::string&> onEndEdit_;
    SubtreeRef<Text> display_;
    SubtreeRef<Text> placeholder_;
    std::string text_;
    int limit_ = 0;
    bool focused_ = false;
};

}  // namespace engine
