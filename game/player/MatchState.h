#pragma once
// What the user's participant needs to know of the match around it: the round's phase and
// the level it plays on. The one place the player reads them.
class Level;

struct MatchState {
    // The round is over (the status is RoundEnd): no damage, no movement, no new touches.
    static bool RoundEnded();
    // The start countdown is showing.
    static bool CountdownShowing();
    // The loading window is open.
    static bool Loading();
    // The respawn (round-end) window is open.
    static bool RespawnWindowOpen();
    static Level* CurrentLevel();
};
