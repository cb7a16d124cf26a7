#pragma once
// Abbreviated gold amounts ("1.5K", "250K", "2.5M"), used for every amount on screen.
#include <cstdint>
#include <string>

namespace Orvik::UI::Tools {

struct UITools {
    template <class T>
    static std::string ToMoneyFormat(T value) {
        return ShrinkWorker(static_cast<std::int64_t>(value));
    }
    static std::string ShrinkWorker(std::int64_t value);
};

}  // namespace Orvik::UI::Tools
