#include "game/match/LobbyMusic.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/tools/SoundEffects.h"

void LobbyMusic::Awake() {
    _music = GetGameObject().AddComponent<engine::AudioSource>();
    _music->SetClip(SoundEffects::Variant("MenuMusic"));
    _music->SetLoop(true);
    _music->SetVolume(0.f);
    _music->SetPlayOnEnable(true);
    _music->Play();  // the source came on as it was added, before it knew its clip
}

void LobbyMusic::OnEnable() {
    if (_music) _music->SetVolume(0.f);
    StartTask(FadeIn(), "FadeIn");
}

engine::Task LobbyMusic::FadeIn() {
    // Real time: the menu may hold the game's clock.
    for (float faded = 0.f; faded < kFadeSeconds; faded += engine::Time::UnscaledDeltaTime()) {
        if (_music) _music->SetVolume(kVolume * faded / kFadeSeconds);
        co_await engine::NextFrame();
    }
    if (_music) _music->SetVolume(kVolume);
}
