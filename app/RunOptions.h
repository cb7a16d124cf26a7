#pragma once
// How `nextbots` was asked to run, from its command line.
#include <cstdint>
#include <optional>
#include <string>

struct RunOptions {
    std::optional<std::uint32_t> seed;
    std::optional<double> seconds;
    std::optional<long> frames;
    std::string exec;
    bool battery = false;
};
