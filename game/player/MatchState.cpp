/*
 * Answers each question afresh from the map, the level and the game status, and caches nothing.
 */
#include "game/player/MatchState.h"

#include "game/match/GameStatus.h"
#include "game/match/Level.h"
#include "game/match/Map.h"

Level* MatchState::CurrentLevel() {
    const Map* map = Map::Instance();
    return map ? map->CurrentLevel.Get() : nullptr;
}

bool MatchState::RoundEnded() {
    return CurrentGameStatus() == StatusOfGame::RoundEnd;
}

bool MatchState::Countdown() {
    const Level* level = CurrentLevel();
    return level && level->Phase() == RoundPhase::Countdown;
}

bool MatchState::Waiting() {
    const Level* level = CurrentLevel();
    // A missing map or level counts as waiting, whereas Countdown is false in that case.
    return !level || level->Phase() == RoundPhase::Waiting;
}
