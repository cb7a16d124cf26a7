#pragma once
// The console in the window: an ImGui overlay that shows the console's output (which still
// goes to stdout too) and queues each line typed with engine::Console::Enqueue.
#include <array>
#include <deque>
#include <string>

namespace engine {

class Console;

class ConsoleOverlay {
public:
    static constexpr std::size_t kKeptLines = 200;

    // Takes over the console's output.
    explicit ConsoleOverlay(Console& console);
    // Gives the console back its plain stdout output.
    ~ConsoleOverlay();
    ConsoleOverlay(const ConsoleOverlay&) = delete;
    ConsoleOverlay& operator=(const ConsoleOverlay&) = delete;

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    const std::deque<std::string>& Lines() const { return lines_; }
    // Queues a line as if typed, and echoes it.
    void Submit(const std::string& line);
    // The ImGui window; called inside an ImGui frame.
    void Draw();

private:
    void Append(std::string line);

    Console& console_;
    std::deque<std::string> lines_;
    std::array<char, 256> input_{};
    bool visible_ = false;
    bool focusInput_ = false;
    bool scrollToEnd_ = false;
};

}  // namespace engine
