/*
 * Builds a repeatable roster of rivals by shuffling both name lists from a seed, then drawing a
 * name and statistics for each index.
 */
#include "content/generators/UsersGenerator.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace content {

using engine::Random;

void UsersGenerator::Shuffle(std::vector<std::string>& list) {
    // Comparing i + 1 as int keeps an empty list from underflowing size() - 1.
    for (int i = 0; i + 1 < static_cast<int>(list.size()); ++i) {
        // Relies on Range excluding its upper bound, since index size() is past the end.
        std::swap(list[static_cast<size_t>(i)],
                  list[static_cast<size_t>(Random::Range(i, static_cast<int>(list.size())))]);
    }
}

nlohmann::ordered_json UsersGenerator::Generate(const nlohmann::ordered_json& usernames,
                                                unsigned seed) {
    // A missing key yields an empty list, which the length check then rejects.
    auto male = usernames.value("male", std::vector<std::string>{});
    auto female = usernames.value("female", std::vector<std::string>{});
    if (male.size() < kRivals || female.size() < kRivals) {
        engine::Log::Error("usernames: each name list needs at least ", kRivals, " names, found ",
                           male.size(), " male and ", female.size(), " female");
        return nlohmann::ordered_json::array();
    }
    // Reordering the draws below changes the roster a given seed produces.
    Random::Seed(seed);
    Shuffle(male);
    Shuffle(female);
    nlohmann::ordered_json users = nlohmann::ordered_json::array();
    for (size_t i = 0; i < kRivals; ++i) {
        const bool pickFemale = Random::Range(0, 100) >= 50;
        const int coins = Random::Range(0, 320);
        const int level = Random::Range(1, 30);
        // Survival grows with level: level 10 and a draw of 100 give 1300.
        const int survival = Random::Range(30, 380) + level * 120;
        users.push_back({{"Nickname", pickFemale ? female[i] : male[i]},
                         {"Level", level},
                         {"Coins", coins},
                         {"SurvivalTime", survival}});
    }
    return users;
}

}  // namespace content
