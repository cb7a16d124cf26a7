#pragma once
// The console in the window: an ImGui overlay that shows the console's output (which still
// goes to stdout too) and queues each line typed with engine::Console::Enqueue.
#include <array>
#include <deque>
#include <memory>
#include <string>

namespace engine {

class Console;

class ConsoleOverlay {
public:
    static constexpr std::size_t kKeptLines = 200;

    // Takes over the console's output; either may outlive the other.
    explicit ConsoleOverlay(Console& console);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    const std::deque<std::string>& Lines() const { return history_->lines; }
    // Queues a line as if typed, and echoes it.
    void Submit(const std::string& line);
    // The ImGui window; called inside an ImGui frame.
    void Draw();

private:
    // Shared with the console's output function, which may run after the overlay is gone.
    struct History {
        std::deque<std::string> lines;
        bool scrollToEnd = false;
        void Append(std::string line);
    };

    Console& console_;
    std::shared_ptr<History> history_ = std::make_shared<History>();
    std::array<char, 256> input_{};
    bool visible_ = false;
    bool focusInput_ = false;
};

}  // namespace engine
