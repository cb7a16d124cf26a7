/*
 * Finds the enclosing level on demand and caches it; a failed search is repeated on the next call.
 */
#include "game/match/PlayersCore.h"

#include "game/match/Level.h"

Level* PlayersCore::CurrentLevel() const {
    if (!_level) _level = GetComponentInParent<Level>(true);
    return _level.Get();
}
