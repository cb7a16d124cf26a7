/*
 * Turns the argument list into a CommandLine in one pass from left to right, or into an error text
 * and no result. Flags without a value are matched first. One test then catches a value flag that
 * stands last, so the branches after it can take the next argument without checking that it
 * exists. A repeated flag replaces its earlier value, except --exec, whose scripts add up.
 */
#include "app/CommandLine.h"

#include "app/commands/ParseNumber.h"

const char* const kUsage =
    "usage: nextbots [--headless] [--seed N] [--seconds S | --frames F] [--exec \"cmd; cmd\"]\n"
    "                [--data-dir DIR] [--battery]";

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        const bool hasValue = i + 1 < args.size();
        // Moves i onto the value, so the loop does not read it again as a flag. Call it once per
        // flag, and only when hasValue holds.
        auto value = [&]() -> const std::string& { return args[++i]; };
        if (flag == "--headless") {
            line.headless = true;
        } else if (flag == "--battery") {
            line.run.battery = true;
        } else if (!hasValue && (flag == "--seed" || flag == "--seconds" || flag == "--frames" ||
                                 flag == "--exec" || flag == "--data-dir")) {
            error = flag + " needs a value";
            return std::nullopt;
        } else if (flag == "--seed") {
            std::uint32_t seed = 0;
            if (!ParseNumber(value(), seed))
                return error = "--seed takes a whole number", std::nullopt;
            line.run.seed = seed;
        } else if (flag == "--seconds") {
            double seconds = 0;
            if (!ParseNumber(value(), seconds) || seconds < 0)
                return error = "--seconds takes a number of seconds", std::nullopt;
            line.run.seconds = seconds;
        } else if (flag == "--frames") {
            long frames = 0;
            if (!ParseNumber(value(), frames) || frames < 0)
                return error = "--frames takes a frame count", std::nullopt;
            line.run.frames = frames;
        } else if (flag == "--exec") {
            // The semicolon closes each script, so --exec "a" --exec "b" gives "a;b;".
            line.run.exec += value() + ";";
        } else if (flag == "--data-dir") {
            line.dataDir = value();
        } else {
            error = "unknown argument " + flag;
            return std::nullopt;
        }
    }
    // Tested after the loop, so the order of the two flags does not matter. A limit of 0 counts as
    // given, since the test is on the optional.
    if (line.run.seconds && line.run.frames) {
        error = "--seconds and --frames exclude each other";
        return std::nullopt;
    }
    return line;
}
