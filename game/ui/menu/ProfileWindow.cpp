/*
 * Loads the saved nickname into a field, cleans it on every change and writes it back on Save.
 * Update keeps the save button in step with the text and opens the system keyboard while the field
 * has focus. Both the close button and a successful Save end in Hide, which closes the keyboard
 * and refreshes the menu.
 */
#include "game/ui/menu/ProfileWindow.h"

#include "engine/platform/ScreenKeyboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Saves.h"
#include "game/ui/Interface.h"
#include "game/ui/menu/MenuWindow.h"

namespace {

bool IsContinuationByte(unsigned char c) {
    // UTF-8 continuation bytes have the form 10xxxxxx: 0xA9 & 0xC0 is 0x80, while the lead byte
    // 0xC3 gives 0xC0.
    return (c & 0xC0) == 0x80;
}

}  // namespace

ProfileWindow* ProfileWindow::Find() {
    Interface* ui = Interface::Instance();
    return ui ? ui->GetComponentInChildren<ProfileWindow>(true) : nullptr;
}

std::string ProfileWindow::CleanName(const std::string& typed) {
    std::string name;
    int characters = 0;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const auto c = static_cast<unsigned char>(typed[i]);
        if (c < 0x20 || c == 0x7f) continue;
        // C1 controls (U+0080..U+009F) are two bytes: 0xC2 then 0x80..0x9F.
        if (c == 0xC2 && i + 1 < typed.size() && static_cast<unsigned char>(typed[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(typed[i + 1]) <= 0x9F) {
            ++i;
            continue;
        }
        // Only bytes that start a character are counted, so the two bytes of "é" count once. The
        // loop stops at the start of character 21, which never leaves half a character behind.
        if (!IsContinuationByte(c) && ++characters > kMostNameLength) break;
        name += typed[i];
    }
    return Orvik::Saves::BoundedNickname(name);
}

bool ProfileWindow::CanSave(const std::string& name) {
    return name.find_first_not_of(" \t") != std::string::npos;
}

void ProfileWindow::Awake() {
    _nameField = Part<engine::InputField>("NameField");
    _saveButton = Part<engine::Button>("SaveButton");
    if (auto* close = Part<engine::Button>("CloseButton"))
        close->OnClick().AddListener([this] { Hide(); });
    if (_saveButton) _saveButton->OnClick().AddListener([this] { Save(); });
    if (_nameField) {
        _nameField->OnValueChanged().AddListener([this](const std::string& text) {
            // Text is written back only when cleaning changed it; an unconditional SetText could
            // raise this event again and again.
            if (const std::string clean = CleanName(text); clean != text)
                _nameField->SetText(clean);
        });
        _nameField->OnEndEdit().AddListener(
            [](const std::string&) { engine::ScreenKeyboard::Close(); });
    }
}

void ProfileWindow::Show() {
    GetGameObject().SetAsLastSibling();
    if (_nameField) _nameField->SetText(CleanName(Saves::PlayerName()));
    WindowCore::Show();
}

void ProfileWindow::Update() {
    if (_saveButton) _saveButton->SetInteractable(CanSave(FieldText()));
    // A tap on the field focuses it: the system's text entry follows.
    if (_nameField && _nameField->Focused() && !engine::ScreenKeyboard::OpenFor()) OpenKeyboard();
}

void ProfileWindow::OpenKeyboard() {
    const auto* rect = _nameField->GetGameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::UiRect area = rect->ScreenRect();
    engine::ScreenKeyboard::Open({static_cast<int>(area.min.x), static_cast<int>(area.min.y),
                                  static_cast<int>(area.Width()), static_cast<int>(area.Height())});
}

void ProfileWindow::Save() {
    // Checked here as well, since Save is public and can be called without the button.
    if (!CanSave(FieldText())) return;
    // Stored before Hide, because Hide refreshes the name shown in the menu.
    Saves::PlayerName() = FieldText();
    Hide();
}

void ProfileWindow::Hide() {
    // Editing ends before the keyboard closes: Update opens it again for a field that still has
    // focus.
    if (_nameField) _nameField->EndEdit();
    engine::ScreenKeyboard::Close();
    if (MenuWindow* menu = MenuWindow::Find()) menu->UpdatePlayerName();
    WindowCore::Hide();
}

std::string ProfileWindow::FieldText() const {
    return _nameField ? _nameField->GetText() : std::string();
}

bool ProfileWindow::SaveInteractable() const {
    return _saveButton && _saveButton->IsInteractable();
}
