#pragma once
// Numbers typed on the console or the command line: the whole text is one finite number
// within [low, high], or it is refused and `value` keeps what it held. A number too small for
// the type to tell from zero ("1e-300" as a float) reads as the nearest value it holds.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

template <class T>
bool ParseNumber(std::string_view text, T& value, T low = std::numeric_limits<T>::lowest(),
                 T high = std::numeric_limits<T>::max()) {
    T parsed{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, parsed);
    if constexpr (std::is_floating_point_v<T>) {
        if (error == std::errc::result_out_of_range && stop == end) {
            // from_chars refuses an underflow along with an overflow; strtod tells them apart.
            const double nearest = std::strtod(std::string(text).c_str(), nullptr);
            if (std::fabs(nearest) < 1.0) {
                parsed = static_cast<T>(nearest);
                error = std::errc();
            }
        }
        if (!std::isfinite(parsed)) return false;  // "inf", "nan"
    }
    if (error != std::errc() || stop != end || parsed < low || parsed > high) return false;
    value = parsed;
    return true;
}
