#pragma once
// The menu's music: a soft loop on the lobby that fades in each time the lobby shows and ends
// when it hides, so a match has only its own sounds.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class LobbyMusic : public engine::Component {
public:
    static constexpr float kVolume = 0.35f;
    static constexpr float kFadeSeconds = 1.5f;

    engine::AudioSource* Music() const { return _music.Get(); }

protected:
    // Adds the lobby's own 2D source with the loop, played each time the lobby shows.
    void Awake() override;
    // Starts the fade in from silence.
    void OnEnable() override;

private:
    engine::Task FadeIn();

    engine::Ref<engine::AudioSource> _music;
};
