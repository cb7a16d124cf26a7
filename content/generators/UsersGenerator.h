#pragma once
// The rating list's rival roster made from the "usernames" text (the game's GenerateUsersDataFile).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace content {

class UsersGenerator {
public:
    static constexpr int kRivals = 199;

    // `usernames` is {"version", "male": [...], "female": [...]}, each list at least kRivals long.
    // Returns the roster as UserDataPreset records, or an empty array (and a logged error) when a
    // list is short.
    static nlohmann::ordered_json Generate(const nlohmann::ordered_json& usernames, unsigned seed);

private:
    static void Shuffle(std::vector<std::string>& list);
};

}  // namespace content
