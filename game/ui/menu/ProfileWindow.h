#pragma once
// Edits the nickname. The field opens the system's text entry (the on-screen keyboard on
// phones, told the field's rectangle); a name is at most kMostNameLength characters with no
// control characters, and it can be saved once it is more than blanks. Saved as typed,
// blanks included. Built from the layout "UI/ProfileWindow".
#include <string>

#include "engine/core/Ref.h"
#include "game/ui/WindowCore.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

class ProfileWindow : public WindowCore {
public:
    static constexpr int kMostNameLength = 20;

    // The profile window the interface holds; null before it is built.
    static ProfileWindow* Find();
    // `typed` without control characters and cut to kMostNameLength characters.
    static std::string CleanName(const std::string& typed);
    // Whether a name can be saved: something left once the blanks around it are removed.
    static bool CanSave(const std::string& name);

    // The saved nickname into the field, then shown.
    void Show() override;
    // The menu's name title refreshed, the text entry closed, then hidden.
    void Hide() override;
    // The field's text as typed becomes the nickname; then the window hides.
    void Save();

    std::string FieldText() const;
    bool SaveInteractable() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void OpenKeyboard();

    engine::Ref<engine::InputField> _nameField;
    engine::Ref<engine::Button> _saveButton;
};
