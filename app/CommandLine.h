#pragma once
// The command line of `nextbots`.
#include <optional>
#include <string>
#include <vector>

#include "app/RunOptions.h"

struct CommandLine {
    RunOptions run;
    bool headless = false;
    std::string dataDir;  // empty: the platform's per-user directory
};

// Parses the arguments after the program name; on a bad one returns nothing and says why.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);
extern const char* const kUsage;
