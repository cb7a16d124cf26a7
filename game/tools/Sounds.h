#pragma once
// The game's fixed set of sound effects, each type with one or more clip variants.
// At creation it takes the sound source on its own object and indexes its presets by type.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "game/data/EnumNames.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

class Sounds : public engine::Singleton<Sounds> {
public:
    enum class SoundType : int {
        PlayerDead = 0,
        HumanDead = 1,
        NewRankHuman = 2,
        NewRankNextbot = 3,
        RouletteClick = 4,
        RouletteReward = 5,
        CoinPickUp = 6,
        GoldBarPickUp = 7,
    };
    using Clip = std::shared_ptr<const engine::AudioClip>;
    struct SoundPreseet {
        SoundType Type = SoundType::PlayerDead;
        std::vector<Clip> Clips;
    };

    explicit Sounds(std::vector<SoundPreseet> sounds = {}) : _sounds(std::move(sounds)) {}

    // The presets of a sound-effects file ("_sounds": [{"Type", "Clips"}]); a broken file or
    // entry is logged with the path and skipped.
    static std::vector<SoundPreseet> ReadPresets(const std::string& path);

    // A "Sounds" object under `parent` with its own 2D source and the content's presets.
    static Sounds* Create(engine::GameObject& parent);

    // On the object's own source (looked up again if it went away).
    void PlaySound(SoundType type, float volume);
    // One clip of `type` at random, once, over whatever `source` is playing.
    void PlaySound(SoundType type, float volume, engine::AudioSource& source);

protected:
    void Awake() override;

private:
    std::vector<SoundPreseet> _sounds;
    std::map<SoundType, std::vector<Clip>> _soundsList;
    engine::Ref<engine::AudioSource> _mainSource;
};

template <>
struct EnumNames<Sounds::SoundType> {
    using T = Sounds::SoundType;
    static constexpr std::array<std::pair<T, std::string_view>, 8> kValues{{
        {T::PlayerDead, "PlayerDead"},
        {T::HumanDead, "HumanDead"},
        {T::NewRankHuman, "NewRankHuman"},
        {T::NewRankNextbot, "NewRankNextbot"},
        {T::RouletteClick, "RouletteClick"},
        {T::RouletteReward, "RouletteReward"},
        {T::CoinPickUp, "CoinPickUp"},
        {T::GoldBarPickUp, "GoldBarPickUp"},
    }};
};
