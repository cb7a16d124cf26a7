/*
 * Keeps UTF-8 text under edit and a list, shared by all fields, of those that have focus. Typing
 * runs through SetText, which trims, stores, refreshes the two Text children and then raises the
 * change event. Focus and EndEdit keep the flag and the shared list in step.
 */
#include "engine/ui/InputField.h"

namespace engine {

namespace {

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Strips trailing continuation bytes, then the lead byte: for C3 A9, A9 goes first and C3 second.
// An empty string stays empty.
void PopCharacter(std::string& s) {
    while (!s.empty() && IsContinuationByte(s.back())) s.pop_back();
    if (!s.empty()) s.pop_back();
}

int CountCharacters(const std::string& s) {
    int n = 0;
    for (char c : s)
        if (!IsContinuationByte(c)) ++n;
    return n;
}

}  // namespace

// A copy (a template's clone) starts unfocused.
InputField::InputField(const InputField& other)
    : Selectable(other),
      onValueChanged_(other.onValueChanged_),
      onEndEdit_(other.onEndEdit_),
      display_(other.display_),
      placeholder_(other.placeholder_),
      text_(other.text_),
      limit_(other.limit_) {}

InputField::~InputField() {
    std::erase(focusedFields_, this);
}

void InputField::Awake() {
    Selectable::Awake();
    display_.Resolve(GetGameObject());
    placeholder_.Resolve(GetGameObject());
}

void InputField::SetText(std::string text) {
    while (limit_ > 0 && CountCharacters(text) > limit_) PopCharacter(text);
    if (text == text_) return;
    text_ = std::move(text);
    Refresh();
    onValueChanged_.Invoke(text_);
}

void InputField::Focus() {
    if (!IsInteractable() || focused_) return;
    focused_ = true;
    focusedFields_.push_back(this);
    Refresh();
}

void InputField::EndEdit() {
    if (!focused_) return;
    // Cleared before the event is raised, so a listener that calls EndEdit again returns at once.
    focused_ = false;
    std::erase(focusedFields_, this);
    Refresh();
    onEndEdit_.Invoke(text_);
}

void InputField::Type(const std::string& typed, int backspaces, bool submit) {
    if (!focused_) return;
    // Text is appended before the backspaces remove anything, and the limit applies last: with
    // limit 3, "abc" plus "d" and one backspace stays "abc".
    std::string text = text_ + typed;
    for (int i = 0; i < backspaces; ++i) PopCharacter(text);
    SetText(std::move(text));
    if (submit) EndEdit();
}

void InputField::OnPointerClick(const PointerEventData& /*event*/) {
    Focus();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    EndEdit();
}

void InputField::Refresh() {
    if (Text* display = display_.Get()) display->SetText(focused_ ? text_ + "|" : text_);
    if (Text* placeholder = placeholder_.Get()) placeholder->SetEnabled(text_.empty() && !focused_);
}

}  // namespace engine
