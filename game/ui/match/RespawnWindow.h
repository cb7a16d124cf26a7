#pragma once
// The round-end window: opened by the round clock at the end of a round and by the user's
// death. It judges the user's side, moves the campaign one map and one level forward after a
// win, books the match's gold and survival time into the user's rating entry once, pays the
// result reward once (a win's times the multiplier its swinging arrow stops at), and offers "Next"
// (the next map), "Restart" (the same map, either side) or the menu. Built from the layout
// "UI/RespawnWindow".
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/WindowCore.h"
#include "game/ui/menu/RewardButton.h"

class RespawnWindow : public WindowCore {
public:
    // The round-end window the interface holds; null before it is built.
    static RespawnWindow* Find();

    // Judges and shows the result; ignored while the window is open. `endOfRound` counts the
    // round and raises the round's quest event, won or lost; a death alone does neither.
    void Show(bool endOfRound);
    void Show() override { Show(true); }
    void Hide() override;
    // The result reward into the gold, once per result: the control is spent after it and the
    // choices of what comes next take its place.
    void HideReward();
    // The collect button: after a win it stops the multiplier's arrow and pays the win reward
    // times the multiplier; after a loss it pays the consolation.
    void CollectReward();
    // "Next" plays the campaign's next map through the loading window; "Restart" this map.
    void Respawn();
    // The next round on the chosen side.
    void SelectPlayerType(bool isHuman);
    // Books the match and leaves it for the menu.
    void Menu();
    // A fresh roster for the menu's side and a fresh countdown on the same map.
    void Callback_Respawn();
    // Stops the round's timers first, so a fresh countdown always starts.
    void ForceRestartRound();
    // The game window's offer taken: the round again from a fresh countdown, as a nextbot.
    void PlayAsNextbotRespawn();
    // The result's reward multiplier for a multiplied win reward.
    void AdReward(int mult) { _lastRewardMult = mult; }

    bool PlayerTeamWins() const { return _playerTeamWins; }
    const std::string& TitleText() const { return _titleLabel->GetText(); }
    const std::string& RestartText() const { return _restartLabel->GetText(); }
    const std::string& LevelText() const { return _levelLabel->GetText(); }
    bool RewardPaid() const { return _rewardPaid; }
    // The gold the result pays unmultiplied: the win reward or the consolation.
    int Reward() const;
    // The gold the collect button pays now: after a win, times the multiplier under the arrow.
    int Offered() const;
    // The gold the result paid; 0 until it is collected.
    int Paid() const { return _paid; }
    int RewardMultiplier() const { return _lastRewardMult; }
    const RewardButton* Multiplier() const { return _rewardMultiplier.Get(); }

protected:
    void Awake() override;
    // The offered reward follows the swinging arrow where this frame's swing left it.
    void LateUpdate() override;

private:
    // `userDied`: the user died earlier this round and loses as a human even once respawned;
    // `advanced`: the campaign already moved on for this round's win.
    void Judge(bool userDied, bool advanced);
    void OfferReward();
    // The collected reward on show, the choices of what comes next in its place.
    void ShowCollected();
    // The win reward times the multiplier the arrow stopped at, once per result.
    void MultipliedReward();
    void Pay(int amount);
    void AdvanceCampaign();
    // The match's level into the user's rating entry; later calls add nothing.
    void Callback_AddPlayerScore();

    engine::Ref<engine::Text> _titleLabel;
    engine::Ref<engine::Text> _restartLabel;
    engine::Ref<engine::Text> _levelLabel;
    engine::Ref<engine::Text> _rewardLabel;
    engine::Ref<engine::GameObject> _winEffect;
    engine::Ref<engine::GameObject> _respawnPanel;
    engine::Ref<engine::GameObject> _nextPanel;
    engine::Ref<engine::GameObject> _rewardPanel;
    engine::Ref<engine::GameObject> _actionsPanel;
    engine::Ref<engine::Button> _rewardButton;
    engine::Ref<RewardButton> _rewardMultiplier;
    engine::Ref<engine::GameObject> _multiplierPanel;
    bool _playerTeamWins = false;
    int _paid = 0;
    bool _rewardPaid = false;
    int _lastRewardMult = 1;
    // The open or last result is the user's death, its round not yet over.
    bool _deathResult = false;
};
