#pragma once
// A push button: a click (a pointer pressed and lifted over it, or Press from code or the
// console) raises OnClick, only while the button is interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
public:
    UiEvent<>& OnClick() { return onClick_; }
    // Clicks as a pointer would; false (and nothing raised) when not interactable.
    bool Press();

    void OnPointerClick(const PointerEventData& event) override;

private:
    UiEvent<> onClick_;
};

}  // namespace engine
