#pragma once
// The tester's console: a registry of named commands, a queue of script lines, and the
// `dump` sections each layer contributes. `wait` and `frames` hold the queue while the
// game runs; an unknown command or a bad argument prints one error line and changes nothing.
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Console {
public:
    using Args = std::vector<std::string>;
    // Runs a command; on failure returns false with the reason in `out`.
    using Handler = std::function<bool(const Args& args, std::string& out)>;

    struct Command {
        std::string name;
        std::string usage;  // arguments, as help shows them: "<seconds>"
        std::string help;   // one line
        int minArgs = 0;
        int maxArgs = 0;  // -1: the rest of the line is one argument
        Handler run;
    };

    Console();

    void Register(Command command);
    bool Has(std::string_view name) const;
    // Adds a named section to `dump`: the section's JSON is built when dump runs.
    void AddDumpSection(std::string name, std::function<nlohmann::json()> build);
    nlohmann::json Dump() const;

    // Queues a script: commands separated by ';' or new lines.
    void Enqueue(std::string_view script);
    // Runs queued commands until one waits or the queue is empty.
    void Pump();
    // Runs one command line now, ignoring waits; returns whether it succeeded.
    bool Execute(std::string_view line);
    // Nothing queued and nothing waited for.
    bool Idle() const;
    // Holds the queue for `seconds` of game time or `frames` frames.
    void HoldSeconds(float seconds);
    void HoldFrames(long frames);
    // Holds the queue while `pending` says so, for `limitSeconds` of game time at most.
    void HoldWhile(std::function<bool()> pending, float limitSeconds);
    bool QuitRequested() const { return quit_; }
    // Commands that failed since start-up.
    int Failures() const { return failures_; }
    void RequestQuit() { quit_ = true; }

    // Where command output goes (stdout by default).
    void SetOutput(std::function<void(std::string_view)> output) { output_ = std::move(output); }
    void Print(std::string_view text) const { output_(text); }
    const std::vector<Command>& Commands() const { return commands_; }

private:
    bool Waiting() const;
    static bool Run(const Command& command, const Args& args, std::string& out);
    const Command* FindCommand(std::string_view name) const;

    std::vector<Command> commands_;
    std::vector<std::pair<std::string, std::function<nlohmann::json()>>> dumpSections_;
    std::deque<std::string> queue_;
    float holdUntil_ = -1.f;
    long holdUntilFrame_ = -1;
    // Dropped once it stops holding, so a later change cannot hold the queue again.
    mutable std::function<bool()> holdWhile_;
    float holdWhileLimit_ = -1.f;
    bool quit_ = false;
    int failures_ = 0;
    std::function<void(std::string_view)> output_;
};

// Splits a command line into words; "double quotes" keep spaces inside one word.
std::vector<std::string> SplitCommandLine(std::string_view line);

}  // namespace engine
