#pragma once
// The ridden boards "Prefabs/Cars/Car_0" to "Car_2": the kind's model, a character controller
// tagged "Car", a camera target with the board's own third-person camera, the Hoverboard.
struct HoverboardTemplates {
    static void Register();
};
