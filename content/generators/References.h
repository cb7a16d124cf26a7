#pragma once
// Finds the resource names a content document refers to ("Sprites/...", "Sounds/...").
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace content {

class References {
public:
    // Every string anywhere in `document` that starts with `prefix`, sorted, without repeats.
    static std::set<std::string> Collect(const nlohmann::ordered_json& document,
                                         std::string_view prefix);
    // Parses a JSON file; on failure logs one error with the path and returns a null document.
    static nlohmann::ordered_json Load(const std::string& path);
};

}  // namespace content
