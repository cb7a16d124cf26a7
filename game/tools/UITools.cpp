#include "game/tools/UITools.h"

#include <cmath>
#include <cstdio>

namespace Tovrin::Tools {

std::string UITools::ToTimeFormat(long seconds, bool withoutHours) {
    const long s = seconds % 60, m = seconds / 60 % 60, h = seconds / 3600;
    char text[32];
    if (withoutHours)
        std::snprintf(text, sizeof text, "%02ld:%02ld", m, s);
    else
        std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", h, m, s);
    return text;
}

std::string UITools::ToTimeFormat(float seconds, bool withoutHours) {
    // Rounded to the second before splitting, so 59.7 s reads "01:00" and never "00:60".
    return ToTimeFormat(std::lround(seconds), withoutHours);
}

}  // namespace Tovrin::Tools
