/*
 * Feeds desktop input to the `Character` on the same object, once per frame: movement, then look,
 * then actions. `_moving` and `_looking` remember the last frame, so letting go sends one final
 * zero and after that neither control is written.
 */
#include "kit/range/RangeControls.h"

#include <glm/geometric.hpp>

#include "engine/platform/Input.h"
#include "kit/character/Character.h"
#include "kit/weapons/InventoryBehaviour.h"
#include "kit/weapons/WeaponBehaviour.h"

namespace kit {

using engine::Input;

void RangeControls::Awake() {
    _character = GetComponent<Character>();
}

void RangeControls::Update() {
    if (!_character) return;
    Move();
    Look();
    Act();
}

void RangeControls::Move() {
    engine::Vec2 axes{Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
    const bool moving = glm::length(axes) > 0.f;
    if (moving || _moving) _character->SetInputMovement(axes);
    _moving = moving;
}

void RangeControls::Look() {
    const Input::Pointer* mouse = Input::FindPointer(Input::kMousePointerId);
    const bool looking = mouse && mouse->held;
    // Mouse y grows downwards and look y upwards, hence the minus: 10 pixels up is a look of 1.2
    // upwards.
    if (looking)
        _character->SetInputLook(engine::Vec2(mouse->delta.x, -mouse->delta.y) * lookPerPixel);
    else if (_looking)
        _character->SetInputLook(engine::Vec2(0.f));
    _looking = looking;
}

void RangeControls::Act() {
    Character& c = *_character;
    const WeaponBehaviour* weapon = c.GetEquippedWeapon();
    const bool automatic = weapon && weapon->IsAutomatic();
    // A press sends Started and then Performed in the same frame, and the release sends Canceled.
    if (Input::GetButtonDown("Attack")) c.TryToFire(InputPhase::Started);
    // An automatic fires by itself while held; a semi-automatic is pulled again each frame.
    if (Input::GetButtonDown("Attack") || (Input::GetButton("Attack") && !automatic))
        c.TryToFire(InputPhase::Performed);
    if (Input::GetButtonUp("Attack")) c.TryToFire(InputPhase::Canceled);
    if (Input::GetButtonDown("Aim")) c.HoldingButtonAim = !c.HoldingButtonAim;
    c.holdingButtonRun = Input::GetButton("Run");
    if (Input::GetKeyDown(SDLK_r)) c.TryReload();
    if (Input::GetKeyDown(SDLK_f)) c.TryInspect();
    if (Input::GetKeyDown(SDLK_h)) c.TryHolster();
    if (Input::GetKeyDown(SDLK_q)) c.SwitchWeapon(c.GetInventory()->GetNextIndex());
    // The key codes of the digits are consecutive, so key 1 picks index 0 and key 6 index 5.
    for (int i = 0; i < 6; ++i)
        if (Input::GetKeyDown(SDLK_1 + i)) c.SwitchWeapon(i);
}

}  // namespace kit
