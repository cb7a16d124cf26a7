#pragma once
// Turns a picture reference of the configuration into a painted canvas.
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "content/generators/Canvas.h"

namespace content {

class PictureGenerator {
public:
    // Reads the weapon categories from the configuration's store catalogue.
    explicit PictureGenerator(const nlohmann::ordered_json& configuration);

    // The picture for "Sprites/<folder>/<name>", or nothing when no painter knows the name.
    std::optional<Canvas> Make(const std::string& reference) const;

private:
    std::optional<Canvas> MakeIcon(const std::string& folder, const std::string& name) const;

    std::map<std::string, std::string> weaponKinds_;
};

}  // namespace content
