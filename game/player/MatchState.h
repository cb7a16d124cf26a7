#pragma once
// What the user's participant needs to know of the match around it: the round's phase and
// the level it plays on, read from the level and the game status.
class Level;

struct MatchState {
    static Level* CurrentLevel();
    // The round is over (the status is RoundEnd): no damage, no movement, no new touches.
    static bool RoundEnded();
    // The start countdown is running.
    static bool Countdown();
    // The match is not yet on screen: loading, or waiting for the countdown.
    static bool Waiting();
};
