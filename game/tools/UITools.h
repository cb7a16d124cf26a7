#pragma once
// Clock texts (and, with the UI layer, scroll and layout helpers).
#include <string>

namespace Tovrin::Tools {

struct UITools {
    // "hh:mm:ss", or "mm:ss" without hours; every field at least two digits.
    static std::string ToTimeFormat(float seconds, bool withoutHours);
    static std::string ToTimeFormat(long seconds, bool withoutHours);
};

}  // namespace Tovrin::Tools
