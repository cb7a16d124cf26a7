#pragma once
// Numbers typed on the console or the command line: the whole text is the number, or it is
// refused and `value` keeps what it held.
#include <charconv>
#include <string_view>

template <class T>
bool ParseNumber(std::string_view text, T& value) {
    T parsed{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, parsed);
    if (error != std::errc() || stop != end) return false;
    value = parsed;
    return true;
}
