#pragma once
// Names of the game's enumerations. Names are part of the data format: resource paths are
// built from them ("Maps/Map_{0}") and the configuration may spell values by name.
#include <array>
#include <optional>
#include <string_view>
#include <utility>

template <class E>
struct EnumNames;  // specialised with `static constexpr std::array<std::pair<E, std::string_view>,
                   // N> kValues`

// The name of a value; empty for a value without one.
template <class E>
constexpr std::string_view NameOf(E value) {
    for (const auto& [v, name] : EnumNames<E>::kValues)
        if (v == value) return name;
    return {};
}

template <class E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [v, n] : EnumNames<E>::kValues)
        if (n == name) return v;
    return std::nullopt;
}

template <class E>
constexpr bool IsNamedValue(E value) {
    return !NameOf(value).empty();
}
