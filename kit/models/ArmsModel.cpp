/*
 * Builds two hands and two forearms as separate objects under one parent, then lets a caller
 * stretch a forearm between two points. BuildArmsModel makes the four pieces once; PlaceForearm
 * only rewrites a forearm's local transform, so it can run each frame without rebuilding a mesh.
 */
#include "kit/models/ArmsModel.h"

#include <glm/geometric.hpp>

#include "kit/models/ModelParts.h"

namespace kit {

using engine::Vec3;
using engine::Vec4;
using parts::Box;

namespace {

const Vec4 kSkin{0.78f, 0.58f, 0.45f, 1.f};

// A hand closed round a grip at its origin; `side` 1 for the right hand, -1 for the left.
parts::Parts Hand(float side, Vec4 glove) {
    parts::Parts p;
    // Multiplying the x offsets and the sideways turn by side mirrors one hand into the other, so
    // both share this list.
    Box(p, {side * 0.012f, -0.03f, -0.012f}, {0.03f, 0.085f, 0.075f}, glove, {-12.f, 0, 0});
    Box(p, {-side * 0.01f, -0.035f, 0.022f}, {0.05f, 0.075f, 0.026f}, glove, {-12.f, 0, 0});
    Box(p, {-side * 0.022f, -0.035f, 0.0f}, {0.014f, 0.07f, 0.04f}, glove, {-12.f, 0, 0});
    Box(p, {-side * 0.012f, 0.012f, 0.012f}, {0.016f, 0.018f, 0.05f}, glove,
        {0.f, -side * 20.f, 0});
    Box(p, {side * 0.01f, -0.03f, -0.055f}, {0.045f, 0.06f, 0.03f}, {0.1f, 0.1f, 0.1f, 1.f});
    return p;
}

// Sleeve, cuff and a strip of wrist, along +Z from the elbow (0) to the wrist (1).
parts::Parts Forearm(Vec4 sleeve) {
    parts::Parts p;
    // The parts overlap by a centimetre, sleeve to 0.84 and cuff from 0.83, so no gap opens when
    // the length is stretched.
    Box(p, {0.f, 0.f, 0.42f}, {0.085f, 0.08f, 0.84f}, sleeve);
    Box(p, {0.f, 0.f, 0.86f}, {0.09f, 0.085f, 0.06f}, sleeve * Vec4(0.7f, 0.7f, 0.7f, 1.f));
    Box(p, {0.f, 0.f, 0.93f}, {0.05f, 0.045f, 0.1f}, kSkin);
    return p;
}

}  // namespace

ArmsModel BuildArmsModel(engine::GameObject& parent, Vec4 sleeve, Vec4 glove) {
    ArmsModel arms;
    arms.handRight = parts::Piece(parent, "Hand R", Hand(1.f, glove), 1.f);
    arms.handLeft = parts::Piece(parent, "Hand L", Hand(-1.f, glove), 1.f);
    const parts::Parts forearm = Forearm(sleeve);
    arms.forearmRight = parts::Piece(parent, "Forearm R", forearm, 1.f);
    arms.forearmLeft = parts::Piece(parent, "Forearm L", forearm, 1.f);
    return arms;
}

void PlaceForearm(engine::GameObject& forearm, Vec3 elbow, Vec3 wrist) {
    const Vec3 along = wrist - elbow;
    const float length = glm::length(along);
    // Points this close give no usable direction and would divide by almost zero, so the last pose
    // stays.
    if (length < 1e-4f) return;
    engine::Transform& t = forearm.GetTransform();
    t.SetLocalPosition(elbow);
    t.SetLocalRotation(engine::LookRotation(along / length));
    t.SetLocalScale({1.f, 1.f, length});
}

}  // namespace kit
