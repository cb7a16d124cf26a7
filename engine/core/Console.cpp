/*
 * Turns script text into queued lines and runs them against a table of named commands. Enqueue
 * cuts the text into queue_, Pump takes lines from the front while no hold is active, and Execute
 * looks up the command, shapes its arguments and runs it. A command can set a hold or ask to quit
 * from inside its own run; Pump sees that before the next line. Failures end as an error line
 * through output_ and a step of failures_.
 */
#include "engine/core/Console.h"

#include <algorithm>
#include <exception>
#include <iostream>

#include "engine/core/Time.h"
#include "engine/core/Utf8.h"

namespace engine {

// inWord is kept apart from word so that an empty pair of quotes still gives an empty argument.
// Quotes are dropped and may sit inside a word: a"b c"d becomes the one word ab cd, and an
// unclosed quote runs to the end.
std::vector<std::string> SplitCommandLine(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, inWord = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

static std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

Console::Console() : output_([](std::string_view text) { std::cout << text << std::endl; }) {}

void Console::Register(Command command) {
    auto same = [&](const Command& c) { return c.name == command.name; };
    // Replaces a command of the same name; this must come before the move, since the test reads
    // command.name.
    std::erase_if(commands_, same);
    commands_.push_back(std::move(command));
}

bool Console::Has(std::string_view name) const {
    return FindCommand(name) != nullptr;
}

const Console::Command* Console::FindCommand(std::string_view name) const {
    for (const auto& c : commands_)
        if (c.name == name) return &c;
    return nullptr;
}

void Console::AddDumpSection(std::string name, std::function<nlohmann::json()> build) {
    for (auto& [existing, b] : dumpSections_)
        if (existing == name) {
            b = std::move(build);
            return;
        }
    dumpSections_.emplace_back(std::move(name), std::move(build));
}

nlohmann::json Console::Dump() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [name, build] : dumpSections_) out[name] = build();
    return out;
}

void Console::Enqueue(std::string_view script) {
    std::size_t start = 0;
    bool quoted = false;
    // Runs one step past the end so that the last command needs no separator: for "a; b" the cuts
    // fall at 1 and 4, giving a and b.
    for (std::size_t i = 0; i <= script.size(); ++i) {
        const bool end = i == script.size();
        if (!end && script[i] == '"') quoted = !quoted;
        if (end || (!quoted && (script[i] == ';' || script[i] == '\n'))) {
            const auto line = Trim(script.substr(start, i - start));
            if (!line.empty() && line.front() != '#') queue_.emplace_back(line);
            start = i + 1;
        }
    }
}

bool Console::Waiting() const {
    // The limit is tested first, so the callback is not asked again once its time is up.
    if (holdWhile_ && (Time::Now() >= holdWhileLimit_ || !holdWhile_())) holdWhile_ = nullptr;
    return (holdUntil_ >= 0.f && Time::Now() < holdUntil_) ||
           (holdUntilFrame_ >= 0 && Time::FrameCount() < holdUntilFrame_) || holdWhile_;
}

bool Console::Idle() const {
    return queue_.empty() && !Waiting();
}

void Console::HoldSeconds(float seconds) {
    holdUntil_ = Time::Now() + seconds;
}
void Console::HoldFrames(long frames) {
    // Called on frame 10 with 2, this holds frames 10 and 11 and lets go on 12.
    holdUntilFrame_ = Time::FrameCount() + frames;
}
void Console::HoldWhile(std::function<bool()> pending, float limitSeconds) {
    holdWhile_ = std::move(pending);
    holdWhileLimit_ = Time::Now() + limitSeconds;
}

void Console::Pump() {
    while (!quit_ && !Waiting() && !queue_.empty()) {
        // Taken off the queue before it runs, as the command may itself add lines to queue_.
        const std::string line = std::move(queue_.front());
        queue_.pop_front();
        Execute(line);
    }
}

bool Console::Run(const Command& command, const Args& args, std::string& out) {
    // A command that throws fails like any other: one error line, and the game goes on.
    try {
        return command.run(args, out);
    } catch (const std::exception& e) {
        out = std::string("failed: ") + e.what();
    } catch (...) {
        out = "failed";
    }
    return false;
}

bool Console::Execute(std::string_view rawLine) {
    // Owns the text that line and rest point into.
    const std::string valid = ValidUtf8(rawLine);
    const std::string_view line = Trim(valid);
    const auto space = line.find_first_of(" \t");
    const std::string name(line.substr(0, space));
    const Command* command = FindCommand(name);
    if (!command) {
        output_("error: unknown command '" + name + "' (try help)");
        ++failures_;
        return false;
    }
    Args args;
    const std::string_view rest = space == std::string_view::npos ? "" : Trim(line.substr(space));
    // Here the rest stays one raw argument, quotes included; the other branch splits it into words
    // and drops the quotes.
    if (command->maxArgs < 0) {
        if (!rest.empty()) args.emplace_back(rest);
    } else {
        args = SplitCommandLine(rest);
    }
    const int count = static_cast<int>(args.size());
    // With no upper limit, count is 0 or 1, so a minArgs of 1 means that some text is required.
    if (count < command->minArgs || (command->maxArgs >= 0 && count > command->maxArgs)) {
        output_("error: " + name + ": usage: " + name +
                (command->usage.empty() ? "" : " " + command->usage));
        ++failures_;
        return false;
    }
    std::string out;
    const bool ok = Run(*command, args, out);
    if (!ok) {
        output_("error: " + name + ": " + out);
        ++failures_;
    } else if (!out.empty()) {
        output_(out);
    }
    return ok;
}

}  // namespace engine
