#pragma once
// Reads the configuration asset from its JSON text and checks the rules the game relies on
// (list lengths, ascending rank scores, one map per campaign entry, ...). Enumerations may be
// written by name or by number; colours as [r, g, b, a]; 2D vectors as [x, y].
#include <memory>
#include <string>
#include <vector>

#include "game/data/Configuration.h"

class ConfigurationLoader {
public:
    // Loads the text asset `name` through the resources; null (logged) when it is missing or
    // breaks a rule.
    static std::unique_ptr<Configuration> LoadResource(const std::string& name);
    // Parses and validates; each problem is one line "<source>: <field>: <what is wrong>".
    static std::unique_ptr<Configuration> Parse(const std::string& text, const std::string& source,
                                                std::vector<std::string>& errors);
    // Checks a parsed configuration; returns the problems found.
    static std::vector<std::string> Validate(const Configuration& c, const std::string& source);

    // Numbers outside what the game can play with (a negative round time, no bullets) are
    // logged with `source` and the field, and take the shipped value.
    static void FallBackOutOfRange(Configuration& c, const std::string& source);

    // The largest match the game sets up: nextbots of the busiest map plus fifteen humans.
    static constexpr int kMostNextbotsPerMap = 6;
    static constexpr int kHumansPerMatch = 15;
};
