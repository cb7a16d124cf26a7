#pragma once
// Both sides' participants of the level, each side ordered by score with its total; the side
// with the higher total won. Built from the layout "UI/ScoreboardWindow", one entry of
// "UI/LeaderboardItem" per participant.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/WindowCore.h"

class IPlayer;

class ScoreboardWindow : public WindowCore {
public:
    struct Entry {
        IPlayer* player = nullptr;
        std::string name;
        int score = 0;
        engine::Vec4 color{1.f};
        bool isUser = false;
    };

    // Highest score first; equal scores in the reverse of the order they were listed in.
    static std::vector<Entry> Ordered(std::vector<Entry> entries);

    // Lists the level's participants afresh and shows the totals.
    void Show() override;
    // Hides and drops every entry.
    void Hide() override;
    // Every listed participant's score back to 0; lists them first if never listed.
    void ResetScore();

    // The humans' total beat the nextbots'; a tie is no humans' win.
    bool HumansWins = false;
    const std::vector<Entry>& HumansItems() const { return _humansItems; }
    const std::vector<Entry>& NextbotsItems() const { return _nextbotsItems; }

protected:
    void Awake() override;

private:
    void Draw(const std::vector<Entry>& entries, engine::GameObject* list);
    void Clear();

    engine::Ref<engine::Text> _humansScoreLabel;
    engine::Ref<engine::Text> _nextbotsScoreLabel;
    engine::Ref<engine::GameObject> _humansItemsRoot;
    engine::Ref<engine::GameObject> _nextbotsItemsRoot;
    std::vector<Entry> _humansItems;
    std::vector<Entry> _nextbotsItems;
    bool _built = false;
};
